/*
 * Switches between the theme and car groups and lets one upgrade group open at a time, guarded by
 * `carUpdateOn`; unset groups are skipped.
 */
#include "game/progress/theme_selection.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void ThemeSelection::SelectHillTheme() {
    SetShown(themeGRP, false);
    SetShown(carGRP, true);
}

// Leads to the same car group as the hill theme.
void ThemeSelection::SelectCityTheme() {
    if (cityActive) SelectHillTheme();
}

void ThemeSelection::BacktoThemefromCar() {
    SetShown(carGRP, false);
    SetShown(themeGRP, true);
}

void ThemeSelection::GroupOn(const engine::Ref<engine::SceneObject>& group) {
    // A second group is ignored until the open one closes.
    if (carUpdateOn) return;
    SetShown(group, true);
    carUpdateOn = true;
}

void ThemeSelection::GroupOff(const engine::Ref<engine::SceneObject>& group) {
    if (!carUpdateOn) return;
    SetShown(group, false);
    carUpdateOn = false;
}

}  // namespace game
