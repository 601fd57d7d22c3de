/*
 * Plays a controller's states on a scene object. On each frame Advance moves the state's clock,
 * takes at most one transition and then has Sample evaluate the current clip and write its curves
 * to the objects they name. A state is always entered through Enter, which sets state and clock
 * together and drops the targets cached for the previous clip. Parameters sit in one map as floats
 * whatever their type; setters check the type, getters and conditions do not. A negative state
 * index means there is nothing to play.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/animation_target.h"

namespace engine {
namespace {

// The callers' predicates also read the current value into a local, which is filled once a target
// is returned. Component order decides when several would accept.
template <class F>
AnimationTarget* FirstTarget(SceneObject& o, F&& accepts) {
    for (const auto& c : o.components()) {
        auto* t = dynamic_cast<AnimationTarget*>(c.get());
        if (t && accepts(*t)) return t;
    }
    return nullptr;
}

// Reads the whole colour, replaces one channel and writes it back, so separate curves for r, g, b
// and a add up rather than erase each other. Without a coloured component nothing happens.
void WriteColor(SceneObject& o, int channel, float v) {
    Color c;
    AnimationTarget* t = FirstTarget(o, [&](AnimationTarget& a) { return a.GetAnimatedColor(c); });
    if (!t) return;
    float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
    *ch[channel] = v;
    t->SetAnimatedColor(c);
}

void Write(SceneObject& o, AnimProperty p, float v) {
    Transform& tr = o.transform();
    switch (p) {
        case AnimProperty::PositionX:
        case AnimProperty::PositionY: {
            Vec2 pos;
            AnimationTarget* t =
                FirstTarget(o, [&](AnimationTarget& a) { return a.GetAnimatedPosition(pos); });
            // No component answers for the position, so the Transform's local position is keyed,
            // keeping the other axis and z.
            if (!t) pos = tr.localPosition().xy();
            (p == AnimProperty::PositionX ? pos.x : pos.y) = v;
            if (t) {
                t->SetAnimatedPosition(pos);
            } else {
                Vec3 l = tr.localPosition();
                tr.SetLocalPosition({pos.x, pos.y, l.z});
            }
            break;
        }
        case AnimProperty::Rotation:
            tr.SetLocalRotation(v);
            break;
        case AnimProperty::ScaleX: {
            Vec3 s = tr.localScale();
            tr.SetLocalScale({v, s.y, s.z});
            break;
        }
        case AnimProperty::ScaleY: {
            Vec3 s = tr.localScale();
            tr.SetLocalScale({s.x, v, s.z});
            break;
        }
        case AnimProperty::ColorR:
            WriteColor(o, 0, v);
            break;
        case AnimProperty::ColorG:
            WriteColor(o, 1, v);
            break;
        case AnimProperty::ColorB:
            WriteColor(o, 2, v);
            break;
        case AnimProperty::ColorA:
            WriteColor(o, 3, v);
            break;
        case AnimProperty::Alpha: {
            float a;
            if (AnimationTarget* t =
                    FirstTarget(o, [&](AnimationTarget& x) { return x.GetAnimatedAlpha(a); }))
                t->SetAnimatedAlpha(v);
            else
                WriteColor(o, 3, v);
            break;
        }
        case AnimProperty::Active:
            // Skips the call when the activity already matches, since sampling repeats this every
            // frame.
            if (o.activeSelf() != (v >= 0.5f)) o.SetActive(v >= 0.5f);
            break;
        case AnimProperty::Value: {
            float old;
            if (AnimationTarget* t =
                    FirstTarget(o, [&](AnimationTarget& x) { return x.GetAnimatedValue(old); }))
                t->SetAnimatedValue(v);
            break;
        }
    }
}

float StateLength(const AnimatorState& s) {
    float l = s.clip ? s.clip->length() : 0.f;
    return l > 0 ? l : 1.f;  // an empty state lasts a second, as exit times expect
}

}  // namespace

// Chooses the source as Write does for positions, so the result is in the same coordinates that
// clips key.
Vec2 Animator::ReadPosition(SceneObject& o) {
    Vec2 pos;
    if (FirstTarget(o, [&](AnimationTarget& a) { return a.GetAnimatedPosition(pos); })) return pos;
    return o.transform().localPosition().xy();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    warned_.clear();
    if (controller_)
        for (const auto& p : controller_->parameters) params_[p.name] = {p.type, p.defaultValue};
    // A null controller gives state -1, which makes Advance and Sample return early.
    Enter(controller_ ? controller_->DefaultStateIndex() : -1, 0);
    // An inactive animator gets its first pose from OnEnabled instead.
    if (isActiveAndEnabled()) Sample();
}

// Used by the setters: a wrong type counts as not found, so SetBool on a float parameter changes
// nothing. The warning appears once per name until SetController clears the list.
Animator::Param* Animator::Find(const std::string& name, AnimatorParamType type) {
    auto it = params_.find(name);
    if (it != params_.end() && it->second.type == type) return &it->second;
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        Log::Warning(
            Str("Animator on '", gameObject().name, "': no parameter '", name, "' of that type"));
    }
    return nullptr;
}

const Animator::Param* Animator::Find(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

bool Animator::HasParameter(const std::string& name) const { return Find(name) != nullptr; }

void Animator::SetBool(const std::string& name, bool value) {
    if (Param* p = Find(name, AnimatorParamType::Bool)) p->value = value ? 1.f : 0.f;
}
bool Animator::GetBool(const std::string& name) const {
    const Param* p = Find(name);
    return p && p->value != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Param* p = Find(name, AnimatorParamType::Float)) p->value = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Param* p = Find(name);
    return p ? p->value : 0.f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Param* p = Find(name, AnimatorParamType::Int)) p->value = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    const Param* p = Find(name);
    return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetTrigger(const std::string& name) {
    if (Param* p = Find(name, AnimatorParamType::Trigger)) p->value = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Param* p = Find(name, AnimatorParamType::Trigger)) p->value = 0;
}

std::string Animator::CurrentStateName() const {
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states.size()))
        return {};
    return controller_->states[state_].name;
}

// Not wrapped for loops: 3 s into a 2 s clip gives 1.5.
float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    return time_ / StateLength(controller_->states[state_]);
}

void Animator::Play(const std::string& state, float normalizedTime) {
    if (!controller_) return;
    int i = controller_->StateIndex(state);
    if (i < 0) {
        Log::Warning(Str("Animator on '", gameObject().name, "': no state '", state, "'"));
        return;
    }
    // A normalized time of 0.5 on a 2 s clip starts at 1 s. Sampling at once shows the pose
    // without waiting for the next frame.
    Enter(i, normalizedTime * StateLength(controller_->states[i]));
    Sample();
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Param* p = Find(c.parameter);
    // An unknown parameter fails every mode, IfNot and NotEqual included.
    if (!p) return false;
    switch (c.mode) {
        case ConditionMode::If:
            return p->value != 0;
        case ConditionMode::IfNot:
            return p->value == 0;
        case ConditionMode::Greater:
            return p->value > c.threshold;
        case ConditionMode::Less:
            return p->value < c.threshold;
        case ConditionMode::Equals:
            return p->value == c.threshold;
        case ConditionMode::NotEqual:
            return p->value != c.threshold;
    }
    return false;
}

void Animator::Enter(int state, float time) {
    state_ = state;
    time_ = time;
    // Cached targets are indexed by curve, and a new clip with as many curves would pass Target's
    // size check with the wrong objects.
    targets_.clear();
}

SceneObject* Animator::Target(size_t curve) {
    const AnimationClip& clip = *controller_->states[state_].clip;
    if (targets_.size() != clip.curves.size()) targets_.assign(clip.curves.size(), nullptr);
    // An empty entry is looked up again on each sample, so a child added later can still be found.
    if (SceneObject* o = targets_[curve].get()) return o;
    const std::string& path = clip.curves[curve].path;
    SceneObject* o = &gameObject();
    if (!path.empty()) {
        Transform* t = transform().Find(path);
        o = t ? &t->gameObject() : nullptr;
    }
    targets_[curve] = o;
    return o;
}

void Animator::Sample() {
    if (!controller_ || state_ < 0) return;
    const AnimatorState& s = controller_->states[state_];
    if (!s.clip) return;
    float len = s.clip->length();
    float t = time_;
    // The offset is a fraction of the clip and shifts only the sampled time, not time_, so exit
    // times ignore it. At 1.8 s in a looping 2 s clip, an offset of 0.25 gives 2.3 s, wrapped to
    // 0.3 s; without looping it is held at 2 s.
    if (!s.cycleOffsetParameter.empty())
        if (const Param* p = Find(s.cycleOffsetParameter)) t += p->value * len;
    if (len > 0) t = s.clip->loop ? std::fmod(t, len) : std::min(t, len);
    for (size_t i = 0; i < s.clip->curves.size(); ++i)
        if (SceneObject* o = Target(i))
            Write(*o, s.clip->curves[i].property, s.clip->curves[i].Evaluate(t));
}

void Animator::Advance(float seconds) {
    if (!controller_ || state_ < 0) return;
    // At speed 0 the clock stands still, but transitions are still checked.
    time_ += seconds * speed * controller_->states[state_].speed;
    const std::string& current = controller_->states[state_].name;
    // List order is priority: the first transition that passes all the tests wins.
    for (const AnimatorTransition& tr : controller_->transitions) {
        if (tr.from != current && tr.from != "*") continue;
        if (tr.from == "*" && tr.to == current) continue;  // any-state does not re-enter itself
        // The clock is not wrapped, so in forward play an exit time stays reached: 0.75 on a 2 s
        // clip opens at 1.5 s, and the conditions may be met on any later frame.
        if (tr.hasExitTime && normalizedTime() < tr.exitTime) continue;
        if (!tr.hasExitTime && tr.conditions.empty()) continue;
        // An empty condition list passes, so an exit time alone can cause the move.
        bool ok = std::all_of(tr.conditions.begin(), tr.conditions.end(),
                              [&](const AnimatorCondition& c) { return Holds(c); });
        if (!ok) continue;
        int next = controller_->StateIndex(tr.to);
        if (next < 0) continue;
        // Triggers are used up only by a transition that is taken, so one set early stays set
        // until then or until ResetTrigger. Other parameter types keep their values.
        for (const AnimatorCondition& c : tr.conditions)
            if (auto it = params_.find(c.parameter);
                it != params_.end() && it->second.type == AnimatorParamType::Trigger)
                it->second.value = 0;
        Enter(next, 0);
        break;
    }
    Sample();
}

void Animator::OnEnabled() {
    if (!controller_) return;
    // Restarts from the default state but leaves the parameters as they were.
    Enter(controller_->DefaultStateIndex(), 0);
    Sample();
}

void Animator::OnFrame() { Advance(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

}  // namespace engine
