// The Java bridge: classes, calls, exceptions, proxies and the two Java threads.

#include <atomic>
#include <thread>

#include "tests/engine/platform/platform_fixture.h"

namespace engine::test {
namespace {

using BridgeTest = PlatformTest;

TEST_F(BridgeTest, HashMapsKeepTheirPairsAndIterateThemInOrder) {
    auto cls = JavaClass::Find("java.util.HashMap");
    ASSERT_TRUE(cls);
    JavaObjectPtr map = cls->New();
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->Call("put", {"level", "3"}).IsNull());
    map->Call("put", {"coins", "250"});
    EXPECT_EQ(map->Call("put", {"level", "4"}).AsString(), "3");  // the old value comes back
    EXPECT_EQ(map->Call("size").AsInt(), 2);
    EXPECT_EQ(map->Call("get", {"level"}).AsString(), "4");

    JavaObjectPtr it = map->Call("keySet").AsObject()->Call("iterator").AsObject();
    std::vector<std::string> keys;
    while (it->Call("hasNext").AsBool()) keys.push_back(it->Call("next").AsString());
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "coins"}));
    EXPECT_TRUE(it->Call("next").IsNull());
    EXPECT_NE(JavaRuntime::ExceptionMessage().find("NoSuchElementException"), std::string::npos);
    JavaRuntime::ExceptionClear();
}

TEST_F(BridgeTest, BoxedValuesConvertAsJavaWritesThem) {
    struct Case {
        const char* cls;
        JavaValue value;
        std::string text;
    };
    for (const Case& c :
         {Case{"java.lang.Integer", 42, "42"}, Case{"java.lang.Boolean", true, "true"},
          Case{"java.lang.Long", 7LL, "7"}, Case{"java.lang.String", "hi", "hi"}}) {
        JavaObjectPtr box = JavaClass::Find(c.cls)->New({c.value});
        ASSERT_TRUE(box) << c.cls;
        EXPECT_EQ(box->className(), c.cls);
        EXPECT_EQ(JavaValue(box).AsString(), c.text) << c.cls;
    }
    EXPECT_EQ(JavaValue(2.5f).AsString(), "2.5");
    EXPECT_EQ(JavaValue().AsString("fallback"), "fallback");
    EXPECT_EQ(JavaValue(7).AsLong(), 7);
    EXPECT_FALSE(JavaValue("text").AsBool());
}

TEST_F(BridgeTest, MissingClassesAndMethodsLeaveAnExceptionPendingAndNoValue) {
    EXPECT_FALSE(JavaClass::Find("com.nowhere.Missing"));
    EXPECT_TRUE(JavaRuntime::ExceptionCheck());
    EXPECT_NE(JavaRuntime::ExceptionMessage().find("ClassNotFoundException: com.nowhere.Missing"),
              std::string::npos);
    JavaRuntime::ExceptionClear();

    auto map = JavaClass::Find("java.util.HashMap")->New();
    EXPECT_TRUE(map->Call("fly").IsNull());
    EXPECT_FALSE(map->GetMethodID("fly", "()V"));
    EXPECT_TRUE(
        map->GetMethodID("put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;"));
    EXPECT_NE(JavaRuntime::ExceptionMessage().find("NoSuchMethodError: java.util.HashMap.fly"),
              std::string::npos);
    // Nobody clears it: the next frame reports and clears it.
    Frames(1);
    EXPECT_TRUE(Log::Contains("uncaught Java exception: java.lang.NoSuchMethodError"));
    EXPECT_FALSE(JavaRuntime::ExceptionCheck());
}

TEST_F(BridgeTest, SlashNamesFindTheSameClassAndStaticFieldsAreRead) {
    auto a = JavaClass::Find("com/kestova/sdk/KestovaConstants$Auth");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "com.kestova.sdk.KestovaConstants$Auth");
    EXPECT_EQ(a->GetStatic("AUTHORIZATION").AsString(), "Authorization");
    EXPECT_TRUE(a->GetStatic("NOPE").IsNull());
    EXPECT_NE(JavaRuntime::ExceptionMessage().find("NoSuchFieldError"), std::string::npos);
    JavaRuntime::ExceptionClear();
}

TEST_F(BridgeTest, ProxyCallbacksPostedToTheJavaSideRunOffTheMainThread) {
    auto proxy = std::make_shared<RecordingProxy>();
    JavaRuntime::PostToJavaThread([proxy] { proxy->Call("onDone", {true}); });
    std::atomic<bool> onUi{false};
    auto activity = JavaRuntime::CurrentActivity();
    ASSERT_TRUE(activity);
    activity->Call(
        "runOnUiThread",
        {JavaObjectPtr(std::make_shared<JavaRunnable>([&] { onUi = JavaRuntime::OnUiThread(); }))});
    // Both have run before the next frame starts.
    Frames(1);
    EXPECT_EQ(proxy->Calls(), std::vector<std::string>{"onDone"});
    EXPECT_TRUE(proxy->AllOffMainThread());
    EXPECT_EQ(proxy->callCount(), 1);
    EXPECT_TRUE(onUi);
    EXPECT_FALSE(JavaRuntime::OnJavaThread());
}

TEST_F(BridgeTest, ThePackageManagerKnowsWhichAppsAreInstalled) {
    AndroidDevice::SetInstalledPackages({"com.example.racer"});
    auto pm = JavaRuntime::CurrentActivity()->Call("getPackageManager").AsObject();
    ASSERT_TRUE(pm);
    auto intent = pm->Call("getLaunchIntentForPackage", {"com.example.racer"}).AsObject();
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->Call("getPackage").AsString(), "com.example.racer");
    EXPECT_TRUE(pm->Call("getLaunchIntentForPackage", {"com.example.absent"}).IsNull());
    EXPECT_FALSE(JavaRuntime::ExceptionCheck());
    EXPECT_TRUE(pm->Call("getLaunchIntentForPackage", {""}).IsNull());
    EXPECT_NE(JavaRuntime::ExceptionMessage().find("NullPointerException"), std::string::npos);
    JavaRuntime::ExceptionClear();
}

TEST_F(BridgeTest, TheJournalRecordsStaticCallsWithoutTheirValues) {
    auto td = JavaClass::Find("com.kestova.sdk.KESTOVASDK$Analytics$TreasureData");
    td->CallStatic("setEncyptionKeyTD", {"very-private-key"});
    ASSERT_TRUE(JavaRuntime::WasCalled("$TreasureData", "setEncyptionKeyTD"));
    for (const auto& c : JavaRuntime::Calls()) EXPECT_EQ(c.argc, 1u);
    EXPECT_FALSE(Log::Contains("very-private-key"));
}

}  // namespace
}  // namespace engine::test
