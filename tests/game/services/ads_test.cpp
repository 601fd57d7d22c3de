// Adverts: reward kinds and their payment after a watched video, callbacks from the Java
// side's thread, advert breaks that alternate, the exit advert and the cross-promotion,
// the rewarded button's look, audio around adverts, and the revive offer's video button.

#include <thread>

#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"
#include "game/services/ad_button_visibility.h"
#include "game/services/ksdk.h"
#include "game/services/video_callback.h"
#include "game/shell/persistent.h"
#include "tests/game/race/race_fixture.h"
#include "tests/game/services/services_fixture.h"

namespace game::test {
namespace {

using AdsTest = ServicesTest;

/// The race fixture's manager, tagged as the reward payer looks for it.
class RaceAdsTest : public RaceFixture {
  protected:
    // The environment is up before the race is built, and the tag comes last because gm is only
    // used once RaceFixture::SetUp has run.
    void SetUp() override {
        env.Up();
        RaceFixture::SetUp();
        UseShippedConfiguration();
        gm->gameObject().tag = "GameManager";
    }
    // Both halves must be repeatable on one fixture object: the last test calls TearDown and SetUp
    // by hand inside its loop.
    void TearDown() override {
        env.Down();
        RaceFixture::TearDown();
    }
    ServicesEnvironment env;
};

// All cases run in one race, so upgrade levels and points pile up from case to case and are
// compared as differences from values read at the top of the loop. Coins are set to 250 each time
// and compared as a total.
TEST_F(RaceAdsTest, EachRewardKindPaysWhatItSays) {
    struct Case {
        const char* kind;
        int engine, speed, upgradePoint;  ///< increases
        int coins;
    };
    AdReward* payer = SceneObject::Create("AdReward")->AddComponent<AdReward>();
    Live();
    // The combo raises both levels by one but brings 12 points, more than the 4 + 4 of the two
    // single upgrades. The last two kinds pay nothing, yet selectedReward must still end as
    // "NONE".
    for (const Case& c : {Case{"ENGINEUPGRADE", 1, 0, 4, 0}, Case{"SPEEDUPGRADE", 0, 1, 4, 0},
                          Case{"COMBOUPGRADE", 1, 1, 12, 0}, Case{"SAMOSA1000", 0, 0, 0, 1000},
                          Case{"NONE", 0, 0, 0, 0}, Case{"Win_Screen", 0, 0, 0, 0}}) {
        Keys::Coins.Set(250);
        const int engine = gm->engineUpgradeID, speed = gm->speedUpgradeID,
                  point = gm->upgradePoint;
        payer->selectedReward = c.kind;
        payer->RewardPlayer();
        // 25 frames must fall short of the half second and 25 + 10 = 35 must pass it, which holds
        // for a frame step between 1/70 s and 1/50 s. A change of the step or of the delay needs
        // new counts here.
        Frames(25);  // paid half a second of real time later, not before
        EXPECT_EQ(Keys::Coins.Get(), 250) << c.kind;
        Frames(10);
        EXPECT_EQ(gm->engineUpgradeID - engine, c.engine) << c.kind;
        EXPECT_EQ(gm->speedUpgradeID - speed, c.speed) << c.kind;
        EXPECT_EQ(gm->upgradePoint - point, c.upgradePoint) << c.kind;
        EXPECT_EQ(Keys::Coins.Get(), 250 + c.coins) << c.kind;
        EXPECT_EQ(payer->selectedReward, "NONE") << c.kind;
    }
}

TEST_F(RaceAdsTest, TheReviveKindRevivesTheDriver) {
    AdReward* payer = SceneObject::Create("AdReward")->AddComponent<AdReward>();
    Live();
    gm->DistanceTemp = 700;
    gm->StartDead();
    Frames(70);
    // Asserted, because the closing check that the menu is hidden would also pass if the menu had
    // never opened.
    ASSERT_TRUE(gm->youLostMenu->activeSelf());
    payer->selectedReward = "OnAdRevive";
    payer->RewardPlayer();
    // The revive waits the same half second as the other kinds, so the 35 frames cover it.
    Frames(35);
    EXPECT_TRUE(Log::Contains("===== RewardPlayer 1"));
    EXPECT_EQ(gm->reviveBy, "Video");
    EXPECT_FALSE(gm->youLostMenu->activeSelf());
}

// ENGINEUPGRADE pays in the race test above; this test makes no manager, so the same kind must
// answer "no". Pay is called directly, without RewardPlayer's delay, so the log can be read at
// once.
TEST_F(AdsTest, KindsWhoseScreenIsMissingPayNothingAndSaySo) {
    for (const char* kind : {"GIFTCAR", "CHARACTER", "THEME1", "ENGINEUPGRADE"}) {
        Log::Clear();
        AdReward::Pay(kind);
        EXPECT_TRUE(Log::Contains(std::string("reward ") + kind + ": no")) << kind;
    }
}

// ShowVideoAd arms the kind at once, but the payment depends on the video being watched to its
// end. The three videos take the coins from 250 to 1250, leave them there, then bring them to
// 2250.
TEST_F(AdsTest, AWatchedVideoPaysWhenTheAppIsBackAndAClosedOneDoesNot) {
    KAD* kad = StartAdverts();
    ASSERT_TRUE(kad->IsVideoAvailable());
    Keys::Coins.Set(250);
    kad->ShowVideoAd("SAMOSA1000");
    EXPECT_EQ(AdReward::instance->selectedReward, "SAMOSA1000");
    UntilAdvertGone();
    EXPECT_EQ(Keys::Coins.Get(), 250);  // the app is just back: paid 0.5 s later
    Seconds(0.6);
    EXPECT_EQ(Keys::Coins.Get(), 1250);
    EXPECT_EQ(AdReward::instance->selectedReward, "NONE");

    // Closed before the end: nothing, and the kind stays armed.
    Seconds(0.2);
    ASSERT_TRUE(kad->IsVideoAvailable());
    kad->ShowVideoAd("SAMOSA1000");
    Frames(2);
    // Stops the test if the close button is not up yet, since the next line uses the pointer that
    // the search returns.
    ASSERT_TRUE(Button::FindActiveByName("AdvertCloseButton"));
    Button::FindActiveByName("AdvertCloseButton")->Click();
    // Twice the payment delay, so a payment wrongly started by the closing would have arrived by
    // now.
    Seconds(1);
    EXPECT_EQ(Keys::Coins.Get(), 1250);
    EXPECT_EQ(AdReward::instance->selectedReward, "SAMOSA1000");

    // The next completed video pays the kind armed for it.
    Seconds(0.2);
    // The same kind is still armed from the closed video. It must be paid once, 1250 + 1000 =
    // 2250, and not a second time for the leftover.
    kad->ShowVideoAd("SAMOSA1000");
    UntilAdvertGone();
    Seconds(0.6);
    EXPECT_EQ(Keys::Coins.Get(), 2250);
}

TEST_F(AdsTest, AVideoThatPaysNothingDoesNotPayAKindLeftArmed) {
    KAD* kad = StartAdverts();
    Keys::Coins.Set(250);
    AdReward::instance->selectedReward = "SAMOSA1000";  // left by a video closed early
    // ShowVideo is given the name of a spot, not a reward to arm, so the kind set by hand above is
    // the only one that could be paid by mistake.
    kad->ShowVideo("Win_Screen");
    UntilAdvertGone();
    Seconds(0.6);
    EXPECT_EQ(Keys::Coins.Get(), 250);
    EXPECT_EQ(AdMediation::Spots().back().name, "Win_Screen");
}

TEST_F(AdsTest, TheCompletedCallbackOnAnotherThreadOnlySetsTheFlag) {
    SceneObject::Create("AdReward")->AddComponent<AdReward>()->selectedReward = "SAMOSA1000";
    Keys::Coins.Set(250);
    Frames(1);
    std::thread java([] { std::make_shared<kestova::VideoCallback>()->Call("onVideoCompleted"); });
    // Joining before the flag is read means that the callback has finished and the two threads
    // never touch the flag at the same time.
    java.join();
    EXPECT_TRUE(AdsManager::willReward);
    Seconds(1);
    EXPECT_EQ(Keys::Coins.Get(), 250);  // nothing happens until the main thread acts on it
    // The focus event is what turns the flag into a payment: it clears willReward and the coins
    // follow after the usual half second.
    World::Get().SendAppFocus(true);
    EXPECT_FALSE(AdsManager::willReward);
    Seconds(0.6);
    EXPECT_EQ(Keys::Coins.Get(), 1250);
}

// The stored flag tells what is due next: 0 gives an interstitial and 1 a video, and each break
// shown flips it. The four breaks here are interstitial, video, interstitial and, with the new
// facade, video.
TEST_F(AdsTest, AdvertBreaksAlternateAndTheAlternationSurvivesARestart) {
    KAD* kad = StartAdverts();
    auto Break = [&] {
        Seconds(0.2);  // both kinds loaded again
        // A failed assertion in here leaves only the lambda, not the test, so the checks after the
        // call still run.
        ASSERT_TRUE(AdMediation::IsVideoAvailable() && AdMediation::IsInterstitialAvailable());
        kad->ShowInterstitialAd("Break");
        UntilAdvertGone();
    };
    Break();
    EXPECT_EQ(AdMediation::InterstitialsShown(), 1);
    EXPECT_EQ(Keys::AIInterstitial.Get(), 1);
    EXPECT_TRUE(kad->isBackFromInterstitial);
    Break();
    EXPECT_EQ(AdMediation::VideosShown(), 1);
    EXPECT_EQ(Keys::AIInterstitial.Get(), 0);
    Break();
    EXPECT_EQ(AdMediation::InterstitialsShown(), 2);
    // A new facade (the next launch) goes on from the stored flag: a video is due.
    Destroy(&kad->gameObject());
    Frames(1);
    // Break captured kad by reference, so assigning the same variable makes the next Break use the
    // new facade.
    kad = SceneObject::Create("KAD")->AddComponent<KAD>();
    EXPECT_EQ(kad->isAltInterstitial, 1);
    Break();
    EXPECT_EQ(AdMediation::VideosShown(), 2);
}

TEST_F(AdsTest, WithInterstitialsOffEveryBreakIsAVideo) {
    PublisherSwitches::source = [] {
        PublisherSwitches s = PublisherSwitches::AllOn();
        s.interstitialsActive = false;
        return s;
    };
    KAD* kad = StartAdverts();
    for (int i = 1; i <= 2; ++i) {
        Seconds(0.2);
        kad->ShowInterstitialAd("Break");
        UntilAdvertGone();
        EXPECT_EQ(AdMediation::VideosShown(), i);
    }
    EXPECT_EQ(AdMediation::InterstitialsShown(), 0);
    // No video ready: nothing shows and the flag stays as it was.
    AdMediation::settings().videoFill = false;
    Seconds(0.2);
    kad->ShowVideoAd("x");  // takes the ready video away
    UntilAdvertGone();
    Seconds(0.3);
    // 1 is the value an interstitial leaves behind, so a video is due at this break and none can
    // be had.
    kad->isAltInterstitial = 1;
    kad->ShowInterstitialAd("Break");
    EXPECT_FALSE(AdMediation::IsShowing());
    EXPECT_EQ(Keys::AIInterstitial.Get(), 1);
}

TEST_F(AdsTest, TheConfigurationsSwitchesGateEveryAdvert) {
    KAD* kad = StartAdverts();
    struct Case {
        bool isActive, videos, interstitials;
        bool videoShown, interstitialShown;
    };
    for (const Case& c :
         {Case{true, false, true, false, true}, Case{false, true, true, false, false},
          Case{true, true, false, true, false}}) {
        // The switches are changed in a copy that then replaces the shared configuration, so the
        // object that was current is not altered. Each case sets all three switches, so nothing
        // carries over from the case before.
        auto data = std::make_shared<Data>(*Persistent::data);
        data->kestova.isActive = c.isActive;
        data->kestova.videosActive = c.videos;
        data->kestova.interstitialsActive = c.interstitials;
        Persistent::data = data;
        Seconds(0.2);
        const int videos = AdMediation::VideosShown(), inters = AdMediation::InterstitialsShown();
        kad->ShowVideoAd("NONE");
        // Also reached when the switches kept the video from showing, so the wait has to end at
        // once if no advert is up.
        UntilAdvertGone();
        Seconds(0.2);
        kad->ShowInterstitial("Win_Screen");
        UntilAdvertGone();
        EXPECT_EQ(AdMediation::VideosShown() - videos, c.videoShown ? 1 : 0);
        EXPECT_EQ(AdMediation::InterstitialsShown() - inters, c.interstitialShown ? 1 : 0);
    }
    Persistent::data = nullptr;  // no configuration: nothing at all
    Seconds(0.2);
    kad->ShowVideoAd("NONE");
    EXPECT_FALSE(AdMediation::IsShowing());
}

TEST_F(AdsTest, TheGameIsSilentWhileAnAdvertShowsAndAMutedPlayerStaysMuted) {
    struct Case {
        float mainVol;
        float after;
    };
    KAD* kad = StartAdverts();
    // The stored volume is not simply copied back: with MainVol at 1 the listener returns to 1,
    // but at 0.5 it stays at 0. While the advert is up it is 0 in both cases.
    for (const Case& c : {Case{1.f, 1.f}, Case{0.5f, 0.f}}) {
        Keys::MainVol.Set(c.mainVol);
        AudioListener::volume = c.after;
        Seconds(0.2);
        kad->ShowVideoAd("NONE");
        Frames(2);
        EXPECT_EQ(AudioListener::volume, 0.f) << c.mainVol;
        UntilAdvertGone();
        EXPECT_EQ(AudioListener::volume, c.after) << c.mainVol;
    }
    Keys::MainVol.Set(0.5f);
    kad->TurnOnAudio();
    EXPECT_EQ(AudioListener::volume, 0.f);
}

TEST_F(AdsTest, TheExitAdvertShowsOnlyWhenReady) {
    KAD* kad = SceneObject::Create("KAD")->AddComponent<KAD>();
    kad->ShowExitAd();
    EXPECT_TRUE(Log::Contains("Exit ad not ready"));
    EXPECT_EQ(PublisherSdk::ExitAdsShown(), 0);
    SceneObject::Create("KSDK")->AddComponent<KSDK>();
    Frames(3);  // the SDK is started from the API's answer
    kad->ShowExitAd();
    EXPECT_EQ(PublisherSdk::ExitAdsShown(), 1);
    EXPECT_TRUE(Log::Contains("logSpotIndex name: ExitAd,  type 0"));
}

TEST_F(AdsTest, TheCrossPromotionOpensAndTakesItsButtonAway) {
    KAD* kad = SceneObject::Create("KAD")->AddComponent<KAD>();
    SceneObject* button = SceneObject::Create("MoreGames");
    kad->ShowCrossPromo(button);  // not ready before the SDK is started
    Seconds(0.5);
    EXPECT_EQ(PublisherSdk::CrossPromosShown(), 0);
    SceneObject::Create("KSDK")->AddComponent<KSDK>();
    Frames(3);
    // A Ref turns false once its object is destroyed, which lets the test look at the button after
    // it is gone; the plain pointer would dangle.
    Ref<SceneObject> held = button;
    kad->ShowCrossPromo(button);
    // The button must still exist 0.3 s after the call and be gone by 0.3 + 0.2 = 0.5 s.
    Seconds(0.3);
    EXPECT_TRUE(held);
    Seconds(0.2);
    EXPECT_EQ(PublisherSdk::CrossPromosShown(), 1);
    EXPECT_FALSE(held);
}

TEST_F(AdsTest, ARewardedButtonLooksAsTheVideoStateSays) {
    auto build = [] {
        World::ConstructionScope scope;
        SceneObject* o = SceneObject::Create("RentButton");
        // Kept inactive while its parts are added and linked, so the component already has all its
        // references when the test activates it.
        o->SetActive(false);
        auto* look = o->AddComponent<AdButtonVisibility>();
        look->thisButton = o->AddComponent<Button>();
        look->backgroundImage = o->AddComponent<Image>();
        look->backgroundImage->color = Color(1, 0.5f, 0.5f, 1);
        SceneObject* icon = SceneObject::Create("Icon", &o->transform());
        look->imageAd = icon->AddComponent<Image>();
        SceneObject* price = SceneObject::Create("Price", &o->transform());
        price->AddComponent<Text>();
        look->textPrice = price->AddComponent<LocalizedText>();
        return look;
    };
    KAD* kad = SceneObject::Create("KAD")->AddComponent<KAD>();
    (void)kad;
    AdButtonVisibility* look = build();
    look->gameObject().SetActive(true);
    EXPECT_FALSE(look->thisButton->interactable);
    EXPECT_EQ(look->textPrice->phrase, "NoAds");
    // Green goes from 0.5 to 0.4 and alpha from 1 to 0.8, so both are at 0.8 of the colour given
    // in build.
    EXPECT_FLOAT_EQ(look->backgroundImage->color.g, 0.4f);
    EXPECT_FLOAT_EQ(look->backgroundImage->color.a, 0.8f);
    StartAdverts();  // a video arrives while the button is shown: it wakes by itself
    Frames(1);
    EXPECT_TRUE(look->thisButton->interactable);
    EXPECT_EQ(look->textPrice->phrase, "Rent");
    // Hiding and showing the button again must start from its original colour: green has to be
    // back at 0.5, not dimmed or brightened a second time.
    look->gameObject().SetActive(false);
    look->gameObject().SetActive(true);
    EXPECT_TRUE(look->thisButton->interactable);
    EXPECT_EQ(look->textPrice->phrase, "Rent");
    EXPECT_FLOAT_EQ(look->backgroundImage->color.g, 0.5f);
    EXPECT_FLOAT_EQ(look->imageAd->color.a, 1.f);
}

TEST_F(RaceAdsTest, TheReviveOffersVideoButtonFollowsTheVideoState) {
    struct Case {
        bool videoReady;
        const char* shown;
    };
    for (const Case& c : {Case{false, "WatchVideoOff"}, Case{true, "WatchVideoOn"}}) {
        if (c.videoReady) StartAdverts();
        Live();
        gm->DistanceTemp = 700;
        gm->StartDead();
        Frames(70);
        // Read anew in each round, because the race and its buttons are rebuilt at the end of the
        // loop.
        Button* video = gm->watchingAddButton;
        ASSERT_TRUE(video);
        EXPECT_EQ(video->interactable, c.videoReady);
        EXPECT_EQ(video->GetComponent<Image>()->color, c.videoReady ? gm->buttonOn : gm->buttonOff);
        EXPECT_EQ(gm->videoShown, c.shown);
        // Gives the next case a fresh race. The loop ends on SetUp, so the TearDown that the test
        // framework runs afterwards still has its matching half.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace game::test
