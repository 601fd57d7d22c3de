#pragma once
// The world: every live object and component, and the frame loop that calls them.
//
// One frame (RunFrame):
//   1. Input hooks (key edges, pointer events to the UI).
//   2. OnStarted for components that have not started yet.
//   3. Physics: scaled time accumulates; per fixed step (1/60 s, at most 5 per frame)
//      OnPhysicsStep on every active component, then the PhysicsStep hooks (the solver
//      step and the contacts it gathered).
//   4. OnFrame.
//   5. Routines and delayed calls that are due; delayed destroys that are due.
//   6. OnAfterFrame.
//   7. Deferred destroys are flushed: what was destroyed during this frame is gone before
//      anything is drawn and before any end-of-frame routine runs.
//   8. Render hooks.
//   9. End-of-frame routines; then what they destroyed is flushed; a requested scene load;
//      EndOfFrame hooks (the store commits).
// Changes made during a walk take effect after it: components created during a frame
// start at the next step 2. From the moment Destroy (no delay) is called, no scene look-up
// (FindWithTag, FindAllWithTag, Find, FindByName, FindObjectOfType(s), GetComponent(s),
// GetComponent(s)InChildren, Transform::Find) returns the object or component, so code that
// replaces an object and looks it up gets the new one; Refs to it read null after the flush.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace engine {

enum class FramePhase { Input, PhysicsStep, Render, EndOfFrame, BeforeSceneUnload };

/// A builder for a copy of an authored object: Instantiate creates "<name>(Clone)" and
/// calls `build` on it.
struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class World {
  public:
    static World& Get();

    /// Runs one whole frame of `unscaledDelta` seconds.
    void RunFrame(double unscaledDelta);

    /// Adds a callback for one phase of every frame; returns an id for RemoveHook.
    /// Hooks of one phase run by `order`, then in the order added (lower first).
    int AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemoveHook(int id);

    // --- application notifications, to every active and enabled component ---
    void SendAppPause(bool paused);
    void SendAppFocus(bool focused);
    void SendAppQuit();

    // --- destroying ---
    void Destroy(SceneObject* object, float delay = 0);
    void Destroy(Component* component);
    /// Removes objects and components marked for destroy now (the frame loop does this
    /// after OnAfterFrame and again after the end-of-frame routines).
    void FlushDestroyed();

    /// Every object of every scene, in creation order (removed ones excluded; objects
    /// waiting for the flush are still listed).
    std::vector<SceneObject*> Objects() const;
    /// The same list without a copy, for look-ups that neither create nor destroy objects
    /// while they walk it (the list is rebuilt after objects come or go).
    const std::vector<SceneObject*>& ObjectsView();
    /// Live components the frame loop walks (transforms are not among them).
    size_t ComponentCount() const;

    /// Destroys every object and ends every routine and delayed call (tests, fresh runs).
    void Reset();

    /// While a ConstructionScope is open, new components wait for OnCreated / OnEnabled
    /// until the outermost scope closes, so builders can wire fields first.
    class ConstructionScope {
      public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };

    /// Runs the hooks of one phase now (the frame loop; benchmarks that time one phase).
    void RunHooks(FramePhase phase);

  private:
    // Engine-internal: what SceneObject, Component, Transform and SceneManager tell the
    // world. Not part of the interface game code sees.
    friend class Component;
    friend class Transform;
    void Register(Component* c);
    void Activated(SceneObject& root);
    void Deactivated(SceneObject& root);
    void ComponentEnabledChanged(Component& c);
    SceneObject* NewObject(std::string name);
    int creationScene() const;
    bool constructing() const { return constructionDepth_ > 0; }
    void DelayedCall(ObjectId owner, const std::string& name, float delay, float interval,
                     std::function<void()> fn);
    void CancelDelayed(ObjectId owner, const std::string* name);
    bool IsDelayed(ObjectId owner, const std::string& name) const;

    World();
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        int order = 0;
    };
    struct Delayed {
        ObjectId owner;
        std::string name;
        double due;
        float interval;  ///< < 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due;
    };
    template <class F>
    void ForEachLive(F&& f);
    /// Walks per-callback list `k` (0 OnFrame, 1 OnAfterFrame, 2 OnPhysicsStep).
    template <class F>
    void Walk(int k, F&& f);
    template <class F>
    void WalkPending(int k, uint64_t after, uint64_t before, F&& f);
    /// Puts a component in or takes it out of the per-callback lists after its life state
    /// changed (in while started, on and not destroyed).
    void Relist(Component& c);
    /// Merges the components waiting to join the per-callback lists (at a walk's start).
    void MergePending();
    /// After removals: closes the holes in the lists (once per flush, not per removal).
    void Compact();
    /// Takes a component that is being freed out of every list (O(1)).
    void Unlist(Component& c);
    void StartPending();
    void PhysicsSteps();
    void RunDelayed();
    void CloseConstruction();
    void Deliver(Component& c);  // OnCreated / OnEnabled as its state asks
    void DestroyNow(SceneObject& o);

    friend class SceneManager;
    friend class SceneObject;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> objectsView_;
    bool objectsViewDirty_ = true;
    std::vector<Component*> components_;  ///< creation order; null once removed
    /// Per-callback walks in creation order: the live components (started, on, not
    /// destroyed) that may override OnFrame, OnAfterFrame, OnPhysicsStep; an entry goes
    /// null when its component stops being live or once the base version ran (then it
    /// never comes back to that list). The components of inactive objects (hidden pools,
    /// road pieces not laid) are in none of them, so a walk costs what is live.
    std::vector<Component*> callbackLists_[3];
    /// Components that became live since the last walk began (null: left again); a walk
    /// merges them in by creation order, and one that came on during a walk is called by
    /// it if the walk has not passed its place yet.
    std::vector<Component*> listPending_;
    std::vector<Component*> mergeScratch_;
    uint64_t nextSeq_ = 1;
    int walking_ = 0;           ///< a per-callback walk is running (lists keep their shape)
    bool listHoles_ = false;    ///< some entry of a callback list is null
    bool objectHoles_ = false;  ///< some entry of components_ or objects_ is null
    std::vector<Ref<Component>> deferred_;
    std::vector<Ref<Component>> toStart_;  ///< came on and not started yet
    std::vector<Hook> hooks_;
    std::vector<Delayed> delayed_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Component>> destroyedComponents_;
    std::vector<Ref<SceneObject>> destroyedObjects_;
    double physicsAccumulator_ = 0;
    int constructionDepth_ = 0;
    int nextHookId_ = 1;
};

// --- free functions with the names game code uses ---
/// Marks `object` (and its subtree) for removal at this frame's flush (after OnAfterFrame),
/// or `delay` seconds of game time from now. Look-ups skip it from the call on.
inline void Destroy(SceneObject* object, float delay = 0) { World::Get().Destroy(object, delay); }
inline void Destroy(Component* component) { World::Get().Destroy(component); }
/// Keeps `object`'s root across scene loads.
void DontDestroyOnLoad(SceneObject* object);
/// A new copy of `t` named "<name>(Clone)" at a world pose (rotation in degrees).
SceneObject* Instantiate(const Template& t, Vec3 position, float rotation = 0,
                         Transform* parent = nullptr);
/// A new copy of `t` under `parent` with the template's own local pose.
SceneObject* Instantiate(const Template& t, Transform* parent = nullptr);

}  // namespace engine
