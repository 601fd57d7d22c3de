#pragma once
// The frame-rate corner: frames per second and the mean and longest frame time of the last
// half second, shown while "ShowFps" is 1 or the game was started with --show-fps. Lives
// with the display settings for the whole run; stores what it measured in "DeviceFPS".

#include "engine/core/component.h"

namespace engine {
class Text;
class SceneObject;
}  // namespace engine

namespace game {

class FPS : public engine::Component {
  public:
    /// --show-fps: shown for this run whatever is stored.
    static inline bool forceShow = false;
    /// Scene: the corner (shown and hidden) and its text.
    engine::Ref<engine::SceneObject> corner;
    engine::Ref<engine::Text> text;
    /// Seconds of frames each reading covers.
    float updateInterval = 0.5f;

    static bool Shown();
    /// "60 FPS  16.7 ms (max 18.0)".
    static std::string Reading(float framesPerSecond, float meanMs, float maxMs);

    void OnFrame() override;

  private:
    float elapsed_ = 0, longest_ = 0;
    int frames_ = 0;
};

}  // namespace game
