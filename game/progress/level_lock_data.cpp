/*
 * Draws one level button's stored stars and records its level as open and selected. Both methods
 * read levelNo but need different meanings of it: ShowStars the position in the theme, UnlockLevel
 * the global level.
 */
#include "game/progress/level_lock_data.h"

#include <string>

#include "engine/core/log.h"
#include "game/progress/keys.h"

namespace game {

using namespace engine;

void LevelLockData::ShowStars(int themeId) {
    const int n = Keys::StarCount(themeId, levelNo).Get();
    if (!bestScoreObject) return;
    Transform* stars[3] = {};
    for (int i = 0; i < 3; ++i)
        stars[i] = bestScoreObject->transform().Find("VerticalLayoutGRPLevel/LevelStarFillGRP/" +
                                                     std::to_string(i + 1));
    Transform* group = bestScoreObject->transform().Find("VerticalLayoutGRPLevel/LevelStarFillGRP");
    // Checked before anything is switched, so a bad count leaves the display untouched. With n =
    // 2, stars 1 and 2 show and 3 is hidden.
    if (n < 0 || n > 3) {
        Log::Warning(Str("Level list: \"", Keys::StarCount(themeId, levelNo).name, "\" holds ", n,
                         "; stars left as they are"));
        return;
    }
    if (group) group->gameObject().SetActive(n > 0);
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->gameObject().SetActive(i < n);
}

void LevelLockData::UnlockLevel() {
    Keys::SelectedLevelUnlock(levelNo, Keys::SelectedTheme.Get()).Set(1);
    Keys::SelectedLevel.Set(levelNo);
}

}  // namespace game
