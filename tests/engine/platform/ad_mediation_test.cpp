// The ad mediation: loading, no fill, the video overlay with its countdown and focus, early
// close, interstitials, and the Java surface the plug-in's classes give the game.

#include <atomic>

#include "engine/platform/ad_video_scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/platform/platform_fixture.h"

namespace engine::test {
namespace {

// Holds the two recording proxies that stand in for the game's Java callbacks, so a test can read
// which calls arrived and in what order.
class MediationTest : public PlatformTest {
  protected:
    std::shared_ptr<RecordingProxy> video = std::make_shared<RecordingProxy>("VideoCallback");
    std::shared_ptr<RecordingProxy> inter =
        std::make_shared<RecordingProxy>("InterstitialCallback");

    // Sets short times and then starts the mediation. It leaves the fill flags alone, so a test
    // chooses those before calling it; a test that wants another video length changes it
    // afterwards, before the advert is shown.
    void Start() {
        AdMediation::settings().videoLoadSeconds = 1;
        AdMediation::settings().interstitialLoadSeconds = 0.5;
        AdMediation::settings().videoSeconds = 2;
        AdMediation::settings().interstitialSeconds = 1;
        AdMediation::settings().retrySeconds = 3;
        AdMediation::Init(video, inter);
    }
};

TEST_F(MediationTest, AVideoIsReadyAfterItsLoadTime) {
    Start();
    EXPECT_EQ(AdMediation::VideoState(), AdMediation::State::Loading);
    // 0.9 s is just short of the 1 s load time, and the next 0.2 s takes it past.
    Seconds(0.9);
    EXPECT_FALSE(AdMediation::IsVideoAvailable());
    Seconds(0.2);
    EXPECT_TRUE(AdMediation::IsVideoAvailable());
    // The state has already changed; one more frame gives the callbacks time to arrive. The
    // interstitial, at 0.5 s, has loaded by now too.
    Frames(1);
    EXPECT_EQ(video->Calls(), std::vector<std::string>{"onVideoLoaded"});
    EXPECT_EQ(inter->Calls(), std::vector<std::string>{"onAdLoaded"});
}

TEST_F(MediationTest, WithoutFillALoadFailsAndTriesAgainLater) {
    AdMediation::settings().videoFill = false;
    Start();
    Seconds(1.1);
    EXPECT_EQ(AdMediation::VideoState(), AdMediation::State::Failed);
    // A refused show returns false and also reports onVideoPlaybackError, which is the second call
    // expected below.
    EXPECT_FALSE(AdMediation::ShowVideo());
    Frames(1);
    EXPECT_EQ(video->Calls(),
              (std::vector<std::string>{"onVideoFailToLoad", "onVideoPlaybackError"}));
    EXPECT_FALSE(AdMediation::IsShowing());
    // Fill comes back: the retry loads it.
    AdMediation::settings().videoFill = true;
    // The retry waits 3 s and the load then takes 1 s; the last 0.1 s is margin.
    Seconds(3 + 1.1);
    EXPECT_TRUE(AdMediation::IsVideoAvailable());
}

TEST_F(MediationTest, AWatchedVideoCompletesBeforeTheAppHasItsFocusBack) {
    Start();
    // Atomic because the callback runs off the main thread, while the probe reads the value
    // through its flag function.
    std::atomic<bool> completed{false};
    video->onCall = [&](const std::string& m) {
        if (m == "onVideoCompleted") completed = true;
    };
    // The probe samples this when the focus changes. That is how the test can tell that
    // onVideoCompleted came before the focus returned, and not just that both happened.
    probe->flag = [&] { return completed.load(); };
    Seconds(1.1);
    ASSERT_TRUE(AdMediation::ShowVideo());
    EXPECT_FALSE(AdMediation::IsVideoAvailable());
    EXPECT_TRUE(probe->focus.empty());  // the advert comes to the front at the next frame
    Frames(1);
    EXPECT_EQ(probe->focus, std::vector<bool>{false});
    ASSERT_TRUE(SceneObject::FindByName("RewardedVideoOverlay"));
    // Only a frame of the 2 s video has played, so a little under 2 is left.
    EXPECT_GT(AdMediation::SecondsLeft(), 1.9);
    Seconds(1);
    EXPECT_NEAR(AdMediation::SecondsLeft(), 1, 0.05);
    // Together with the second above this makes 2.1 s, just past the end of the video.
    Seconds(1.1);
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(probe->flagAtFocus.back(), true);
    EXPECT_FALSE(AdMediation::IsShowing());
    // The advert counts as over before its objects are gone; the overlay is looked for only after
    // a further frame.
    Frames(1);
    EXPECT_FALSE(SceneObject::FindByName("RewardedVideoOverlay"));
    EXPECT_EQ(video->Calls(), (std::vector<std::string>{"onVideoLoaded", "onVideoStarted",
                                                        "onVideoCompleted", "onVideoClosed"}));
    EXPECT_TRUE(video->AllOffMainThread());
    EXPECT_EQ(AdMediation::VideosCompleted(), 1);
    // The next one starts loading at once.
    EXPECT_EQ(AdMediation::VideoState(), AdMediation::State::Loading);
}

/// What a video advert shows at one moment.
struct AdFrame {
    std::string label, advertiser, countdown;
    float ring = 0, progress = 0, ground = 0;
    Vec2 rearWheel, frontWheel;
};

// Reads the overlay through the scene tree, as a player would see it. A missing overlay or part
// leaves its fields at their defaults, so the test fails on a comparison and not on a null
// pointer.
AdFrame LookAt(const char* overlay) {
    AdFrame f;
    SceneObject* root = SceneObject::FindByName(overlay);
    if (!root) return f;
    auto find = [&](const char* path) -> SceneObject* {
        Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    auto text = [&](const char* path) {
        SceneObject* o = find(path);
        return o ? o->GetComponent<Text>()->text() : std::string();
    };
    f.label = text("Video/AdLabel");
    f.advertiser = text("Video/Advertiser");
    f.countdown = text("Video/CountdownText");
    if (SceneObject* ring = find("Video/CountdownRing"))
        f.ring = ring->GetComponent<Image>()->fillAmount;
    if (SceneObject* fill = find("Video/ProgressFill"))
        f.progress = Vec2(RectTransform::Of(*fill).sizeDelta).x;
    if (SceneObject* g = find("Video/Ground0"))
        f.ground = RectTransform::Of(*g).anchoredPosition().x;
    // Each path is paired with the field of the result that receives the wheel's centre, so one
    // loop body fills both.
    for (auto [path, out] : {std::pair{"Video/Car/RearWheel", &f.rearWheel},
                             std::pair{"Video/Car/FrontWheel", &f.frontWheel}})
        if (SceneObject* w = find(path)) {
            Vec2 c[4];
            // Corners 0 and 2 are diagonally opposite, so their average is the centre even when
            // the wheel is turned.
            RectTransform::Of(*w).GetWorldCorners(c);
            *out = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};  // its centre
        }
    return f;
}

TEST_F(MediationTest, AVideoAdvertIsALabelledMovingPictureWithACountdown) {
    Start();
    // Replaces the 2 s from Start, so that the countdown has room to go from 5 to 3.
    AdMediation::settings().videoSeconds = 5;
    Seconds(1.1);
    ASSERT_TRUE(AdMediation::ShowVideo());
    Frames(2);
    const AdFrame first = LookAt("RewardedVideoOverlay");
    Seconds(2);
    const AdFrame later = LookAt("RewardedVideoOverlay");
    EXPECT_EQ(first.label, "Ad");
    EXPECT_FALSE(first.advertiser.empty());
    // After two frames about 4.97 s are left, so the number shown is not cut down to 4. Two
    // seconds later about 2.97 s are left, which shows as 3 and fills the ring to about 0.59.
    EXPECT_EQ(first.countdown, "5");
    EXPECT_EQ(later.countdown, "3");
    EXPECT_GT(first.ring, later.ring) << "the ring empties as the video plays";
    EXPECT_NEAR(later.ring, 3 / 5.f, 0.02f);
    EXPECT_LT(first.progress, later.progress);
    EXPECT_NE(first.ground, later.ground) << "the picture moves";
    // The wheels (32 units round) stand on the road the picture draws, within a few units.
    Transform* frame = SceneObject::FindByName("RewardedVideoOverlay")->transform().Find("Video");
    ASSERT_TRUE(frame);
    SceneObject* video = &frame->gameObject();
    ASSERT_TRUE(video);
    auto* scene = video->GetComponent<AdVideoScene>();
    ASSERT_TRUE(scene);
    Vec2 c[4];
    RectTransform::Of(*video).GetWorldCorners(c);
    // Turns world corners into the picture's own units, which are 1216 across. Drawn 608 wide, for
    // example, the scale would be 0.5.
    const float scale = (c[2].x - c[0].x) / 1216, left = c[0].x, bottom = c[0].y;
    for (Vec2 wheel : {later.rearWheel, later.frontWheel}) {
        // GroundAt measures x from the middle of the picture, so half the width is taken off the
        // distance from the left edge.
        const float x = (wheel.x - left) / scale - 1216 / 2.f;
        // No frame has run since the later look, so the scene's time still belongs to the wheel
        // positions being checked.
        const float road = scene->GroundAt(x, scene->time());
        // Taking 32 off the height of the centre gives the wheel's lowest point, which is what
        // should meet the road.
        EXPECT_NEAR((wheel.y - bottom) / scale - 32, road, 6.f) << "wheel at " << x;
    }
}

// Closing early must still give the focus back and report onVideoClosed last, but it must not
// count the video or send onVideoCompleted.
TEST_F(MediationTest, TheCloseButtonEndsAVideoEarlyWithoutCompletingIt) {
    Start();
    Seconds(1.1);
    ASSERT_TRUE(AdMediation::ShowVideo());
    Frames(2);
    Button* close = Button::FindActiveByName("AdvertCloseButton");
    ASSERT_TRUE(close);
    close->Click();
    Frames(1);
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(AdMediation::VideosCompleted(), 0);
    auto calls = video->Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "onVideoCompleted"), 0);
    EXPECT_EQ(calls.back(), "onVideoClosed");
}

