#pragma once
// An object in a scene: name, tag, layer, active flag, Transform and components.
//
// Objects are created with SceneObject::Create (or Instantiate from a Template) and live
// until Destroy, which takes effect at the frame's flush (after OnAfterFrame); look-ups
// skip it from the moment Destroy is called. Hold other objects through
// Ref<SceneObject> / Ref<T>, which read as null once the object is gone.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class Transform;
class SceneObject;
void DontDestroyOnLoad(SceneObject* object);

class SceneObject final : public Object {
  public:
    /// A new active object in the active scene (or the scene being built), under `parent`.
    static SceneObject* Create(std::string name, Transform* parent = nullptr);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself, all its ancestors active, and its scene live.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Shows or hides the object and its subtree; components get OnEnabled / OnDisabled
    /// and the subtree's routines end when it goes inactive.
    void SetActive(bool active);
    /// Bumped whenever an object becomes active in the hierarchy (lets caches of what is
    /// shown, such as a canvas's layout, notice).
    static unsigned long long ActivationStamp();

    /// The scene this object belongs to (its root's).
    int sceneHandle() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    /// Component look-ups skip components whose Destroy was called, even before the flush.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGoing(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGoing(c.get())) out.push_back(t);
        return out;
    }
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->Parent()) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    /// This object first, then its descendants depth-first. Descendants whose Destroy was
    /// called are skipped with their subtrees (this object itself is searched even then, so
    /// a dying object still finds its own parts).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const SceneObject* o : Subtree(includeInactive, true))
            for (auto& c : o->components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGoing(c.get())) out.push_back(t);
        return out;
    }
    /// This object and its descendants depth-first (inactive ones only when asked; with
    /// `skipGoing`, descendants whose Destroy was called are left out with their subtrees).
    std::vector<const SceneObject*> Subtree(bool includeInactive, bool skipGoing = false) const;

    /// Destroy (without delay) was called on this object or one of its ancestors: it is
    /// still in the scene until the frame's flush, but no look-up returns it.
    bool going() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- scene look-ups (active objects of loaded scenes unless said otherwise) ---
    // None of them returns an object that is going (see going()): code that replaces an
    // object and looks it up in the same frame gets the new one.
    /// By name, or by path from a root: "/ControlGRP/BlockWall" or "ControlGRP/BlockWall".
    static SceneObject* Find(const std::string& nameOrPath);
    static SceneObject* FindByName(const std::string& name, bool includeInactive = false);
    static SceneObject* FindWithTag(const std::string& tag);
    static std::vector<SceneObject*> FindAllWithTag(const std::string& tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class SceneManager;
    friend void DontDestroyOnLoad(SceneObject* object);
    explicit SceneObject(std::string n);
    void Attach(std::unique_ptr<Component> c);
    SceneObject* Parent() const;
    /// Removed, or its Destroy was called.
    static bool IsGoing(const Component* c);
    /// Every live object, without a copy (look-ups only: nothing may be created or
    /// destroyed while it is walked).
    static const std::vector<SceneObject*>& AllObjects();

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    /// Recomputes activeInHierarchy_ for this subtree from the parent's flag.
    void RecomputeActive();

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;  ///< being removed by the flush (or removed)
    size_t slot_ = 0;         ///< index in World's object list
    bool going_ = false;      ///< Destroy was called; removed at the frame's flush
    int sceneHandle_ = 0;     ///< meaningful on roots only
};

}  // namespace engine

#include "engine/core/transform.h"

namespace engine {
template <class T>
T* SceneObject::FindObjectOfType(bool includeInactive) {
    for (SceneObject* o : AllObjects()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* t = o->GetComponent<T>(); t && !o->going()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (SceneObject* o : AllObjects()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        auto found = o->GetComponents<T>();
        if (found.empty() || o->going()) continue;
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}
}  // namespace engine
