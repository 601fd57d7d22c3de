#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

World::World() = default;

World& World::Get() {
    static World w;
    return w;
}

// Calls f on every component that is started, active and enabled. Components added
// during the walk are not visited (they have not started yet).
template <class F>
void World::ForEachLive(F&& f) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->life_.started || !c->life_.on || c->life_.destroyed) continue;
        f(*c);
    }
}

namespace {
constexpr uint8_t kListBit[3] = {1, 2, 4};  // Component::kNoFrame, kNoAfterFrame, kNoPhysicsStep

bool IsLive(const Component::LifeState& l) { return l.started && l.on && !l.destroyed; }
}  // namespace

// One callback's walk, in creation order. The list holds what was live when the walk began;
// a component that comes on during the walk (waiting in listPending_) is called when the
// walk reaches its place, as if it had been in the list, unless the walk has passed it or
// it was made during the walk. A component whose class leaves the callback to the base
// leaves the list after its first call.
template <class F>
void World::Walk(int k, F&& f) {
    MergePending();
    ++walking_;
    auto& list = callbackLists_[k];
    const size_t n = list.size();
    const uint64_t end = nextSeq_;
    uint64_t passed = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (!listPending_.empty()) WalkPending(k, passed, c->seq_, f);
        passed = c->seq_;
        if (list[i] != c || !IsLive(c->life_)) continue;
        f(*c);
        if ((c->notOverridden_ & kListBit[k]) && list[i] == c) {
            list[i] = nullptr;
            c->listSlot_[k] = SIZE_MAX;
            listHoles_ = true;
        }
    }
    if (!listPending_.empty()) WalkPending(k, passed, end, f);
    --walking_;
}

// Calls, in creation order, the waiting components made between `after` and `before`.
template <class F>
void World::WalkPending(int k, uint64_t after, uint64_t before, F&& f) {
    for (;;) {
        Component* next = nullptr;
        for (Component* c : listPending_)
            if (c && c->seq_ > after && c->seq_ < before && !(c->notOverridden_ & kListBit[k]) &&
                (!next || c->seq_ < next->seq_))
                next = c;
        if (!next) return;
        after = next->seq_;
        if (IsLive(next->life_)) f(*next);
    }
}

void World::Relist(Component& c) {
    if (c.slot_ == SIZE_MAX) return;  // transforms are in no walk
    bool listed = c.pendingSlot_ != SIZE_MAX;
    for (int k = 0; k < 3; ++k) listed = listed || c.listSlot_[k] != SIZE_MAX;
    const bool live = IsLive(c.life_);
    if (live == listed) return;
    if (live) {
        c.pendingSlot_ = listPending_.size();
        listPending_.push_back(&c);
        return;
    }
    for (int k = 0; k < 3; ++k) {
        size_t& slot = c.listSlot_[k];
        if (slot == SIZE_MAX) continue;
        if (slot < callbackLists_[k].size() && callbackLists_[k][slot] == &c)
            callbackLists_[k][slot] = nullptr;
        slot = SIZE_MAX;
        listHoles_ = true;
    }
    if (c.pendingSlot_ != SIZE_MAX) {
        if (c.pendingSlot_ < listPending_.size() && listPending_[c.pendingSlot_] == &c)
            listPending_[c.pendingSlot_] = nullptr;
        c.pendingSlot_ = SIZE_MAX;
    }
}

