/*
 * Freezes the race behind a menu and leads out of it again by resuming, restarting or loading
 * another scene. Time::timeScale is the shared switch: PauseGame sets it to 0, and each way out
 * sets it back to 1 as its first step. The listener's volume is lowered and raised along with it.
 */
#include "game/race/pause.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/shell/persistent.h"

namespace game {

using namespace engine;

Pause* Pause::Find() {
    SceneObject* o = SceneObject::FindWithTag("UIcanvas");
    return o ? o->GetComponent<Pause>() : nullptr;
}

bool Pause::IsShown() const { return PauseMen && PauseMen->activeInHierarchy(); }

void Pause::PauseGame() {
    SceneObject* overlay = SceneObject::FindWithTag("LoadingCanvas");
    Persistent* p = overlay ? overlay->GetComponent<Persistent>() : nullptr;
    // The menu opens only when an object tagged "LoadingCanvas" carries a Persistent with
    // justLoadedGame set; without that object the call does nothing.
    if (!p || !p->justLoadedGame) return;
    if (PauseMen) {
        PauseMen->SetActive(true);
        if (auto* anim = PauseMen->GetComponentInChildren<Animator>()) anim->SetBool("COME", true);
    }
    // Only an exact saved volume of 1 is lowered to 0.25. A saved 0.5 leaves the listener alone
    // here and in Resume, so both tests must stay alike.
    if (Keys::MainVol.Get() == 1.f) AudioListener::volume = 0.25f;
    Time::timeScale = 0;
}

void Pause::Resume() {
    Time::timeScale = 1;
    if (PauseMen) {
        auto* anim = PauseMen->GetComponentInChildren<Animator>();
        if (anim && anim->isActiveAndEnabled()) anim->SetBool("COME", false);
    }
    if (Keys::MainVol.Get() == 1.f) AudioListener::volume = 1;
    if (PauseMen) PauseMen->SetActive(false);
    // The back key may have opened the menu over a tutorial that stopped the game.
    if (GameManager::instance) GameManager::instance->EndWaitingTutorials();
}

void Pause::Exit() {
    Time::timeScale = 1;
    Keys::CurrentSamosa.Set(0);
    Keys::Tricksbonus.Set(0);
    if (GameManager::instance) GameManager::instance->SaveCoinsToDisk();
    if (!SceneRegistry::Exists(menuLevelName)) {
        // A build without the menu scene: go on with the selected level instead of staying
        // in a race that has just been left.
        Log::Warning("no scene " + menuLevelName + "; loading the selected level");
        SceneManager::LoadScene(LevelSceneName(Keys::SelectedLevel.Get()));
        return;
    }
    SceneManager::LoadScene(menuLevelName);
}

void Pause::ReloadFast() {
    // Resume comes first so that time runs, the menu is down and waiting tutorials are ended
    // before the restart.
    Resume();
    if (GameManager::instance) GameManager::instance->FastRestart();
}

void Pause::Retry() {
    Time::timeScale = 1;
    Keys::CurrentSamosa.Set(0);
}

}  // namespace game
