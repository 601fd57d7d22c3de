// Play Games: automatic and button sign-in, failures and the "no internet" notice, a
// sign-out made in the service's own screen, and reports that go through only when signed in.

#include "engine/render/animation_clip.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/progress/keys.h"
#include "game/services/gp_android.h"
#include "game/services/gpgs_ids.h"
#include "tests/game/services/services_fixture.h"

namespace game::test {
namespace {

class PlayGamesTest : public ServicesTest {
  protected:
    /// The sign-in screen's objects, as the menu builds them.
    GPAndroid* Build() {
        // GPAndroid is added before the objects it refers to, so all the wiring is done inside one
        // construction scope.
        World::ConstructionScope scope;
        SceneObject* root = SceneObject::Create("GPAndroid");
        auto* gp = root->AddComponent<GPAndroid>();
        SceneObject* login = SceneObject::Create("LoginButton", &root->transform());
        login->AddComponent<Image>();
        gp->loginButton = login->AddComponent<Button>();
        // A second image under the button: sign-in has to hide both, which is why imagesLogin is
        // expected to hold two.
        SceneObject::Create("Logo", &login->transform())->AddComponent<Image>();
        gp->homeLoading = SceneObject::Create("HomeLoading", &root->transform());
        gp->homeLoading->SetActive(false);
        gp->afterLoginButtons = SceneObject::Create("AfterLogin", &root->transform());
        gp->afterLoginButtons->SetActive(false);
        SceneObject* notice = SceneObject::Create("NoInternet", &root->transform());
        auto ctrl = std::make_shared<AnimatorController>();
        ctrl->AddState("Hidden", std::make_shared<AnimationClip>("Hidden"));
        ctrl->AddState("Shown", std::make_shared<AnimationClip>("Shown"));
        ctrl->AddParameter("Notification", AnimatorParamType::Trigger);
        // There is no transition back to "Hidden", so once the trigger has fired NoticeShown()
        // stays true however late it is asked.
        ctrl->AddTransition("Hidden", "Shown").When("Notification", ConditionMode::If);
        gp->noInternetAnim = notice->AddComponent<Animator>();
        gp->noInternetAnim->SetController(ctrl);
        return gp;
    }
    bool NoticeShown(GPAndroid* gp) { return gp->noInternetAnim->IsInState("Shown"); }
    static constexpr double kAnswer = 0.6;  // a little over the sign-in's answer time
};

// No login key is set here: on an empty store the sign-in begins without a click, and its success
// writes both keys.
TEST_F(PlayGamesTest, TheFirstLaunchSignsInByItself) {
    GPAndroid* gp = Build();
    Frames(1);
    EXPECT_TRUE(gp->homeLoading->activeSelf());
    EXPECT_FALSE(gp->loginButton->gameObject().activeSelf());
    Seconds(kAnswer);
    EXPECT_TRUE(gp->IsLoggedin());
    EXPECT_TRUE(gp->afterLoginButtons->activeSelf());
    EXPECT_FALSE(gp->homeLoading->activeSelf());
    EXPECT_FALSE(gp->loginButton->interactable);
    for (auto& img : gp->imagesLogin) EXPECT_FALSE(img->enabled());
    EXPECT_EQ(gp->imagesLogin.size(), 2u);
    EXPECT_TRUE(Keys::GPGLoggedInBefore.Get());
    EXPECT_TRUE(Keys::PlayerApprovedLogin.Get());
    EXPECT_TRUE(Log::Contains("Log In Successfull"));
}

TEST_F(PlayGamesTest, AFailedSignInBringsTheButtonBackAndStopsSigningInAtStart) {
    struct Case {
        GamesService::SignInAnswer answer;
        bool online;
        bool notice;
    };
    // The second case keeps the answer at Success and only cuts the network, so the failure and
    // the notice can come from nothing but being offline. A cancelled sign-in while online shows
    // no notice.
    for (const Case& c : {Case{GamesService::SignInAnswer::Cancelled, true, false},
                          Case{GamesService::SignInAnswer::Success, false, true}}) {
        World::Get().Reset();
        GamesService::Reset();
        // Set to true so that the check below sees the failure clear it, not merely a key that was
        // never written.
        Keys::GPGLoggedInBefore.Set(true);
        GamesService::settings().answer = c.answer;
        Network::SetOnline(c.online);
        GPAndroid* gp = Build();
        Frames(1);
        // The wait covers the sign-in's answer and then a web request's, since the notice depends
        // on the network.
        Seconds(kAnswer + WebRequest::kAnswerSeconds);
        EXPECT_FALSE(gp->IsLoggedin());
        EXPECT_FALSE(Keys::GPGLoggedInBefore.Get());
        EXPECT_EQ(NoticeShown(gp), c.notice);
        EXPECT_FALSE(gp->loginButton->gameObject().activeSelf());  // back after 0.5 s
        Seconds(0.5);
        EXPECT_TRUE(gp->loginButton->gameObject().activeSelf());
        EXPECT_TRUE(gp->loginButton->interactable);
        EXPECT_FALSE(gp->homeLoading->activeSelf());
    }
    // The next start does not sign in by itself; the button does.
    World::Get().Reset();
    // The service and the network would both allow a sign-in now, which leaves the key cleared by
    // the failure as the reason the start stays signed out.
    GamesService::settings().answer = GamesService::SignInAnswer::Success;
    Network::SetOnline(true);
    GPAndroid* gp = Build();
    Seconds(kAnswer);
    EXPECT_FALSE(gp->IsLoggedin());
    gp->Login();  // the sign-in button
    Seconds(kAnswer);
    EXPECT_TRUE(gp->IsLoggedin());
    EXPECT_TRUE(Keys::GPGLoggedInBefore.Get());
}

TEST_F(PlayGamesTest, ASignOutInTheServicesScreenIsNoticedWithinASecond) {
    GPAndroid* gp = Build();
    Seconds(kAnswer + 0.1);
    ASSERT_TRUE(gp->IsLoggedin());
    gp->ShowAchievements();
    Frames(1);
    Button::FindActiveByName("GamesSignOutButton")->Click();
    Frames(2);  // the screen closes and the game is in front again
    // The sign-out happened outside GPAndroid, so its panel is still up two frames later; it
    // catches up only when the state is next looked at, within about a second.
    EXPECT_TRUE(gp->afterLoginButtons->activeSelf());
    Seconds(1.1);
    EXPECT_FALSE(gp->afterLoginButtons->activeSelf());
    EXPECT_TRUE(gp->loginButton->gameObject().activeSelf());
    EXPECT_FALSE(Keys::GPGLoggedInBefore.Get());
}

TEST_F(PlayGamesTest, ReportsReachTheServiceOnlyWhenSignedIn) {
    GPAndroid::UnlockAchievement(GPGSIds::achievement_backflip_boss);
    GPAndroid::ReportScore(GPGSIds::leaderboard_top_score, 1200);
    // These two reports are dropped, not kept for later: the count after sign-in is 4, where
    // replaying them would make it 6.
    EXPECT_EQ(GamesService::ReportCount(), 0);
    Keys::GPGLoggedInBefore.Set(true);
    GPAndroid* gp = Build();
    Seconds(kAnswer + 0.1);
    ASSERT_TRUE(gp->IsLoggedin());
    PlayGames::UnlockAchievement(PlayGames::kFlips);
    PlayGames::ReportScore(PlayGames::kLeaderboard, 1200);
    GPAndroid::RevealAchievement(GPGSIds::achievement_revive_50_times);
    GPAndroid::IncrementAchievement(GPGSIds::achievement_revive_50_times, 2);
    EXPECT_EQ(GamesService::ReportCount(), 4);
    auto a = GamesService::Achievements();
    // The report was sent as PlayGames::kFlips, so this also checks that the name maps to the
    // right achievement id.
    EXPECT_TRUE(a[GPGSIds::achievement_backflip_boss].unlocked);
    EXPECT_EQ(a[GPGSIds::achievement_revive_50_times].steps, 2);
    EXPECT_EQ(GamesService::BestScore(GPGSIds::leaderboard_top_score), 1200);
    EXPECT_TRUE(PlayGames::IsSignedIn());
    // Only the two calls made through PlayGames are listed there; the direct GPAndroid calls are
    // not.
    EXPECT_EQ(PlayGames::Reports().size(), 2u);
}

TEST_F(PlayGamesTest, FindUserFallsBackToTheFirst) {
    std::vector<GamesService::Score> users{{"a", "Ann", 10, 1}, {"b", "Bo", 5, 2}};
    EXPECT_EQ(GPAndroid::FindUser(users, "b")->name, "Bo");
    // An unknown id gives the first entry, so a caller cannot tell a match from the fallback
    // without comparing ids. Only an empty list gives null.
    EXPECT_EQ(GPAndroid::FindUser(users, "zz")->name, "Ann");
    EXPECT_EQ(GPAndroid::FindUser({}, "a"), nullptr);
}

TEST_F(PlayGamesTest, ANewerSignInScreenReplacesTheOlder) {
    GPAndroid* first = Build();
    Frames(1);
    // The Ref is taken while the object is alive and turns false once it is destroyed; the raw
    // pointer could not be tested for that.
    Ref<SceneObject> older = &first->gameObject();
    GPAndroid* second = Build();
    Frames(1);
    EXPECT_EQ(GPAndroid::instance, second);
    EXPECT_FALSE(older);
}

}  // namespace
}  // namespace game::test