void World::MergePending() {
    if (listPending_.empty() || walking_) return;
    std::vector<Component*> add;
    add.reserve(listPending_.size());
    for (Component* c : listPending_)
        if (c) {
            c->pendingSlot_ = SIZE_MAX;
            add.push_back(c);
        }
    listPending_.clear();
    std::sort(add.begin(), add.end(),
              [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
    for (int k = 0; k < 3; ++k) {
        auto& list = callbackLists_[k];
        auto& merged = mergeScratch_;
        merged.clear();
        merged.reserve(list.size() + add.size());
        size_t i = 0;
        for (Component* c : add) {
            if (c->notOverridden_ & kListBit[k]) continue;
            for (; i < list.size() && (!list[i] || list[i]->seq_ < c->seq_); ++i)
                if (list[i]) merged.push_back(list[i]);
            merged.push_back(c);
        }
        for (; i < list.size(); ++i)
            if (list[i]) merged.push_back(list[i]);
        list.swap(merged);
        for (size_t j = 0; j < list.size(); ++j) list[j]->listSlot_[k] = j;
    }
    // Every list was rebuilt without holes.
    listHoles_ = false;
}

void World::RunFrame(double unscaledDelta) {
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(unscaledDelta);
    Time::deltaTime = std::min(Time::unscaledDeltaTime, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += unscaledDelta;
    Time::realtimeSinceStartup += unscaledDelta;

    RunHooks(FramePhase::Input);                 // 1
    StartPending();                              // 2
    PhysicsSteps();                              // 3
    Walk(0, [](Component& c) { c.OnFrame(); });  // 4
    RoutineScheduler::ResumeDue();               // 5
    RunDelayed();
    Walk(1, [](Component& c) { c.OnAfterFrame(); });  // 6
    FlushDestroyed();                                 // 7
    RunHooks(FramePhase::Render);                     // 8
    RoutineScheduler::ResumeEndOfFrame();             // 9
    // What the end-of-frame routines destroyed goes before the next frame (and before a
    // scene load, which would otherwise flush it in the middle of the unload).
    FlushDestroyed();
    SceneManager::ProcessPending();
    RunHooks(FramePhase::EndOfFrame);
}

void World::StartPending() {
    // Components that came on since the last frame, in that order. Index loop over the
    // growing list: a component enabled in an OnStarted starts in the same pass.
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Component* c = toStart_[i].get();
        if (!c || c->life_.started || !c->life_.on || c->life_.destroyed) continue;
        c->life_.started = true;
        Relist(*c);
        c->OnStarted();
    }
    toStart_.clear();
}

void World::PhysicsSteps() {
    physicsAccumulator_ += Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    const float frameDelta = Time::deltaTime;
    int steps = 0;
    // The small tolerance keeps a 1/60 s frame at exactly one 1/60 s step.
    while (physicsAccumulator_ + 1e-9 >= step && steps < Time::maxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        Time::inPhysicsStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Walk(2, [](Component& c) { c.OnPhysicsStep(); });
        RunHooks(FramePhase::PhysicsStep);
        Time::inPhysicsStep = false;
    }
    if (steps == Time::maxPhysicsStepsPerFrame && physicsAccumulator_ >= step)
        physicsAccumulator_ = 0;  // too far behind: drop the backlog rather than spiral
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    Time::deltaTime = frameDelta;
}

void World::RunDelayed() {
    // Delayed destroys that are due become ordinary end-of-frame destroys.
    for (auto& d : delayedDestroys_)
        if (d.object && Time::time >= d.due) Destroy(d.object.get());
    std::erase_if(delayedDestroys_,
                  [](const DelayedDestroy& d) { return !d.object || d.object->destroyed_; });

    const size_t n = delayed_.size();
    for (size_t i = 0; i < n; ++i) {
        if (delayed_[i].cancelled || Time::time < delayed_[i].due) continue;
        if (!Object::Lookup(delayed_[i].owner)) {
            delayed_[i].cancelled = true;
            continue;
        }
        auto fn = delayed_[i].fn;  // copy: the call may add delayed calls
        if (delayed_[i].interval >= 0)
            delayed_[i].due += std::max(delayed_[i].interval, 1e-4f);
        else
            delayed_[i].cancelled = true;
        fn();
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
}

int World::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(fn), order});
    std::stable_sort(hooks_.begin(), hooks_.end(),
                     [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return id;
}

void World::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void World::RunHooks(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<std::function<void()>> fns;
    for (auto& h : hooks_)
        if (h.phase == phase) fns.push_back(h.fn);
    for (auto& f : fns) f();
}

void World::SendAppPause(bool paused) {
    ForEachLive([paused](Component& c) { c.OnAppPause(paused); });
}
void World::SendAppFocus(bool focused) {
    ForEachLive([focused](Component& c) { c.OnAppFocus(focused); });
}
void World::SendAppQuit() {
    ForEachLive([](Component& c) { c.OnAppQuit(); });
}

// --- lifecycle delivery -------------------------------------------------------------------

void World::Deliver(Component& c) {
    if (c.life_.destroyed || !c.owner_->activeInHierarchy()) return;
    if (!c.life_.created) {
        c.life_.created = true;
        c.OnCreated();
    }
    // OnCreated may have switched things off again.
    if (c.enabled_ && !c.life_.on && !c.life_.destroyed && c.owner_->activeInHierarchy()) {
        c.life_.on = true;
        if (!c.life_.started) toStart_.emplace_back(&c);
        Relist(c);
        c.OnEnabled();
    }
}

void World::Register(Component* c) {
    // Transforms have no callbacks: the per-frame walks need not visit them.
    if (!dynamic_cast<Transform*>(c)) {
        c->slot_ = components_.size();
        c->seq_ = nextSeq_++;
        components_.push_back(c);
    }
    if (constructing())
        deferred_.push_back(c);
    else
        Deliver(*c);
}

void World::Activated(SceneObject& root) {
    std::vector<Ref<Component>> comps;
    for (const SceneObject* o : root.Subtree(false))
        for (auto& c : o->components_) comps.emplace_back(c.get());
    if (constructing()) {
        deferred_.insert(deferred_.end(), comps.begin(), comps.end());
        return;
    }
    for (auto& r : comps)
        if (Component* c = r.get()) Deliver(*c);
}

void World::Deactivated(SceneObject& root) {
    std::vector<Ref<Component>> comps;
    for (const SceneObject* o : root.Subtree(true))
        for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        RoutineScheduler::StopOwnedBy(c->id());
        if (c->life_.on && !c->owner_->activeInHierarchy()) {
            c->life_.on = false;
            Relist(*c);
            c->OnDisabled();
        }
    }
}

void World::ComponentEnabledChanged(Component& c) {
    if (c.enabled_) {
        if (constructing())
            deferred_.emplace_back(&c);
        else
            Deliver(c);
    } else if (c.life_.on) {
        c.life_.on = false;
        Relist(c);
        c.OnDisabled();
    }
}

World::ConstructionScope::ConstructionScope() { ++World::Get().constructionDepth_; }

World::ConstructionScope::~ConstructionScope() {
    World& w = World::Get();
    if (--w.constructionDepth_ == 0) w.CloseConstruction();
}

void World::CloseConstruction() {
    // Callbacks may build more objects; those are delivered at once (depth is 0 now).
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& r : pending)
        if (Component* c = r.get()) Deliver(*c);
}

