/*
 * Builds the three-state controller that slides a panel in and out, and puts it on the panel's
 * Animator. Controller() makes the clips from two positions, in and in plus offset; Add() supplies
 * the panel's present position as the in one.
 */
#include "engine/render/come_animator.h"

#include "engine/core/scene_object.h"

namespace engine {

std::shared_ptr<AnimatorController> ComeAnimator::Controller(Vec2 in, const ComeOptions& o) {
    const Vec2 out = in + o.offset;
    const auto ease = AnimInterpolation::Smooth;
    auto hidden = std::make_shared<AnimationClip>("Hidden");
    hidden->KeyPosition("", 0, out);
    auto come = std::make_shared<AnimationClip>("Come");
    come->KeyPosition("", 0, out, ease).KeyPosition("", o.seconds, in, ease);
    auto go = std::make_shared<AnimationClip>("Go");
    go->KeyPosition("", 0, in, ease).KeyPosition("", o.seconds, out, ease);
    if (o.fade) {
        hidden->KeyAlpha("", 0, 0);
        come->KeyAlpha("", 0, 0).KeyAlpha("", o.seconds, 1);
        go->KeyAlpha("", 0, 1).KeyAlpha("", o.seconds, 0);
    }
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter(kParameter, AnimatorParamType::Bool);
    // Must be added first: defaultState stays empty, so the first state is the starting one.
    c->AddState("Hidden", hidden);
    c->AddState("Come", come);
    c->AddState("Go", go);
    c->AddTransition("Hidden", "Come").When(kParameter, ConditionMode::If);
    c->AddTransition("Come", "Go").When(kParameter, ConditionMode::IfNot);
    c->AddTransition("Go", "Come").When(kParameter, ConditionMode::If);
    return c;
}

Animator* ComeAnimator::Add(SceneObject& panel, const ComeOptions& o) {
    Animator* a = panel.GetComponent<Animator>();
    if (!a) a = panel.AddComponent<Animator>();
    a->useUnscaledTime = o.unscaledTime;
    // Call Add while the panel stands at its in position, and set "COME" afterwards, since
    // SetController resets parameters to their defaults.
    a->SetController(Controller(Animator::ReadPosition(panel), o));
    return a;
}

}  // namespace engine
