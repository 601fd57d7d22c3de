#pragma once
// Keeps a car's name tag just above its own car body, upright whatever the car does, and
// clear of the other cars' tags: where two tags would overlap, the later one moves up a
// row. Runs after every frame, once physics has moved the bodies.

#include <vector>

#include "engine/core/component.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class NameTagLayout : public engine::Component {
  public:
    engine::Ref<engine::Transform> body;  ///< the car body the tag belongs to (scene)
    engine::Ref<engine::Text> label;      ///< the tag's text, for its width (scene)
    float lift = 1.9f;                    ///< metres above the body's position
    float rowHeight = 0.6f;               ///< metres a tag moves up to clear another
    float unitsPerMetre = 100.f;          ///< the tag canvas's UI units per metre
    float padding = 0.3f;                 ///< metres kept between two tags side by side

    /// The tag's place this frame (world).
    engine::Vec2 placed() const { return placed_; }
    /// The tag's width in metres (its text plus padding).
    float Width() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnAfterFrame() override;

  private:
    static std::vector<NameTagLayout*>& Live();
    engine::Vec2 placed_{};
    long long placedFrame_ = -1;
};

}  // namespace game