SceneObject* World::NewObject(std::string name) {
    objectsViewDirty_ = true;
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    objects_.back()->slot_ = objects_.size() - 1;
    return objects_.back().get();
}

int World::creationScene() const {
    int building = SceneManager::BuildingScene();
    return building ? building : SceneManager::GetActiveScene().handle;
}

std::vector<SceneObject*> World::Objects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (o && !o->destroyed_) out.push_back(o.get());
    return out;
}

const std::vector<SceneObject*>& World::ObjectsView() {
    if (objectsViewDirty_) {
        objectsView_ = Objects();
        objectsViewDirty_ = false;
    }
    return objectsView_;
}

size_t World::ComponentCount() const {
    return static_cast<size_t>(
        std::count_if(components_.begin(), components_.end(), [](Component* c) { return c; }));
}

// --- delayed calls -------------------------------------------------------------------------

void World::DelayedCall(ObjectId owner, const std::string& name, float delay, float interval,
                        std::function<void()> fn) {
    delayed_.push_back({owner, name, Time::time + std::max(0.f, delay), interval, std::move(fn)});
}

void World::CancelDelayed(ObjectId owner, const std::string* name) {
    for (auto& d : delayed_)
        if (d.owner == owner && (!name || d.name == *name)) d.cancelled = true;
}

bool World::IsDelayed(ObjectId owner, const std::string& name) const {
    for (auto& d : delayed_)
        if (!d.cancelled && d.owner == owner && d.name == name) return true;
    return false;
}

// --- destroying ----------------------------------------------------------------------------

void World::Destroy(SceneObject* object, float delay) {
    if (!object || object->destroyed_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<SceneObject>(object), Time::time + delay});
        return;
    }
    if (object->going_) return;  // already queued
    object->going_ = true;
    destroyedObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->life_.destroyed || component->life_.going) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    component->life_.going = true;
    destroyedComponents_.emplace_back(component);
}

