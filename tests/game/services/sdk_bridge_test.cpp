// The publisher SDK bridge: conversions, the wrapper classes, the starter and the
// callback proxies.

#include <algorithm>
#include <atomic>

#include "engine/core/scene_manager.h"
#include "game/services/bridge_util.h"
#include "game/services/init_api_observer.h"
#include "game/services/kestova_constants.h"
#include "game/services/kestova_sdk.h"
#include "game/services/kestova_settings.h"
#include "game/services/ksdk.h"
#include "game/services/sdk_observers.h"
#include "tests/game/services/services_fixture.h"

namespace game::test {
namespace {

using namespace game::kestova;
using SdkBridgeTest = ServicesTest;

TEST_F(SdkBridgeTest, MapsCrossTheBridgeBothWays) {
    // A null map reads as an empty dictionary, while an empty dictionary still becomes a real
    // HashMap of size 0 and not a null object.
    EXPECT_TRUE(BridgeUtil::getDictionaryFromHashMap(nullptr).empty());
    JavaObjectPtr empty = BridgeUtil::getHashMapFromDictionary({});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->className(), "java.util.HashMap");
    EXPECT_EQ(empty->Call("size").AsInt(), 0);

    const BridgeUtil::StringMap three{{"Coins", "40"}, {"Date", "01/05/2027"}, {"Level", "3"}};
    JavaObjectPtr map = BridgeUtil::getHashMapFromDictionary(three);
    EXPECT_EQ(map->Call("size").AsInt(), 3);
    EXPECT_EQ(map->Call("get", {"Date"}).AsString(), "01/05/2027");
    EXPECT_EQ(BridgeUtil::getDictionaryFromHashMap(map), three);
}

TEST_F(SdkBridgeTest, ValuesBecomeTheirJavaWrapperClasses) {
    struct Case {
        BridgeUtil::Value value;
        const char* cls;
        const char* text;
    };
    // 7000000000 is above 2147483647, the largest 32-bit int, so it has to arrive as a Long; 7
    // stays an Integer.
    for (const Case& c :
         {Case{std::string("hi"), "java.lang.String", "hi"}, Case{7, "java.lang.Integer", "7"},
          Case{7000000000LL, "java.lang.Long", "7000000000"}, Case{1.5f, "java.lang.Float", "1.5"},
          Case{2.25, "java.lang.Double", "2.25"}, Case{true, "java.lang.Boolean", "true"}}) {
        JavaObjectPtr o = BridgeUtil::GenerateObjectForAndroid(c.value);
        ASSERT_TRUE(o) << c.cls;
        EXPECT_EQ(o->className(), c.cls);
        EXPECT_EQ(JavaValue(o).AsString(), c.text);
    }
    // The object map keeps each value's own type: 3 comes back as an Integer, where the string map
    // would hold text.
    JavaObjectPtr typed = BridgeUtil::getHashMapFromDictionaryObject({{"n", 3}, {"on", false}});
    EXPECT_EQ(typed->Call("get", {"n"}).AsObject()->className(), "java.lang.Integer");
}

TEST_F(SdkBridgeTest, ListsAndArraysKeepTheirOrder) {
    // A null list gives a null object, unlike the null map above, which reads as empty.
    EXPECT_FALSE(BridgeUtil::getArrayListFromList(nullptr));
    const std::vector<std::string> names{"MIRRA", "BENDO", "RASKO"};
    JavaObjectPtr list = BridgeUtil::getArrayListFromList(&names);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Call("size").AsInt(), 3);
    EXPECT_EQ(list->Call("get", {2}).AsString(), "RASKO");
    JavaObjectPtr array = BridgeUtil::ConvertToStringJNIArray(names);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->className(), "[java.lang.String");
    EXPECT_EQ(array->Call("length").AsInt(), 3);
    EXPECT_EQ(array->Call("get", {0}).AsString(), "MIRRA");
}

// The setters take a pointer so that a missing value differs from an empty one; with null no Java
// call is made at all.
TEST_F(SdkBridgeTest, UserSettersSkipAMissingValue) {
    KESTOVASDK::User::updateEmail(nullptr);
    EXPECT_FALSE(JavaRuntime::WasCalled("KESTOVASDK$User", "updateEmail"));
    const std::string city = "Pune";
    KESTOVASDK::User::updateCity(&city);
    EXPECT_TRUE(JavaRuntime::WasCalled("KESTOVASDK$User", "updateCity"));
    EXPECT_EQ(KESTOVASDK::User::getCity(), "Pune");
}

