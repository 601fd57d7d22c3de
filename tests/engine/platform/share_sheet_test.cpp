// The share sheet reached through a share intent, and the web request of the connectivity
// checks.

#include <nlohmann/json.hpp>

#include "engine/storage/whole_file.h"
#include "tests/engine/platform/platform_fixture.h"

namespace engine::test {
namespace {

// Starts Android intents through the Java bridge and checks what each one leaves behind. An image
// share yields a copy of the picture and a JSON line, a missing or mistyped picture yields only a
// log line, and an intent that is not a share raises a Java exception. Share looks classes and
// methods up by name, and Jpeg supplies the picture bytes. The last test stands apart: it steps
// time against web requests while switching the network on and off.
class ShareTest : public PlatformTest {
  protected:
    /// Builds the share intent for `path` as the game does and starts it.
    void Share(const std::string& path, const std::string& type = "image/jpeg") {
        auto intentClass = JavaClass::Find("android.content.Intent");
        auto intent = intentClass->New();
        intent->Call("setAction", {intentClass->GetStatic("ACTION_SEND")});
        auto uri = JavaClass::Find("android.net.Uri")->CallStatic("parse", {"file://" + path});
        intent->Call("putExtra", {intentClass->GetStatic("EXTRA_STREAM"), uri});
        intent->Call("setType", {type});
        JavaRuntime::CurrentActivity()->Call("startActivity", {intent});
    }
    // The four leading bytes are a JPEG signature, enough to pass the type check although the rest
    // is filler. 4 + 60 gives the 64 bytes that the copy test expects.
    std::string Jpeg() const { return std::string("\xFF\xD8\xFF\xE0", 4) + std::string(60, 'x'); }
};

TEST_F(ShareTest, ASharedPictureIsCopiedAndReported) {
    const std::string path = dir + "/Hillvex.jpg";
    ASSERT_TRUE(WholeFile::Write(path, Jpeg()));
    Share(path);
    auto shares = ShareSheet::Shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].bytes, 64u);
    std::string copy;
    ASSERT_TRUE(WholeFile::Read(shares[0].copy, copy));
    EXPECT_EQ(copy, Jpeg());
    auto lines = Lines("shares.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["uri"], "file://" + path);
    ASSERT_EQ(AndroidDevice::StartedActivities().size(), 1u);
    EXPECT_EQ(AndroidDevice::StartedActivities()[0].type, "image/jpeg");

    // A second share of the next launch keeps the first copy.
    ShareSheet::Reset();
    Share(path);
    // The list starts afresh after Reset, yet its first entry has number 2. The numbering outlives
    // the reset, which keeps the new copy from overwriting share-1.jpg.
    EXPECT_EQ(ShareSheet::Shares()[0].number, 2);
    EXPECT_TRUE(Exists("shared/share-1.jpg"));
    EXPECT_TRUE(Exists("shared/share-2.jpg"));
}

TEST_F(ShareTest, AMissingOrMistypedPictureIsRefusedWithALogLine) {
    Share(dir + "/nothing.jpg");
    EXPECT_TRUE(Log::Contains("nothing to share"));
    // The name ends in .jpg but the content is text, so this refusal must come from the bytes and
    // not from the extension.
    ASSERT_TRUE(WholeFile::Write(dir + "/fake.jpg", "not a picture"));
    Share(dir + "/fake.jpg");
    EXPECT_TRUE(Log::Contains("is not image/jpeg"));
    EXPECT_TRUE(ShareSheet::Shares().empty());
    EXPECT_FALSE(Exists("shares.jsonl"));
}

TEST_F(ShareTest, OnlyShareIntentsFindAnActivity) {
    auto intent = JavaClass::Find("android.content.Intent")->New({"android.intent.action.DIAL"});
    JavaRuntime::CurrentActivity()->Call("startActivity", {intent});
    EXPECT_NE(JavaRuntime::ExceptionMessage().find("ActivityNotFoundException"), std::string::npos);
    // The exception stays pending after its message is read, so it is cleared explicitly.
    JavaRuntime::ExceptionClear();
}

TEST_F(ShareTest, AWebRequestAnswersAfterItsTimeAndFailsOffline) {
    struct Case {
        const char* url;
        bool online;
        std::string error;
    };
    for (const Case& c : {Case{"https://example.org/", true, ""},
                          Case{"https://example.org/", false, "Cannot resolve destination host"},
                          Case{"example.org", true, "Malformed URL"}}) {
        Network::SetOnline(c.online);
        auto request = WebRequest::Get(c.url);
        // The two waits bracket the answer time, first 0.1 s short of it and then 0.05 s past it.
        // Failures obey the same delay, so even the malformed address is not reported early.
        Seconds(WebRequest::kAnswerSeconds - 0.1);
        EXPECT_FALSE(request->isDone());
        Seconds(0.15);
        ASSERT_TRUE(request->isDone()) << c.url;
        EXPECT_EQ(request->error(), c.error) << c.url;
    }
}

}  // namespace
}  // namespace engine::test
