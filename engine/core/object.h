#pragma once
// Base of everything that lives in a scene (objects and their components), and the
// weak handle `Ref<T>` through which one holds another.
//
// Every Object gets a slot in a registry: an index plus a generation counter that is
// bumped when the object dies. A Ref stores (index, generation) and reads as null once
// the slot's generation moved on, so a holder can never reach a dead object.

#include <cstdint>
#include <string>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  ///< 0 is the null id
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNull() const { return index == 0; }
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    /// The live object with this id, or null.
    static Object* Lookup(ObjectId id);
    /// Number of live objects (objects and components).
    static size_t LiveCount();

  private:
    ObjectId id_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    // Through Object: a component may have a field of its own named `id`.
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}  // NOLINT
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT: upcast

    /// The object, or null once it is gone.
    T* get() const { return static_cast<T*>(Object::Lookup(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: lets a Ref go where a pointer goes
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }

  private:
    ObjectId id_;
};

}  // namespace engine
