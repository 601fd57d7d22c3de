/*
 * Drives sign-in and keeps the button, the busy indicator and the saved login flag in step with
 * it. Login ends in LoginSuccess or, on failure, in a network check that leads to ShowLoginButton.
 * Logout restores the signed-out look, and a focus check calls it when the saved flag and the
 * service disagree. The score and achievement calls stand apart from this flow and ask the service
 * itself whether the player is signed in.
 */
#include "game/services/gp_android.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/network.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/progress/keys.h"
#include "game/services/gpgs_ids.h"

namespace game {

using namespace engine;

void GPAndroid::OnCreated() {
    if (instance && instance != this) Destroy(&instance->gameObject());  // the older one goes
    instance = this;
    DontDestroyOnLoad(&gameObject());
}

void GPAndroid::OnDestroyed() {
    // A replaced copy may be destroyed after the newer one has taken `instance`, so only the
    // current holder clears it.
    if (instance == this) instance = nullptr;
}

void GPAndroid::OnStarted() {
    // Filled before Login, because an already authenticated player reaches LoginSuccess at once,
    // and that hides these images.
    imagesLogin.clear();
    if (loginButton)
        for (Image* img : loginButton->GetComponentsInChildren<Image>(true))
            imagesLogin.emplace_back(img);
    if (Keys::GPGLoggedInBefore.Get()) Login();
}

bool GPAndroid::IsLoggedin() const { return GamesService::IsAuthenticated(); }

// Switches the button, its own image and its object together; used while a sign-in runs and after
// it fails.
void GPAndroid::SetLoginButton(bool shown) {
    if (!loginButton) return;
    loginButton->interactable = shown;
    if (auto* img = loginButton->GetComponent<Image>()) img->SetEnabled(shown);
    loginButton->gameObject().SetActive(shown);
}

void GPAndroid::Login() {
    // Already signed in: the screen is updated without a new request to the service.
    if (GamesService::IsAuthenticated()) {
        LoginSuccess();
        return;
    }
    GamesService::Initialize(true);
    SetLoginButton(false);
    if (homeLoading) homeLoading->SetActive(true);
    Ref<GPAndroid> self = this;
    GamesService::Authenticate([self](bool success) {
        if (!self) return;  // signed in or not, this screen is gone
        if (success) {
            self->LoginSuccess();
            return;
        }
        // Cleared so that the next start does not sign in by itself.
        Keys::GPGLoggedInBefore.Set(false);
        if (self->homeLoading) self->homeLoading->SetActive(false);
        if (!self->gameObject().activeInHierarchy()) return;
        // The lambda only decides about the notice; the check itself brings the button back,
        // whatever the network says.
        self->StartRoutine(self->checkInternetConnection([self](bool connected) {
            if (!connected && self && self->noInternetAnim)
                self->noInternetAnim->SetTrigger("Notification");
        }));
    });
}

Routine GPAndroid::checkInternetConnection(std::function<void(bool)> action) {
    auto request = WebRequest::Get(connectivityCheckUrl);
    // The awaiter is a named local: GCC 12 destroys a temporary closure with captures that
    // is built inside a co_await expression before the wait is over.
    WaitUntil done([request] { return request->isDone(); });
    co_await done;
    // An empty error text counts as connected. The action runs before the routine that restores
    // the button.
    if (action) action(request->error().empty());
    StartRoutine(ShowLoginButton());
}

Routine GPAndroid::ShowLoginButton() {
    // The busy indicator stays on during this wait and goes off just as the button returns.
    co_await WaitRealSeconds(0.5f);
    if (homeLoading) homeLoading->SetActive(false);
    SetLoginButton(true);
}

void GPAndroid::LoginSuccess() {
    Log::Debug("Log In Successfull");
    if (afterLoginButtons) afterLoginButtons->SetActive(true);
    Log::Debug("After Login Anim Called");
    // The button's object is not deactivated here; its images are hidden and it stops taking
    // presses.
    if (loginButton) loginButton->interactable = false;
    for (auto& img : imagesLogin)
        if (img) img->SetEnabled(false);
    if (homeLoading) homeLoading->SetActive(false);
    // OnStarted reads this flag to sign in by itself, and CheckAuthentication reads it to notice a
    // lost session.
    Keys::GPGLoggedInBefore.Set(true);
    Keys::PlayerApprovedLogin.Set(true);
    LoadPublicLbDataWithoutImages();
}

void GPAndroid::Logout() {
    GamesService::SignOut();
    Keys::GPGLoggedInBefore.Set(false);
    // Undoes both ways of hiding the button: the images that LoginSuccess disabled and the object
    // that Login deactivated.
    if (loginButton) loginButton->interactable = true;
    for (auto& img : imagesLogin)
        if (img) img->SetEnabled(true);
    if (afterLoginButtons) afterLoginButtons->SetActive(false);
    if (homeLoading) homeLoading->SetActive(false);
    if (loginButton) loginButton->gameObject().SetActive(true);
}

void GPAndroid::OnAppFocus(bool focused) {
    if (focused) StartRoutine(CheckAuthentication());
}

Routine GPAndroid::CheckAuthentication() {
    co_await NextFrame();
    co_await WaitRealSeconds(1.f);
    // After a failed sign-in or a Logout the flag is already false, so coming back to the app does
    // not log out again.
    if (Keys::GPGLoggedInBefore.Get() && !GamesService::IsAuthenticated()) Logout();
}

// --- score lists (the answers are not shown) ---------------------------------------------------

void GPAndroid::LoadScores(GamesService::Collection collection) {
    // Both lists are centred on the player and cover all time; only the collection differs.
    if (!GamesService::IsAuthenticated()) return;
    GamesService::LoadScores(GPGSIds::leaderboard_top_score, GamesService::Start::PlayerCentered,
                             50, collection, GamesService::TimeSpan::AllTime,
                             [](std::vector<GamesService::Score>) {});
}

void GPAndroid::LoadPublicLeaderboard(Toggle* toggle) {
    // A toggle being switched off, or a null one, starts no request.
    if (toggle && toggle->isOn()) LoadPublicLbData();
}
void GPAndroid::LoadFriendLeaderboard(Toggle* toggle) {
    if (toggle && toggle->isOn()) LoadFriendLbData();
}
void GPAndroid::LoadPublicLbData() { LoadScores(GamesService::Collection::Public); }
void GPAndroid::LoadFriendLbData() { LoadScores(GamesService::Collection::Social); }
void GPAndroid::LoadPublicLbDataWithoutImages() { LoadScores(GamesService::Collection::Public); }

void GPAndroid::ShowAchievements() { GamesService::ShowAchievementsUI(); }
void GPAndroid::ShowLeaderboards() { GamesService::ShowLeaderboardUI(); }
void GPAndroid::ShowLeaderboard(const std::string& leaderboardId) {
    GamesService::ShowLeaderboardUI(leaderboardId);
}

// Returns a pointer into `users`, valid only while that vector lives unchanged. With ids a, b and
// c, a search for x gives a, so compare playerId when an exact match matters.
const GamesService::Score* GPAndroid::FindUser(const std::vector<GamesService::Score>& users,
                                               const std::string& userId) {
    for (const auto& u : users)
        if (u.playerId == userId) return &u;
    return users.empty() ? nullptr : &users.front();
}

// --- reports ------------------------------------------------------------------------------------

void GPAndroid::UnlockAchievement(const std::string& achievementId) {
    // Progress is a percentage: 100 completes the achievement, while RevealAchievement sends 0
    // through the same call.
    if (GamesService::IsAuthenticated()) GamesService::ReportProgress(achievementId, 100);
}
void GPAndroid::RevealAchievement(const std::string& achievementId) {
    if (GamesService::IsAuthenticated()) GamesService::ReportProgress(achievementId, 0);
}
void GPAndroid::IncrementAchievement(const std::string& achievementId, int steps) {
    if (GamesService::IsAuthenticated()) GamesService::IncrementAchievement(achievementId, steps);
}
void GPAndroid::ReportScore(const std::string& leaderboardId, long long playerScore) {
    // The service takes the score first and the id second, the reverse of this method's
    // parameters.
    if (GamesService::IsAuthenticated()) GamesService::ReportScore(playerScore, leaderboardId);
}

}  // namespace game
