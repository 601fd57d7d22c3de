#pragma once
// The state machine an Animator runs: named parameters, states that play clips, and
// transitions between them.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("COME", AnimatorParamType::Bool);
//   c->AddState("Hidden", hiddenClip);              // the first state is the default
//   c->AddState("Come", comeClip);
//   c->AddTransition("Hidden", "Come").When("COME", ConditionMode::If);
//   c->AddTransition("Come", "Hidden").When("COME", ConditionMode::IfNot);
//   c->AddTransition("*", "Pop").When("Notification", ConditionMode::If);  // from any state
//   c->AddTransition("Pop", "Idle").AfterExitTime(1.f);                    // when the clip ends
//
// A transition fires when all its conditions hold (and, with an exit time, once the
// state's normalised time reached it); a trigger it tests is then consumed. Transitions
// are instant: the next state's clip starts at its first frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/animation_clip.h"

namespace engine {

enum class AnimatorParamType { Bool, Trigger, Float, Int };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParamType type = AnimatorParamType::Bool;
    float defaultValue = 0;
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  ///< "*": any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  ///< normalised time of the source state

    AnimatorTransition& When(std::string parameter, ConditionMode mode, float threshold = 0) {
        conditions.push_back({std::move(parameter), mode, threshold});
        return *this;
    }
    AnimatorTransition& AfterExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  ///< may be null: an empty state of 1 s
    float speed = 1;
    /// A float parameter: the clip plays that fraction of its length ahead (a looping clip
    /// wraps), so copies of one animation can run out of step. Empty: none.
    std::string cycleOffsetParameter;
};

class AnimatorController {
  public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    /// Empty: the first state.
    std::string defaultState;

    AnimatorController& AddParameter(std::string name, AnimatorParamType type,
                                     float defaultValue = 0) {
        parameters.push_back({std::move(name), type, defaultValue});
        return *this;
    }
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                            float speed = 1) {
        states.push_back({std::move(name), std::move(clip), speed, {}});
        return states.back();
    }
    AnimatorTransition& AddTransition(std::string from, std::string to) {
        transitions.push_back({std::move(from), std::move(to), {}, false, 1});
        return transitions.back();
    }
    /// Index of a state; -1 when missing.
    int StateIndex(const std::string& name) const {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        return -1;
    }
    int DefaultStateIndex() const {
        if (states.empty()) return -1;
        int i = defaultState.empty() ? 0 : StateIndex(defaultState);
        return i < 0 ? 0 : i;
    }
};

}  // namespace engine
