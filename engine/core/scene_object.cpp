/*
 * Creates scene objects, attaches their components, maintains their active state and looks them
 * up. Whether an object is active is cached in activeInHierarchy_, derived from its own flag, its
 * parent's cached flag and, for a root, whether its scene is live. Look-ups read that cache, so a
 * change to any of these inputs has to be followed by RecomputeActive. Parent links live in the
 * Transform, which therefore has to be attached before anything walks the hierarchy.
 */
#include "engine/core/scene_object.h"

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    World& w = World::Get();
    SceneObject* o = w.NewObject(std::move(name));
    o->sceneHandle_ = w.creationScene();
    // The Transform comes first because RecomputeActive reads it. The object is still a root at
    // that point, so its flag follows its scene; an object built into a staged scene starts
    // inactive.
    o->AddComponent<Transform>();
    o->RecomputeActive();
    if (parent) o->transform_->SetParent(parent, false);
    return o;
}

// Sets the owner and stores the component before registering it, so World receives one that is
// already in place. The first Transform attached stays the object's transform.
void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (!transform_) transform_ = dynamic_cast<Transform*>(raw);
    World::Get().Register(raw);
}

SceneObject* SceneObject::Parent() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

bool SceneObject::IsGoing(const Component* c) { return c->life_.destroyed || c->life_.going; }

// Walks up the parents, so a child counts as going once any ancestor is marked, even if its own
// flags are clear.
bool SceneObject::going() const {
    for (const SceneObject* o = this; o; o = o->Parent())
        if (o->going_ || o->destroyed_) return true;
    return false;
}

int SceneObject::sceneHandle() const {
    const SceneObject* o = this;
    while (SceneObject* p = o->Parent()) o = p;
    return o->sceneHandle_;
}

namespace {
unsigned long long g_activations = 0;
}

unsigned long long SceneObject::ActivationStamp() { return g_activations; }

// Writes this object's flag before descending, because each child reads its parent's. It runs no
// callbacks; callers pass the change on to World. Showing a hidden root with two switched-on
// children raises the activation count by 3.
void SceneObject::RecomputeActive() {
    SceneObject* p = Parent();
    bool parentActive = p ? p->activeInHierarchy_ : SceneManager::IsSceneLive(sceneHandle_);
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && parentActive && !destroyed_;
    if (activeInHierarchy_ && !was) ++g_activations;
    for (Transform* c : transform_->children()) c->gameObject().RecomputeActive();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool was = activeInHierarchy_;
    RecomputeActive();
    // Under an inactive parent only activeSelf_ changes and nothing is announced; the new value
    // counts once the parent becomes active.
    if (activeInHierarchy_ == was) return;
    if (activeInHierarchy_)
        World::Get().Activated(*this);
    else
        World::Get().Deactivated(*this);
}

std::vector<const SceneObject*> SceneObject::Subtree(bool includeInactive, bool skipGoing) const {
    std::vector<const SceneObject*> out;
    std::vector<const SceneObject*> stack{this};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // Skipping an object also drops its subtree, as its children are never pushed. This
        // applies to the starting object too: if it is inactive and inactive ones were not asked
        // for, the result is empty.
        if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        if (skipGoing && o != this && o->going_) continue;
        out.push_back(o);
        const auto& ch = o->transform_->children();
        // Pushed in reverse so the first child is popped first: for A with children B and C, the
        // result is A, B, B's descendants, then C.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    return out;
}

const std::vector<SceneObject*>& SceneObject::AllObjects() { return World::Get().ObjectsView(); }

SceneObject* SceneObject::Find(const std::string& nameOrPath) {
    if (nameOrPath.find('/') == std::string::npos) return FindByName(nameOrPath);
    // "/ControlGRP/BlockWall" becomes root "ControlGRP" and remainder "BlockWall". "/ControlGRP"
    // leaves no second slash and matches roots only, while "ControlGRP" matches at any depth.
    std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (SceneObject* o : AllObjects()) {
        if (o->Parent() || o->name != rootName || !o->activeInHierarchy_ || o->going_) continue;
        if (slash == std::string::npos) return o;
        Transform* t = o->transform_->Find(path.substr(slash + 1));
        // Without an active match the loop goes on, since several roots may share a name.
        if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
    }
    return nullptr;
}

SceneObject* SceneObject::FindByName(const std::string& name, bool includeInactive) {
    for (SceneObject* o : AllObjects()) {
        if (o->name != name || o->going()) continue;
        // Even with inactive objects included, those of a scene still held by an asynchronous load
        // are left out.
        if (includeInactive ? SceneManager::IsSceneLive(o->sceneHandle()) : o->activeInHierarchy_)
            return o;
    }
    return nullptr;
}

// The active flag first: most objects of a race are inactive (the grid's hidden pool), and
// a flag is cheaper than a text.
SceneObject* SceneObject::FindWithTag(const std::string& tag) {
    // going() is tested last because it walks up the ancestors.
    for (SceneObject* o : AllObjects())
        if (o->activeInHierarchy_ && o->tag == tag && !o->going()) return o;
    return nullptr;
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : AllObjects())
        if (o->activeInHierarchy_ && o->tag == tag && !o->going()) out.push_back(o);
    return out;
}

}  // namespace engine
