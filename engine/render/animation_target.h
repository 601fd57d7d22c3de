#pragma once
// What an Animator can key besides the Transform: a component that shows a colour
// (sprites, UI graphics), an opacity (UI opacity groups), a layout position (UI rect
// transforms, whose clips key the anchored position rather than the raw local position)
// or a number of its own (a component whose one animated value drives what it does).
// Components opt in by also deriving from this interface and answering true.

#include "engine/core/math.h"

namespace engine {

class AnimationTarget {
  public:
    virtual ~AnimationTarget() = default;
    virtual bool GetAnimatedPosition(Vec2& /*out*/) const { return false; }
    virtual bool SetAnimatedPosition(Vec2 /*p*/) { return false; }
    virtual bool GetAnimatedColor(Color& /*out*/) const { return false; }
    virtual bool SetAnimatedColor(const Color& /*c*/) { return false; }
    virtual bool GetAnimatedAlpha(float& /*out*/) const { return false; }
    virtual bool SetAnimatedAlpha(float /*a*/) { return false; }
    virtual bool GetAnimatedValue(float& /*out*/) const { return false; }
    virtual bool SetAnimatedValue(float /*v*/) { return false; }
};

}  // namespace engine