void World::DestroyNow(SceneObject& root) {
    if (root.destroyed_) return;
    objectsViewDirty_ = true;
    // Children first in the list is not needed: collect the subtree, switch it all off,
    // tell every component, then free it.
    std::vector<Ref<SceneObject>> subtree;
    for (const SceneObject* o : root.Subtree(true))
        subtree.emplace_back(const_cast<SceneObject*>(o));
    for (auto& r : subtree) {
        for (auto& c : r->components_) {
            RoutineScheduler::StopOwnedBy(c->id());
            CancelDelayed(c->id(), nullptr);
            if (c->life_.on) {
                c->life_.on = false;
                Relist(*c);
                c->OnDisabled();
            }
        }
    }
    for (auto& r : subtree) {
        if (!r) continue;
        r->destroyed_ = true;
        r->activeInHierarchy_ = false;
        for (auto& c : r->components_) {
            c->life_.destroyed = true;
            if (c->life_.created) c->OnDestroyed();
        }
    }
    root.transform_->Detach();
    for (auto& r : subtree) {
        SceneObject* o = r.get();
        if (!o) continue;
        for (auto& c : o->components_) Unlist(*c);
        // Children are freed with the rest of the subtree; unhook them first so no
        // transform points at a freed parent.
        for (Transform* ch : o->transform_->children_) ch->parent_ = nullptr;
        o->transform_->children_.clear();
        if (o->slot_ < objects_.size() && objects_[o->slot_].get() == o) {
            objects_[o->slot_].reset();
            objectHoles_ = true;
        }
    }
}

void World::FlushDestroyed() {
    // OnDestroyed may destroy more; loop until nothing is pending.
    while (!destroyedComponents_.empty() || !destroyedObjects_.empty()) {
        auto comps = std::move(destroyedComponents_);
        destroyedComponents_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c || c->life_.destroyed) continue;
            RoutineScheduler::StopOwnedBy(c->id());
            CancelDelayed(c->id(), nullptr);
            if (c->life_.on) {
                c->life_.on = false;
                Relist(*c);
                c->OnDisabled();
            }
            c->life_.destroyed = true;
            if (c->life_.created) c->OnDestroyed();
            Unlist(*c);
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objs = std::move(destroyedObjects_);
        destroyedObjects_.clear();
        for (auto& r : objs)
            if (SceneObject* o = r.get()) DestroyNow(*o);
    }
    // Not while a walk runs (a scene load dropping a staged scene): the walk's indices hold.
    if ((listHoles_ || objectHoles_) && !walking_) Compact();
}

void World::Unlist(Component& c) {
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
        components_[c.slot_] = nullptr;
        objectHoles_ = true;
    }
    c.life_.destroyed = true;
    Relist(c);  // out of the callback lists and the waiting list
}

void World::Compact() {
    // One pass per list for all of this flush's removals, not a search per removal.
    if (listHoles_) {
        for (int k = 0; k < 3; ++k) {
            auto& list = callbackLists_[k];
            std::erase(list, nullptr);
            for (size_t i = 0; i < list.size(); ++i) list[i]->listSlot_[k] = i;
        }
        listHoles_ = false;
    }
    if (objectHoles_) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
        std::erase(objects_, nullptr);
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
        objectHoles_ = false;
    }
}

void World::Reset() {
    for (auto& o : Objects())
        if (!o->transform().parent()) destroyedObjects_.emplace_back(o);
    FlushDestroyed();
    RoutineScheduler::Clear();
    delayed_.clear();
    delayedDestroys_.clear();
    deferred_.clear();
    toStart_.clear();
    physicsAccumulator_ = 0;
    SceneManager::Reset();
}

// --- free functions ------------------------------------------------------------------------

void DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    Transform& root = object->transform().root();
    root.gameObject().sceneHandle_ = SceneManager::kPersistentScene;
}

SceneObject* Instantiate(const Template& t, Vec3 position, float rotation, Transform* parent) {
    World::ConstructionScope scope;
    SceneObject* o = SceneObject::Create(t.name + "(Clone)", parent);
    if (t.build) t.build(*o);
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
    return o;
}

SceneObject* Instantiate(const Template& t, Transform* parent) {
    World::ConstructionScope scope;
    SceneObject* o = SceneObject::Create(t.name + "(Clone)", parent);
    if (t.build) t.build(*o);
    return o;
}

}  // namespace engine
