/*
 * Handles leaving a race: it resets the per-race records, then goes home or has the overlay's
 * Persistent load again. The overlay is looked up by tag at creation and may be absent, so each
 * use checks for it. The player id is read once at start, and NextLevel relies on that copy.
 */
#include "game/shell/loading_scenes.h"

#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/race/pause.h"
#include "game/shell/date_time_manager.h"
#include "game/shell/persistent.h"

namespace game {

using namespace engine;

LoadingScenes* LoadingScenes::Find() {
    SceneObject* o = SceneObject::FindWithTag("GameController");
    return o ? o->GetComponent<LoadingScenes>() : nullptr;
}

void LoadingScenes::OnCreated() {
    loading = SceneObject::FindWithTag("LoadingCanvas");
    if (!loading) return;
    if (auto* p = loading->GetComponent<Persistent>()) p->UnloadLoadingScene();
}

void LoadingScenes::OnStarted() { playerID = Keys::CharacterID.Get(); }

void LoadingScenes::HomeMenu() {
    if (GameManager* gm = GameManager::instance) {
        gm->LevelBaseBestScore();
        gm->ClearLevelCompleted();
    }
    DateTimeManager::SetLastDate();
    if (loading)
        if (auto* p = loading->GetComponent<Persistent>()) p->ResetLoading();
}

void LoadingScenes::RetryGame() {
    // Does the bookkeeping and shows the background; no scene load is started here.
    if (GameManager* gm = GameManager::instance) gm->LevelBaseBestScore();
    Keys::LevelRecorded.Set(0);
    if (GameManager::instance) GameManager::instance->ClearLevelCompleted();
    if (loadingBackGround) loadingBackGround->SetActive(true);
}

void LoadingScenes::NextLevel() {
    int sel = Keys::SelectedLevel.Get();
    Keys::LevelRecorded.Set(0);
    if (GameManager::instance) GameManager::instance->ClearLevelCompleted();
    // A car that was only rented or tried serves for one race.
    const bool hero = playerID < 3;
    // Ids 0 to 2 use one set of car keys, higher ids the other; the selection, the unlock and the
    // car's own key must come from the same set.
    const IntKey& selectedKey = hero ? Keys::SelectedCar : Keys::SelectedMogwitCar;
    playerCarID = selectedKey.Get();
    IntKey unlock = hero ? Keys::UnlockPlayerCar(playerCarID) : Keys::UnlockMogwitCar(playerCarID);
    // With player 1, car 4 and an unlock value of 0, Car(4) and SelectedCar both become 0. This is
    // stored before either branch below leaves the race.
    if (unlock.Get() == 0) {
        (hero ? Keys::Car(playerCarID) : Keys::MogwitsCar(playerCarID)).Set(0);
        selectedKey.Set(0);
    }
    // These four values go home through the pause menu; for others Persistent's Retry is called,
    // if the overlay exists.
    if (sel == 0 || sel == 6 || sel == 12 || sel == 18) {
        HomeMenu();
        if (Pause* pause = Pause::Find()) pause->Exit();
    } else if (loading) {
        if (auto* p = loading->GetComponent<Persistent>()) p->Retry();
    }
}

Routine LoadingScenes::Loading() {
    if (loadingBackGround) loadingBackGround->SetActive(true);
    co_await WaitSeconds(1.f);
    if (loadingBackGround) loadingBackGround->SetActive(false);
}

}  // namespace game
