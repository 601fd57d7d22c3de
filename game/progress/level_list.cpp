/*
 * Turns a theme choice into numbered, starred and padlocked buttons, and a button press into a
 * stored level. SetCurrentLevelList must run before SelectCurrentLevel, because it gives the
 * buttons the global level numbers under which unlocks are stored. A press that is accepted goes
 * through the button's UnlockLevel, then the character display, then the hub link.
 */
#include "game/progress/level_list.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "game/progress/character_select.h"
#include "game/progress/keys.h"
#include "game/progress/level_lock_data.h"
#include "game/progress/stored_index.h"

namespace game {

using namespace engine;

void LevelList::SetCurrentLevelList(int themeID) {
    if (!InTable(themeID, kThemeCount)) {
        Log::Warning(Str("Level list: theme ", themeID, " does not exist; showing theme 0"));
        themeID = 0;
    }
    // ShowStars needs the position within the theme, so it runs before the offset is added. Button
    // 4 of theme 1 reads "1_4_StarCount" here and becomes level 10 below.
    for (size_t i = 0; i < totalLevelList.size(); ++i) {
        if (!totalLevelList[i]) continue;
        totalLevelList[i]->levelNo = static_cast<int>(i);
        totalLevelList[i]->ShowStars(themeID);
    }
    defaultNum = kLevelsPerTheme * themeID;
    for (auto& button : totalLevelList)
        if (button) button->levelNo += defaultNum;

    // Unlock keys take the theme from the stored selection, not from themeID, so the caller has to
    // store the theme first.
    const int theme = Keys::SelectedTheme.Get();
    Keys::SelectedLevelUnlock(defaultNum, theme).Set(1);  // a theme's first level is open
    Keys::SelectedLevel.Set(defaultNum);
    for (auto& button : totalLevelList) {
        if (!button) continue;
        const bool open = Keys::SelectedLevelUnlock(button->levelNo, theme).Get() != 0;
        if (button->lockObject) button->lockObject->SetActive(!open);
        if (button->bestScoreObject) button->bestScoreObject->SetActive(open);
    }
}

void LevelList::SelectCurrentLevel(int levelNum) {
    if (!InTable(levelNum, totalLevelList.size()) ||
        !totalLevelList[static_cast<size_t>(levelNum)]) {
        Log::Warning(Str("Level list: no level button ", levelNum));
        return;
    }
    LevelLockData& button = *totalLevelList[static_cast<size_t>(levelNum)];
    const bool open =
        Keys::SelectedLevelUnlock(button.levelNo, Keys::SelectedTheme.Get()).Get() == 1;
    if (!open && !Input::GetKey(Key::O)) {
        if (levelLockMessage) levelLockMessage->SetTrigger("COME");
        return;
    }
    button.UnlockLevel();
    if (characterSelect) characterSelect->CurrentCharacterGRPSet();
    characterSelection.LevelSelected();
    // Stores the position in the list, whereas UnlockLevel stored the global level.
    SetLevelNumber(levelNum);
}

void LevelList::SetLevelNumber(int levelNum) { Keys::LevelNumber.Set(levelNum); }

}  // namespace game
