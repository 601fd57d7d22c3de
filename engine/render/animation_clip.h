#pragma once
// An animation clip: keyframed curves over time, each driving one property of the
// animator's object or of a descendant named by path ("" = the object itself,
// "Panel/Title" = a grandchild).
//
// Properties: position x / y (the local position, or a UI object's anchored position),
// rotation (local, degrees), scale x / y, colour r / g / b / a of the object's coloured
// component (sprite renderer, UI image or text), alpha (an opacity group if the object has
// one, else the colour's alpha), activity (on when the value is >= 0.5; never blended) and
// value (the animated number of the object's first component that has one).
// Values between keys are blended linearly, or with smoothstep easing, per curve.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class AnimProperty {
    PositionX,
    PositionY,
    Rotation,
    ScaleX,
    ScaleY,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Alpha,
    Active,
    Value
};

enum class AnimInterpolation { Linear, Smooth, Step };

struct Keyframe {
    float time = 0;  ///< seconds
    float value = 0;
};

struct AnimationCurve {
    std::string path;
    AnimProperty property = AnimProperty::PositionX;
    AnimInterpolation interpolation = AnimInterpolation::Linear;
    std::vector<Keyframe> keys;  ///< sorted by time

    /// The value at `t` seconds (held before the first and after the last key).
    float Evaluate(float t) const;
};

class AnimationClip {
  public:
    explicit AnimationClip(std::string name = "clip", bool loop = false)
        : name(std::move(name)), loop(loop) {}

    std::string name;
    /// A looping clip starts again after its length; else it holds its last frame.
    bool loop = false;
    std::vector<AnimationCurve> curves;

    /// Seconds: the last key's time, unless set longer with SetLength.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    /// Adds a key (kept in time order); the curve is created on first use.
    AnimationClip& Key(const std::string& path, AnimProperty property, float time, float value,
                       AnimInterpolation interpolation = AnimInterpolation::Linear);
    AnimationClip& KeyPosition(const std::string& path, float time, Vec2 p,
                               AnimInterpolation i = AnimInterpolation::Linear);
    AnimationClip& KeyScale(const std::string& path, float time, Vec2 s,
                            AnimInterpolation i = AnimInterpolation::Linear);
    AnimationClip& KeyRotation(const std::string& path, float time, float degrees,
                               AnimInterpolation i = AnimInterpolation::Linear);
    AnimationClip& KeyColor(const std::string& path, float time, Color c,
                            AnimInterpolation i = AnimInterpolation::Linear);
    AnimationClip& KeyAlpha(const std::string& path, float time, float alpha,
                            AnimInterpolation i = AnimInterpolation::Linear);
    AnimationClip& KeyActive(const std::string& path, float time, bool active);
    AnimationClip& KeyValue(const std::string& path, float time, float value,
                            AnimInterpolation i = AnimInterpolation::Linear);

  private:
    float length_ = 0;
};

}  // namespace engine
