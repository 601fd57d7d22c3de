#pragma once
// What the garage, roster, upgrade and theme screens ask of the main menu hub. The menu
// scene's builder fills the calls in with the hub's own components; a call left empty is
// skipped, so a screen also works on its own (in tests, or in a scene without the hub).

#include <functional>

namespace game {

struct MenuHubLink {
    /// Gathers the race-start report of the chosen items (the hub's TDinfo).
    std::function<void()> logChosenItems;
    /// Hides every menu screen at once (the hub's HideAllScreenInstant).
    std::function<void()> hideAllScreensInstant;
    /// True while the hub's level selection is open (its levelSelectionOn).
    std::function<bool()> levelSelectionOn;
    /// A level was chosen in the level list: the hub moves on to the car panel.
    std::function<void()> levelSelected;

    void LogChosenItems() const {
        if (logChosenItems) logChosenItems();
    }
    void HideAllScreensInstant() const {
        if (hideAllScreensInstant) hideAllScreensInstant();
    }
    bool LevelSelectionOn() const { return levelSelectionOn && levelSelectionOn(); }
    void LevelSelected() const {
        if (levelSelected) levelSelected();
    }
};

}  // namespace game
