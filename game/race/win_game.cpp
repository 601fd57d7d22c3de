/*
 * Fills the win panel for the selected level: it shows the chosen character and announces a new
 * car where the level has one. SetWinWindow reads the level's stored flag and SelectUnlockedCar
 * sets it, so the same car is not announced again.
 */
#include "game/race/win_game.h"

#include "engine/render/animator.h"
#include "engine/render/sprites.h"
#include "engine/ui/image.h"
#include "game/progress/keys.h"

namespace game {

using namespace engine;

int WinGame::AnnouncedPicture(int id) {
    // Even ids from 2 to 22 are halved and 23 gives 12: 8 gives 4, while 9 gives -1.
    if (id == 23) return 12;
    if (id >= 2 && id <= 22 && id % 2 == 0) return id / 2;
    return -1;
}

void WinGame::SetWinWindow() {
    const int c = Keys::CharacterID.Get();
    levelID = Keys::SelectedLevel.Get();
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i]) characters[i]->SetActive(static_cast<int>(i) == c);
    if (auto* anim = GetComponent<Animator>()) anim->SetBool("COME", true);
    CarUnlockConditionSetUp(AlreadyAvailable(Keys::AvailableID(levelID).Get()));
}

void WinGame::CarUnlockConditionSetUp(bool available) {
    const int picture = AnnouncedPicture(levelID);
    if (!available && picture >= 0) {
        SelectUnlockedCar(picture);
    } else if (carUnlockAnimGRP) {
        carUnlockAnimGRP->SetActive(false);
    }
}

void WinGame::SelectUnlockedCar(int carID) {
    // An index outside carList keeps the old picture, but the flag is still stored and the
    // announcement still runs.
    if (unlockedCar && carID >= 0 && carID < static_cast<int>(carList.size()))
        unlockedCar->SetSprite(Sprites::Get(carList[static_cast<size_t>(carID)]));
    Keys::AvailableID(levelID).Set(1);
    StartRoutine(ShowNewAvailableCar());
}

Routine WinGame::ShowNewAvailableCar() {
    co_await WaitSeconds(2.f);
    if (carUnlockAnimGRP) carUnlockAnimGRP->SetActive(true);
}

}  // namespace game
