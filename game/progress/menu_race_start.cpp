/*
 * Prepares and launches a race from the menu: one function closes running theme trials through the
 * shop, the other finds the loading overlay and starts it. Without a shop, no trial is ended.
 */
#include "game/progress/menu_race_start.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/progress/keys.h"
#include "game/progress/rcg_shop.h"
#include "game/shell/persistent.h"

namespace game {

using namespace engine;

void EndThemeTrials() {
    RCGShop* shop = RCGShop::instance;
    if (!shop) return;
    // The default -1 matches no index; with 0, an unset key would pass for a trial of item 0.
    for (int i = 0; i < static_cast<int>(shop->shopItems.size()); ++i)
        if (Keys::TryingLevel(i).Get(-1) == i) shop->TrialOver(i);
}

void LoadRaceFromMenu() {
    Persistent* loader = Persistent::instance;
    if (!loader)
        if (SceneObject* o = SceneObject::FindWithTag("LoadingCanvas"))
            loader = o->GetComponent<Persistent>();
    if (!loader) {
        Log::Warning(Str("Race start: no loading overlay; ",
                         LevelSceneName(Keys::SelectedLevel.Get()), " is not loaded"));
        return;
    }
    loader->gameObject().SetActive(true);
    loader->Load();
}

}  // namespace game
