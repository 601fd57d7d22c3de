#pragma once
// The main menu's tools: the first-run defaults (once per install), the per-visit resets,
// the menu music, the coin text, and small actions bound to menu buttons.

#include <string>

#include "engine/core/component.h"
#include "engine/core/reset.h"
#include "engine/core/world.h"

namespace engine {
class Text;
}

namespace game {

class MenuTools : public engine::Component {
  public:
    /// Scene: coins granted on the very first run (and by the developer key V).
    int startScore = 0;
    /// Scene: the menu's coin text.
    engine::Ref<engine::Text> CoinsTXT;
    /// Scene: coins AddCoin() adds.
    int dailyBonusAmount = 0;
    /// Carried; read by nothing.
    static inline bool giftCharacterUnlocked = false;
    /// Scene: the menu music player; one copy "MenuMusic(Clone)" plays in the menu.
    engine::Template manuMusic;
    /// Scene: react to the developer keys H (clear the whole store) and V (add
    /// `startScore` coins). Off in a shipping menu.
    bool developerKeys = false;

    /// Names of the race's music players that the menu removes when it starts.
    static constexpr const char* kRaceMusicPlayers[] = {
        "LevelMusic(Clone)", "LevelFXMusic 0(Clone)", "LevelFXMusic 1(Clone)",
        "LevelFXMusic 2(Clone)", "LevelFXMusic 3(Clone)"};
    static constexpr const char* kMenuMusicPlayer = "MenuMusic(Clone)";

    /// Show, hide or flip an object.
    void SetTrue(engine::SceneObject* target);
    void SetFalse(engine::SceneObject* target);
    void ToggleObject(engine::SceneObject* target);
    /// Loads a scene by name (at once, or in the background).
    void LoadLevel(const std::string& name);
    void LoadLevelAsync(const std::string& name);
    /// Opens a web address in the platform's browser (the desktop logs it).
    void OpenURL(const std::string& url);
    /// Quits the app.
    void Exit();
    /// Adds `dailyBonusAmount` to "Coins".
    void AddCoin();
    /// A routine that only waits 18 s; nothing starts it.
    engine::Routine CloseStory();

    /// First-run defaults and the per-visit resets.
    void OnCreated() override;
    /// Race music out, menu music in, "Loaded" and the coin text.
    void OnStarted() override;
    /// The developer keys, when they are on.
    void OnFrame() override;

  private:
    void ShowCoins();
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetMenuTools{"MenuTools",
                                               [] { MenuTools::giftCharacterUnlocked = false; }};

}  // namespace game
