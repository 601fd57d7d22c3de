#pragma once
// A component: behaviour attached to a SceneObject, called by the frame loop.
//
// Lifecycle (see World for the frame order):
//   OnCreated   once, when the object is first active in the hierarchy (at once for a
//               component added at run time; after the builder returns for scene loads and
//               Instantiate, so fields set by the builder are in place)
//   OnEnabled / OnDisabled   each time the component becomes active-and-enabled / stops being
//   OnStarted   once, before its first physics step or frame
//   OnFrame, OnAfterFrame, OnPhysicsStep   while active-and-enabled (after OnStarted)
//   OnTriggerEnter/Exit, OnCollisionEnter/Exit   contacts of colliders on the object
//   OnAppPause, OnAppFocus, OnAppQuit   application notifications
//   OnDestroyed once, when the object or component is destroyed (if OnCreated ran)

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    bool enabled() const { return enabled_; }
    /// Enables or disables this component (OnEnabled / OnDisabled follow).
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // --- routines -------------------------------------------------------------------
    /// Runs `routine` until its first wait, then resumes it once per frame when its wait is
    /// over. Refused (with a log line) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // --- calls delayed by method name (game time) ------------------------------------------
    void Invoke(const std::string& method, float delay, std::function<void()> call);
    void InvokeRepeating(const std::string& method, float delay, float interval,
                         std::function<void()> call);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    // --- callbacks ---------------------------------------------------------------------
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnStarted() {}
    // The frame loop walks, for each of these three, only components whose class overrides
    // it: the base versions take the component off that walk when first called.
    virtual void OnFrame();
    virtual void OnAfterFrame();
    virtual void OnPhysicsStep();
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}
    virtual void OnDestroyed() {}

    /// Engine-internal state, read by the frame loop.
    struct LifeState {
        bool created = false;    ///< OnCreated ran
        bool on = false;         ///< OnEnabled delivered without a matching OnDisabled
        bool started = false;    ///< OnStarted ran
        bool destroyed = false;  ///< removed by the flush
        bool going = false;      ///< Destroy was called; look-ups skip it from then on
    };
    const LifeState& life() const { return life_; }

  private:
    friend class SceneObject;
    friend class World;
    enum : uint8_t { kNoFrame = 1, kNoAfterFrame = 2, kNoPhysicsStep = 4 };
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    uint8_t notOverridden_ = 0;  ///< kNo... bits: callbacks the class leaves to the base
    size_t slot_ = SIZE_MAX;     ///< index in World's component list (Transforms: none)
    uint64_t seq_ = 0;           ///< creation order (the per-callback walks' order)
    /// Index in each per-callback list while listed there (SIZE_MAX: not listed), and in
    /// the list of those waiting to join them.
    size_t listSlot_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
    size_t pendingSlot_ = SIZE_MAX;
    LifeState life_;
};

}  // namespace engine

#include "engine/core/scene_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}
}  // namespace engine
