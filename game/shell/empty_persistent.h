#pragma once
// A bare loading overlay for a scene that has no menu (the developer's demo scene): 30 s
// after it is created it loads the race of the stored "SelectedLevel" behind itself. A
// reduced Persistent: it lives with its scene, keeps no pre-loads and leaves the time scale
// and the pause menu's flag alone.

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class OpacityGroup;
}  // namespace engine

namespace game {

class EmptyPersistent : public engine::Component {
  public:
    static inline engine::Ref<EmptyPersistent> instance;
    static inline bool justLoadedGame = false;
    /// Seconds from creation to the load of the race.
    static constexpr float kWaitSeconds = 30;

    /// The overlay's own opacity group (taken when created): 1 shows it, 0 hides it.
    engine::Ref<engine::OpacityGroup> loading;
    bool checkCanvasSize = false;
    /// The overlay's progress bar (a filled image).
    engine::Ref<engine::Image> progress;

    /// Shows the overlay and loads the race, after the same 30 s wait (a load already
    /// waiting is replaced).
    void Load();
    /// Shows the overlay and reloads the race, a second after the call.
    void Retry();
    /// Half a second later the overlay stops drawing.
    engine::Routine Unload();
    /// Hides the overlay at once.
    void ResetLoading();

    void OnCreated() override;
    void OnDestroyed() override;

  private:
    engine::Routine LoadAfterWait(std::string levelName, float wait);
    engine::Routine ReloadScene(std::string levelName);
    void SetShown(bool shown);
    void SetProgress(float p);
};

}  // namespace game
