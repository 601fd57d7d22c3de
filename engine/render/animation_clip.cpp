/*
 * Builds keyframed curves and reads values back from them. The property helpers all go through
 * Key, which finds or creates the curve for a path and property and inserts the key in time order.
 * Evaluate relies on that order for its end checks and its binary search, so code that fills the
 * public key lists directly must keep them sorted.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t; the checks above ensure that it exists and has a key
    // before it. Where inner keys share a time, the last of them wins at that time, which makes a
    // jump.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    // With keys 10 at 1 s and 20 at 3 s, t = 1.5 gives u = 0.25: linear yields 12.5, while smooth
    // eases u to about 0.156 and yields about 11.56.
    float u = span > 0 ? (t - lo->time) / span : 1.f;
    switch (interpolation) {
        case AnimInterpolation::Step:
            return lo->value;
        case AnimInterpolation::Smooth:
            u = u * u * (3 - 2 * u);
            break;
        case AnimInterpolation::Linear:
            break;
    }
    return lo->value + (hi->value - lo->value) * u;
}

// SetLength can only lengthen the clip: with a last key at 2 s, SetLength(1) still gives 2.
float AnimationClip::length() const {
    float l = length_;
    for (const auto& c : curves)
        if (!c.keys.empty()) l = std::max(l, c.keys.back().time);
    return l;
}

// The interpolation argument counts only when this call creates the curve; later keys follow the
// curve's own setting.
AnimationClip& AnimationClip::Key(const std::string& path, AnimProperty property, float time,
                                  float value, AnimInterpolation interpolation) {
    auto it = std::find_if(curves.begin(), curves.end(), [&](const AnimationCurve& c) {
        return c.path == path && c.property == property;
    });
    if (it == curves.end()) {
        curves.push_back({path, property, interpolation, {}});
        // push_back may have moved the curves, so the old iterator cannot be used.
        it = curves.end() - 1;
    }
    if (property == AnimProperty::Active) it->interpolation = AnimInterpolation::Step;
    // Inserting after keys of equal time keeps them in call order.
    auto pos = std::upper_bound(it->keys.begin(), it->keys.end(), time,
                                [](float v, const Keyframe& k) { return v < k.time; });
    it->keys.insert(pos, {time, value});
    return *this;
}

AnimationClip& AnimationClip::KeyPosition(const std::string& path, float time, Vec2 p,
                                          AnimInterpolation i) {
    Key(path, AnimProperty::PositionX, time, p.x, i);
    return Key(path, AnimProperty::PositionY, time, p.y, i);
}

AnimationClip& AnimationClip::KeyScale(const std::string& path, float time, Vec2 s,
                                       AnimInterpolation i) {
    Key(path, AnimProperty::ScaleX, time, s.x, i);
    return Key(path, AnimProperty::ScaleY, time, s.y, i);
}

AnimationClip& AnimationClip::KeyRotation(const std::string& path, float time, float degrees,
                                          AnimInterpolation i) {
    return Key(path, AnimProperty::Rotation, time, degrees, i);
}

AnimationClip& AnimationClip::KeyColor(const std::string& path, float time, Color c,
                                       AnimInterpolation i) {
    Key(path, AnimProperty::ColorR, time, c.r, i);
    Key(path, AnimProperty::ColorG, time, c.g, i);
    Key(path, AnimProperty::ColorB, time, c.b, i);
    return Key(path, AnimProperty::ColorA, time, c.a, i);
}

AnimationClip& AnimationClip::KeyAlpha(const std::string& path, float time, float alpha,
                                       AnimInterpolation i) {
    return Key(path, AnimProperty::Alpha, time, alpha, i);
}

AnimationClip& AnimationClip::KeyActive(const std::string& path, float time, bool active) {
    return Key(path, AnimProperty::Active, time, active ? 1.f : 0.f, AnimInterpolation::Step);
}

AnimationClip& AnimationClip::KeyValue(const std::string& path, float time, float value,
                                       AnimInterpolation i) {
    return Key(path, AnimProperty::Value, time, value, i);
}

}  // namespace engine
