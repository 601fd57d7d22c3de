#pragma once
// Sign-in to the online games service, the leaderboard and achievement screens, and the
// static calls that report scores and achievements. One lives for the whole app (a newer
// copy replaces an older one).
//
// At start it signs in by itself while "GPGLoggedInBefore" is true (the default); a failed
// or cancelled sign-in or a sign-out turns that off until the player signs in with the
// button. A failed sign-in checks the network: when it does not answer, the "no internet"
// notice is triggered; the sign-in button comes back half a second later either way. When
// the app comes back to the front, a sign-out made in the service's own screens is noticed
// within about a second.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/platform/games_service.h"

namespace engine {
class Animator;
class Button;
class Image;
class Toggle;
}  // namespace engine

namespace game {

class GPAndroid : public engine::Component {
  public:
    static inline engine::Ref<GPAndroid> instance;
    /// The page the network check asks for (a setting): any answer means "connected".
    static inline std::string connectivityCheckUrl =
        "https://connectivitycheck.gstatic.com/generate_204";

    // --- set on the scene object ---
    engine::Ref<engine::Button> loginButton;
    engine::Ref<engine::SceneObject> googlePlayImage, googlePlayImageButton;  // not used
    engine::Ref<engine::SceneObject> homeLoading;        ///< busy indicator while signing in
    engine::Ref<engine::SceneObject> afterLoginButtons;  ///< leaderboard / achievement buttons
    engine::Ref<engine::Animator> noInternetAnim;        ///< trigger "Notification"
    /// Every image under `loginButton`, taken when the component starts.
    std::vector<engine::Ref<engine::Image>> imagesLogin;

    void Login();
    void Logout();
    bool IsLoggedin() const;

    void LoadPublicLeaderboard(engine::Toggle* toggle);
    void LoadFriendLeaderboard(engine::Toggle* toggle);
    void LoadPublicLbData();
    void LoadFriendLbData();
    void LoadPublicLbDataWithoutImages();
    void ShowAchievements();
    void ShowLeaderboards();
    void ShowLeaderboard(const std::string& leaderboardId);
    /// The user whose id is `userId`; the first user when none matches; null for none.
    static const engine::GamesService::Score* FindUser(
        const std::vector<engine::GamesService::Score>& users, const std::string& userId);
    void LoadSpecificUsersAndDisplay(const std::string&, bool) {}
    void PopulateCustomLeaderBoard() {}

    // --- reports: each does nothing unless the player is signed in ---
    static void UnlockAchievement(const std::string& achievementId);
    static void RevealAchievement(const std::string& achievementId);
    static void IncrementAchievement(const std::string& achievementId, int steps);
    static void ReportScore(const std::string& leaderboardId, long long playerScore);

    void OnCreated() override;
    void OnStarted() override;
    void OnAppFocus(bool focused) override;
    void OnDestroyed() override;

  private:
    void LoginSuccess();
    void LoadScores(engine::GamesService::Collection collection);
    engine::Routine checkInternetConnection(std::function<void(bool)> action);
    engine::Routine ShowLoginButton();
    engine::Routine CheckAuthentication();
    void SetLoginButton(bool shown);
};

}  // namespace game