TEST_F(SdkBridgeTest, WithoutTheJavaClassACallDoesNothingAndSaysSoOnce) {
    static int round = 0;  // a new missing package each time the test runs
    const std::string missing = "com.nowhere" + std::to_string(++round) + ".sdk";
    const std::string package = KestovaSettings::sdkPackage;
    KestovaSettings::sdkPackage = missing;  // the fresh-handle classes look again
    EXPECT_EQ(KESTOVASDK::User::getFirstName(), "");
    // Asked twice on purpose: both calls return an empty string, but the log may hold only one
    // line about the missing class.
    EXPECT_EQ(KESTOVASDK::Device::getModel(), "");
    EXPECT_EQ(KESTOVASDK::Device::getModel(), "");
    // Put back before the checks, so a failed check cannot leave the wrong package behind for
    // later tests.
    KestovaSettings::sdkPackage = package;
    // A failed lookup must not leave a Java exception pending, as that would spoil the next call
    // across the bridge.
    EXPECT_FALSE(JavaRuntime::ExceptionCheck());
    const auto lines = Log::Recent();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) {
                                // The class name is part of the match, so a line about the missing
                                // User class is not counted.
                                return l.find(missing + ".KESTOVASDK$Device not found") !=
                                       std::string::npos;
                            }),
              1);
    // With the package restored the same wrapper works again, so a failed lookup is not held
    // against the class for good.
    EXPECT_EQ(KESTOVASDK::Device::getModel(), "Desktop");
}

TEST_F(SdkBridgeTest, ConstantsReadFromJavaUseTheSlashName) {
    // Java's native lookup form puts slashes between packages and keeps "$" before a nested class.
    EXPECT_EQ(KestovaConstants::JavaClassName("$Auth"), "com/kestova/sdk/KestovaConstants$Auth");
    EXPECT_EQ(KestovaConstants::Auth::AUTHORIZATION(), "Authorization");
    EXPECT_EQ(KestovaConstants::LeaderBoard::LeaderBoardType::WINS(), "wins");
    EXPECT_EQ(KestovaConstants::Priority::DEFAULT, KestovaConstants::Priority::NORMAL);
}

TEST_F(SdkBridgeTest, TheStarterStartsTheSdkFromTheApisAnswer) {
    // Counts how often the event is raised. The lambda refers to this local, so it must be removed
    // before the test returns; the fixture's address is the key for that.
    std::atomic<int> raised{0};
    InitApiObserver::onApiInitCalled.Add(this, [&](bool, const std::string&) { ++raised; });
    KSDK* ksdk = SceneObject::Create("KSDK")->AddComponent<KSDK>();
    Frames(3);
    InitApiObserver::onApiInitCalled.Remove(this);
    EXPECT_EQ(KSDK::instance, ksdk);
    EXPECT_TRUE(KSDK::context);
    EXPECT_TRUE(PublisherSdk::IsInitialized());
    EXPECT_TRUE(Log::Contains("InitApiObserver constructor"));
    EXPECT_TRUE(Log::Contains("onAPiInit success:True message:api ready"));
    EXPECT_TRUE(Log::Contains("===== KSDK onApiInit True api ready"));
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(JavaRuntime::WasCalled("$RewardMerchandise", "init"));  // contests are off

    // Offline the answer is a failure, and the SDK starts all the same.
    World::Get().Reset();
    // The SDK's state is kept outside the world. Without this reset it would still count as
    // initialized from the first round, and the offline check would prove nothing.
    PublisherSdk::Reset();
    Network::SetOnline(false);
    auto* second = SceneObject::Create("KSDK")->AddComponent<KSDK>();
    // Set before the first frame, so the starter already sees it when the answer arrives and goes
    // on to start the contests.
    second->isRewardOn = true;
    Frames(3);
    EXPECT_TRUE(Log::Contains("===== KSDK onApiInit False no network"));
    EXPECT_TRUE(PublisherSdk::IsInitialized());
    EXPECT_TRUE(JavaRuntime::WasCalled("$RewardMerchandise", "init"));
}

// The first starter wins, the reverse of the sign-in screen, where the newer object replaces the
// older.
TEST_F(SdkBridgeTest, ASecondStarterIsDestroyedAndTheFirstSurvivesSceneLoads) {
    SceneObject* first = SceneObject::Create("KSDK");
    first->AddComponent<KSDK>();
    Frames(1);
    SceneObject* second = SceneObject::Create("KSDK");
    second->AddComponent<KSDK>();
    Frames(1);
    EXPECT_EQ(SceneObject::FindObjectsOfType<KSDK>().size(), 1u);
    EXPECT_EQ(&KSDK::instance->gameObject(), first);
    EXPECT_EQ(first->sceneHandle(), SceneManager::kPersistentScene);
}

