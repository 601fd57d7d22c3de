#pragma once
// The win panel's new-car announcement (on its child "WinMenuGRP").

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace game {

class WinGame : public engine::Component {
  public:
    std::vector<engine::Ref<engine::SceneObject>> characters;  ///< one picture per character
    std::vector<std::string> carList;                          ///< car picture sprite names
    engine::Ref<engine::SceneObject> carUnlockAnimGRP;
    engine::Ref<engine::Image> unlockedCar;
    int levelID = 0;

    void SetWinWindow();
    void CarUnlockConditionSetUp(bool available);
    void SelectUnlockedCar(int carID);
    static bool AlreadyAvailable(int id) { return id == 1; }
    /// The car picture announced when `levelID` becomes the next level; -1 for none.
    static int AnnouncedPicture(int levelID);

  private:
    engine::Routine ShowNewAvailableCar();
};

}  // namespace game
