#pragma once
// Plays an AnimatorController on its object: keeps the parameter values, follows the
// transitions and writes the current state's clip into the object and its children.
//
// The animator updates in its own OnFrame (on scaled frame time, or unscaled with
// `useUnscaledTime`, which panels that move while the game is paused need). A parameter
// set by a component whose OnFrame runs later takes effect on the next frame. Setting a
// parameter the controller does not have logs once and does nothing.
//
// When the animator is enabled again (or its object activated) it restarts in the default
// state but keeps its parameter values, so "show the panel, set COME" and "set COME, show
// the panel" both slide the panel in.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/animator_controller.h"

namespace engine {

class Animator : public Component {
  public:
    /// Sets the controller and restarts in its default state with default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    float speed = 1;
    bool useUnscaledTime = false;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    /// Jumps to a state now (normalised time 0..1 into it).
    void Play(const std::string& state, float normalizedTime = 0);
    /// Name of the current state; empty without a controller.
    std::string CurrentStateName() const;
    bool IsInState(const std::string& state) const { return CurrentStateName() == state; }
    /// Seconds of the current state's clip played so far, divided by its length.
    float normalizedTime() const;

    /// Advances by `seconds` and writes the pose (the frame loop calls it from OnFrame).
    void Advance(float seconds);

    void OnEnabled() override;
    void OnFrame() override;

    // --- helpers shared with the panel helper ---
    /// The animatable position of `object` (UI: anchored position; else local position).
    static Vec2 ReadPosition(SceneObject& object);

  private:
    struct Param {
        AnimatorParamType type;
        float value;
    };
    Param* Find(const std::string& name, AnimatorParamType type);
    const Param* Find(const std::string& name) const;
    bool Holds(const AnimatorCondition& c) const;
    void Enter(int state, float time);
    void Sample();
    SceneObject* Target(size_t curve);

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, Param> params_;
    int state_ = -1;
    float time_ = 0;                         ///< seconds into the state
    std::vector<Ref<SceneObject>> targets_;  ///< per curve of the current clip
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
