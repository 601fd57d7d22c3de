/*
 * Declares the panel handlers together with the scene references, colours and flags they work on.
 * The handlers keep their state in public fields, so other code can read it directly.
 */
#pragma once
// A general panel controller with tabs: game play, pause, crash, game over, out of fuel,
// settings and the four menu tabs.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Image;
}

namespace game {

class UIController : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> gamePlay, pause, crash, gameOver, outofFuel, settings,
        adventure, shop, character, car;
    // Set by MoveForward and MoveBackward, cleared by the matching Stop call. Starting one
    // direction does not clear the other, so both can be true.
    bool isMovingForward = false, isMovingBackward = false;
    // Put back to 0 whenever a movement starts, in either direction.
    float t = 0;
    bool enableSettings = false;
    engine::Color switchOn, switchOff;
    engine::Ref<engine::Image> settingsButton, setting, themeTab, shopTab, characterTab, carTab;
    // Paused sets pausedGame; Resume and Retry clear it.
    bool pausedGame = false, driverDown = false;
    engine::Ref<engine::SceneObject> playerCar;

    void MoveForward();
    void MoveBackward();
    void StopForward() { isMovingForward = false; }
    void StopBackward() { isMovingBackward = false; }
    void Crashed();
    void OutofFuel();
    void FuelFinished() { OutofFuel(); }
    void NextButton();
    void Retry();
    void Paused();
    void Resume();
    void Quit();
    void Themes();
    void Shop();
    void Character();
    void Car();
    void Settings();

  private:
    void ShowTab(const engine::Ref<engine::SceneObject>& panel,
                 const engine::Ref<engine::Image>& tab);
    // A routine because closing spans half a second, during which the panel stays active.
    engine::Routine CloseSettings();
};

}  // namespace game
