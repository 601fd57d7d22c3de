#pragma once
// What the set pieces that shatter share: on the contact that breaks it (BreaksOn), after
// kCrushDelay, the shatter effect shows and the piece's picture and colliders go; switched off
// (with its road piece) it is whole again. BottleCrush and StatueCrush differ in what breaks
// them and in what follows (OnCrushed).

#include <vector>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class Crushable : public engine::Component {
  public:
    /// Set on the scene object: the shatter effect, off while the piece is whole.
    engine::Ref<engine::SceneObject> crushFX;
    /// State: its own colliders and those of its children, taken when created.
    std::vector<engine::Ref<engine::Collider>> colliders;

    static constexpr float kCrushDelay = 0.1f;

    void OnCreated() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// True from the contact that breaks it until it is whole again.
    bool crushed() const { return crushed_; }

  protected:
    /// Whether a contact with `other` breaks it.
    virtual bool BreaksOn(engine::Collider& other) const = 0;
    /// After the piece has shattered.
    virtual void OnCrushed() {}

  private:
    engine::Routine Crush();
    bool crushed_ = false;  ///< breaks once: later contacts before the colliders go change nothing
};

}  // namespace game