TEST_F(MediationTest, AnInterstitialShowsAndDismissesItself) {
    Start();
    EXPECT_FALSE(AdMediation::ShowInterstitial());  // not loaded yet
    // Just past the 0.5 s load time set in Start.
    Seconds(0.6);
    ASSERT_TRUE(AdMediation::ShowInterstitial());
    EXPECT_FALSE(AdMediation::ShowVideo());  // one advert at a time
    Frames(1);
    EXPECT_TRUE(SceneObject::FindByName("InterstitialOverlay"));
    // Nothing is clicked: the interstitial's one second runs out and it ends by itself.
    Seconds(1.1);
    EXPECT_FALSE(AdMediation::IsShowing());
    EXPECT_EQ(inter->Calls(),
              (std::vector<std::string>{"onAdLoaded", "onAdShown", "onAdDismissed"}));
    EXPECT_EQ(AdMediation::InterstitialsShown(), 1);
}

// Goes through the Java class names and static methods the game calls, and then checks the effect
// on the C++ side. Start is not used here, since init has to do that work.
TEST_F(MediationTest, ThePlugInsJavaClassesDriveTheMediation) {
    const std::string pkg = std::string(AdMediation::kPackage) + ".";
    // The dollar sign is Java's binary name for a nested class, so Find needs it in this form.
    auto mediation = JavaClass::Find(pkg + "KSDKAdMob$AdMobMediation");
    auto util = JavaClass::Find(pkg + "KSDKAdMob$Util");
    ASSERT_TRUE(mediation && util);
    auto age = std::make_shared<RecordingProxy>("AgeCheckObserver");
    auto permission = std::make_shared<RecordingProxy>("AskPermissionObserver");
    auto activity = JavaRuntime::CurrentActivity();
    mediation->CallStatic("checkAgeEligibility", {activity, JavaObjectPtr(age)});
    util->CallStatic("askPermission", {activity, JavaObjectPtr(permission)});
    // Set before init, so that the first load is over within the 0.6 s below.
    AdMediation::settings().videoLoadSeconds = 0.5;
    mediation->CallStatic("init", {activity, JavaObjectPtr(video), JavaObjectPtr(inter)});
    mediation->CallStatic("logSpotIndex", {"Win_Screen", 1});
    Seconds(0.6);
    // The first index picks the call and the second the argument: one call came, and its first
    // argument must be true.
    ASSERT_EQ(age->Args().size(), 1u);
    EXPECT_TRUE(age->Args()[0][0].AsBool());
    EXPECT_TRUE(permission->Args()[0][0].AsBool());
    EXPECT_TRUE(mediation->CallStatic("isVideoAdAvailable").AsBool());
    mediation->CallStatic("showAdMobRewardedVideo");
    EXPECT_TRUE(AdMediation::IsShowing());
    ASSERT_EQ(AdMediation::Spots().size(), 1u);
    EXPECT_EQ(AdMediation::Spots()[0].name, "Win_Screen");
    EXPECT_EQ(AdMediation::Spots()[0].type, 1);
    // A Java call that throws leaves a pending exception, so this one check covers all the calls
    // above.
    EXPECT_FALSE(JavaRuntime::ExceptionCheck());
}

