/*
 * Prepares the stored state and the music whenever the menu scene starts, and offers small actions
 * for its buttons. OnCreated clears the per-race keys and, once per install, writes the starting
 * values; OnStarted then swaps race music for menu music and shows the coins, so the balance
 * already includes the first-run grant.
 */
#include "game/shell/menu_tools.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"

namespace game {

using namespace engine;

void MenuTools::OnCreated() {
    Keys::GameStarted.Set(0);
    Keys::ReviveGame.Set(0);
    Keys::LevelRecorded.Set(0);
    // "True" means the first run has already happened, so the defaults below do not overwrite a
    // player's settings.
    if (Keys::FirstRun.Get() == "True") return;
    // The very first run of the app on this install.
    Keys::FirstRun.Set("True");
    Keys::Coins.Add(startScore);
    Keys::MainVol.Set(1.f);
    Keys::Resolution.Set(2);
    Keys::EngineVolume.Set(0.74f);
    Keys::MusicVolume.Set(1.f);
    Keys::ShowDistance.Set(3);
    Keys::CoinAudio.Set(3);
    Keys::Car(0).Set(3);
    Keys::Level(0).Set(3);
}

void MenuTools::OnStarted() {
    Keys::CurrentSamosa.Set(0);
    Keys::Tricksbonus.Set(0);
    for (const char* name : kRaceMusicPlayers)
        if (SceneObject* o = SceneObject::Find(name)) Destroy(o);
    // The search by name keeps a player that is still alive from being doubled.
    if (!SceneObject::Find(kMenuMusicPlayer) && manuMusic) Instantiate(manuMusic, Vec3{}, 0);
    // Alternates between two values on each menu start: 3 becomes 7, and 7 or anything else
    // becomes 3.
    Keys::Loaded.Set(Keys::Loaded.Get() == 3 ? 7 : 3);
    ShowCoins();
}

void MenuTools::ShowCoins() {
    if (CoinsTXT) CoinsTXT->SetText(std::to_string(Keys::Coins.Get()));
}

void MenuTools::OnFrame() {
    if (!developerKeys) return;
    if (Input::GetKeyDown(Key::H)) {
        Log::Debug("developer key H: the whole store is cleared");
        // The first-run mark goes too, so the next creation of this component writes the defaults
        // and grants the coins again.
        Prefs::DeleteAll();
    }
    if (Input::GetKeyDown(Key::V)) {
        Keys::Coins.Add(startScore);
        ShowCoins();
    }
}

void MenuTools::SetTrue(SceneObject* target) {
    if (target) target->SetActive(true);
}

void MenuTools::SetFalse(SceneObject* target) {
    if (target) target->SetActive(false);
}

// Flips the object's own active flag, so under an inactive parent it can change without anything
// appearing.
void MenuTools::ToggleObject(SceneObject* target) {
    if (target) target->SetActive(!target->activeSelf());
}

void MenuTools::LoadLevel(const std::string& name) { SceneManager::LoadScene(name); }

void MenuTools::LoadLevelAsync(const std::string& name) { SceneManager::LoadSceneAsync(name); }

// Only logs the address; no browser is opened.
void MenuTools::OpenURL(const std::string& url) { Log::Debug("Open URL: " + url); }

void MenuTools::Exit() { Application::Quit(); }

void MenuTools::AddCoin() { Keys::Coins.Add(dailyBonusAmount); }

Routine MenuTools::CloseStory() { co_await WaitSeconds(18.f); }

}  // namespace game
