// The ad mediation: loading, no fill, the video overlay with its countdown and focus, early
// close, interstitials, and the Java surface the plug-in's classes give the game.

#include <atomic>

#include "engine/ui/button.h"
#include "tests/engine/platform/platform_fixture.h"

namespace engine::test {
namespace {

class MediationTest : public PlatformTest {
  protected:
    std::shared_ptr<RecordingProxy> video = std::make_shared<RecordingProxy>("VideoCallback");
    std::shared_ptr<RecordingProxy> inter =
        std::make_shared<RecordingProxy>("InterstitialCallback");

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
    Seconds(0.9);
    EXPECT_FALSE(AdMediation::IsVideoAvailable());
    Seconds(0.2);
    EXPECT_TRUE(AdMediation::IsVideoAvailable());
    Frames(1);
    EXPECT_EQ(video->Calls(), std::vector<std::string>{"onVideoLoaded"});
    EXPECT_EQ(inter->Calls(), std::vector<std::string>{"onAdLoaded"});
}

TEST_F(MediationTest, WithoutFillALoadFailsAndTriesAgainLater) {
    AdMediation::settings().videoFill = false;
    Start();
    Seconds(1.1);
    EXPECT_EQ(AdMediation::VideoState(), AdMediation::State::Failed);
    EXPECT_FALSE(AdMediation::ShowVideo());
    Frames(1);
    EXPECT_EQ(video->Calls(),
              (std::vector<std::string>{"onVideoFailToLoad", "onVideoPlaybackError"}));
    EXPECT_FALSE(AdMediation::IsShowing());
    // Fill comes back: the retry loads it.
    AdMediation::settings().videoFill = true;
    Seconds(3 + 1.1);
    EXPECT_TRUE(AdMediation::IsVideoAvailable());
}

TEST_F(MediationTest, AWatchedVideoCompletesBeforeTheAppHasItsFocusBack) {
    Start();
    std::atomic<bool> completed{false};
    video->onCall = [&](const std::string& m) {
        if (m == "onVideoCompleted") completed = true;
    };
    probe->flag = [&] { return completed.load(); };
    Seconds(1.1);
    ASSERT_TRUE(AdMediation::ShowVideo());
    EXPECT_FALSE(AdMediation::IsVideoAvailable());
    EXPECT_TRUE(probe->focus.empty());  // the advert comes to the front at the next frame
    Frames(1);
    EXPECT_EQ(probe->focus, std::vector<bool>{false});
    ASSERT_TRUE(SceneObject::FindByName("RewardedVideoOverlay"));
    EXPECT_GT(AdMediation::SecondsLeft(), 1.9);
    Seconds(1);
    EXPECT_NEAR(AdMediation::SecondsLeft(), 1, 0.05);
    Seconds(1.1);
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(probe->flagAtFocus.back(), true);
    EXPECT_FALSE(AdMediation::IsShowing());
    Frames(1);
    EXPECT_FALSE(SceneObject::FindByName("RewardedVideoOverlay"));
    EXPECT_EQ(video->Calls(), (std::vector<std::string>{"onVideoLoaded", "onVideoStarted",
                                                        "onVideoCompleted", "onVideoClosed"}));
    EXPECT_TRUE(video->AllOffMainThread());
    EXPECT_EQ(AdMediation::VideosCompleted(), 1);
    // The next one starts loading at once.
    EXPECT_EQ(AdMediation::VideoState(), AdMediation::State::Loading);
}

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
    Seconds(0.6);
    ASSERT_TRUE(AdMediation::ShowInterstitial());
    EXPECT_FALSE(AdMediation::ShowVideo());  // one advert at a time
    Frames(1);
    EXPECT_TRUE(SceneObject::FindByName("InterstitialOverlay"));
    Seconds(1.1);
    EXPECT_FALSE(AdMediation::IsShowing());
    EXPECT_EQ(inter->Calls(),
              (std::vector<std::string>{"onAdLoaded", "onAdShown", "onAdDismissed"}));
    EXPECT_EQ(AdMediation::InterstitialsShown(), 1);
}

TEST_F(MediationTest, ThePlugInsJavaClassesDriveTheMediation) {
    const std::string pkg = std::string(AdMediation::kPackage) + ".";
    auto mediation = JavaClass::Find(pkg + "KSDKAdMob$AdMobMediation");
    auto util = JavaClass::Find(pkg + "KSDKAdMob$Util");
    ASSERT_TRUE(mediation && util);
    auto age = std::make_shared<RecordingProxy>("AgeCheckObserver");
    auto permission = std::make_shared<RecordingProxy>("AskPermissionObserver");
    auto activity = JavaRuntime::CurrentActivity();
    mediation->CallStatic("checkAgeEligibility", {activity, JavaObjectPtr(age)});
    util->CallStatic("askPermission", {activity, JavaObjectPtr(permission)});
    AdMediation::settings().videoLoadSeconds = 0.5;
    mediation->CallStatic("init", {activity, JavaObjectPtr(video), JavaObjectPtr(inter)});
    mediation->CallStatic("logSpotIndex", {"Win_Screen", 1});
    Seconds(0.6);
    ASSERT_EQ(age->Args().size(), 1u);
    EXPECT_TRUE(age->Args()[0][0].AsBool());
    EXPECT_TRUE(permission->Args()[0][0].AsBool());
    EXPECT_TRUE(mediation->CallStatic("isVideoAdAvailable").AsBool());
    mediation->CallStatic("showAdMobRewardedVideo");
    EXPECT_TRUE(AdMediation::IsShowing());
    ASSERT_EQ(AdMediation::Spots().size(), 1u);
    EXPECT_EQ(AdMediation::Spots()[0].name, "Win_Screen");
    EXPECT_EQ(AdMediation::Spots()[0].type, 1);
    EXPECT_FALSE(JavaRuntime::ExceptionCheck());
}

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
    Seconds(1.1);
    EXPECT_TRUE(AdMediation::IsVideoAvailable());
}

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
        AdMediation::ResetSettings();
        EXPECT_EQ(AdMediation::settings().videoFill, c.videoFill) << c.env;
        EXPECT_EQ(AdMediation::settings().interstitialFill, c.interstitialFill) << c.env;
        EXPECT_EQ(AdMediation::settings().videoSeconds, c.videoSeconds) << c.env;
    }
    unsetenv("HILLVEX_ADS");
    AdMediation::ResetSettings();
}

}  // namespace
}  // namespace engine::test