TEST_F(SdkBridgeTest, CallbackProxiesLogTheirLines) {
    struct Case {
        // A function and not a finished object, because the constructor logs a line too: building
        // the proxy after Log::Clear() lets the test catch it.
        std::function<JavaObjectPtr()> make;
        const char* method;
        JavaArgs args;
        const char* ctorLine;
        const char* line;
    };
    // The lines are matched letter for letter. Booleans print as True and False, and in
    // "Falseerror:x" no separator stands between the flag and the text.
    const std::vector<Case> cases{
        {[] { return std::make_shared<CheckWinnerDetailsSubmitted>(); },
         "onWinnerDetailsSubmitted",
         {true},
         "CheckWinnerDetailsSubmitted constructor",
         "CheckWinnerDetailsSubmitted onWinnerDetailsSubmitted True"},
        {[] { return std::make_shared<IsWinnerObserver>(); },
         "onFailure",
         {"no campaign"},
         "IsWinnerObserver constructor",
         "IsWinnerObserver onFailure no campaign"},
        {[] { return std::make_shared<NotificationToggleListener>(); },
         "onNotificationToggle",
         {true, false, "ok"},
         "NotificationToggleListener constructor",
         "onNotificationToggle success:True isEnable False message:ok"},
        {[] { return std::make_shared<UserProfileObserver>(); },
         "onUserFetched",
         {false, "x"},
         "UserProfileObserver",
         "onUserFetched callback Called Falseerror:x"},
        {[] { return std::make_shared<SeventyNineCallback>(); },
         "onVideoView75",
         {},
         "SeventyNineCallback constructor",
         "oonVideoView75"},
        {[] { return std::make_shared<FyberObserver>(); },
         "onFyberCoinsReceived",
         {25},
         "FyberObserver constructor",
         "Fyber Coins Received 25"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        JavaObjectPtr proxy = c.make();
        EXPECT_TRUE(Log::Contains(c.ctorLine)) << c.ctorLine;
        proxy->Call(c.method, c.args);
        EXPECT_TRUE(Log::Contains(c.line)) << c.line;
    }
}

TEST_F(SdkBridgeTest, APushRegistrationIdIsNeverWrittenOut) {
    auto observer = std::make_shared<GCMIdObserver>();
    observer->Call("onGCMIdObtained", {true, "APA91bFakeRegistrationToken"});
    // The log gives only the length of the id: this one has 27 characters. That is enough to see
    // that one arrived without showing it.
    EXPECT_TRUE(Log::Contains("GCMListener success:True Id:(27 chars)"));
    EXPECT_FALSE(Log::Contains("APA91bFakeRegistrationToken"));
    // A message from another sender is said to be ignored.
    auto listener = std::make_shared<GCMListener>();
    listener->Call("onNotificationRecieved", {"promo", "someone-else", "{}"});
    EXPECT_TRUE(Log::Contains("senderId:someone-else (not the game's sender: ignored)"));
}

TEST_F(SdkBridgeTest, AnalyticsWrappersQueueAndUploadThroughTheSdk) {
    KESTOVASDK::Analytics::TDLogEvent("Game_Pause", {{"CurrentCoins", "40"}});
    ASSERT_EQ(AnalyticsQueue::Queued().size(), 1u);
    EXPECT_EQ(AnalyticsQueue::Queued()[0].name, "Game_Pause");
    KESTOVASDK::Analytics::TreasureData::uploadEventsTD();
    EXPECT_TRUE(AnalyticsQueue::Queued().empty());
    // An empty queue alone could mean that the event was lost, so the file is searched for its
    // parameter as well.
    EXPECT_NE(env.Read("analytics.jsonl").find("\"CurrentCoins\":\"40\""), std::string::npos);
    // The AppsFlyer start runs on the UI thread.
    KESTOVASDK::Analytics::AppsFlyer::initAppsFlyer();
    // Work handed to the UI thread runs with the frame, so the line is not expected before one has
    // passed.
    Frames(1);
    EXPECT_TRUE(Log::Contains("AppsFlyer initialised on the UI thread"));
    EXPECT_FALSE(Log::Contains("must run on the UI thread"));
}

}  // namespace
}  // namespace game::test