// The reset comes while an advert is on screen. Start is not called again, so the mediation itself
// has to drop the old advert and begin loading once the new world runs a frame.
TEST_F(MediationTest, ANewRunInTheSameProcessLoadsAfresh) {
    Start();
    Seconds(1.1);
    ASSERT_TRUE(AdMediation::ShowVideo());
    Frames(2);
    World::Get().Reset();  // the next run: a fresh world and time from zero
    Time::Reset();
    Frames(1);
    EXPECT_FALSE(AdMediation::IsShowing());
    EXPECT_EQ(AdMediation::VideoState(), AdMediation::State::Loading);
    // The same 1.1 s is enough again, so the shortened load time from Start is still in force
    // after the reset.
    Seconds(1.1);
    EXPECT_TRUE(AdMediation::IsVideoAvailable());
}

// Each word changes only its own settings: the "no" words switch off fill and keep the 5 s length,
// while "fast" keeps the fill and shortens the video to 1 s.
TEST_F(MediationTest, TheEnvironmentWordsSetFillAndSpeed) {
    struct Case {
        const char* env;
        bool videoFill, interstitialFill;
        double videoSeconds;
    };
    for (const Case& c :
         {Case{"novideo", false, true, 5}, Case{"nointerstitial", true, false, 5},
          Case{"none", false, false, 5}, Case{"fast", true, true, 1}, Case{"", true, true, 5}}) {
        setenv("HILLVEX_ADS", c.env, 1);
        // The variable takes effect through this call, so it has to come after setenv.
        AdMediation::ResetSettings();
        EXPECT_EQ(AdMediation::settings().videoFill, c.videoFill) << c.env;
        EXPECT_EQ(AdMediation::settings().interstitialFill, c.interstitialFill) << c.env;
        EXPECT_EQ(AdMediation::settings().videoSeconds, c.videoSeconds) << c.env;
    }
    // Both the environment and the settings outlive the test, so they are put back for whichever
    // test runs next in this process.
    unsetenv("HILLVEX_ADS");
    AdMediation::ResetSettings();
}

}  // namespace
}  // namespace engine::test
