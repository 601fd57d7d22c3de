#pragma once
// Base of everything that lives in a scene (objects and their components), and the
// weak handle `Ref<T>` through which one holds another.
//
// Every Object gets a slot in a registry: an index plus a generation counter that is
// bumped when the object dies. A Ref stores (index, generation) and reads as null once
// the slot's generation moved on, so a holder can never reach a dead object.

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>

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

/// Thrown (release builds) by `->` and `*` on a null or dead Ref; debug builds assert first.
class DeadRefError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};
/// What `->` and `*` do on a null or dead Ref: assert, then throw DeadRefError naming the type.
[[noreturn]] void DeadRefAccess(const std::type_info& type);

/// A weak handle to an Object of type T: (index, generation), null once the object is gone.
///
/// Conversions follow the class tree: a Ref<Derived> (or a Derived*) becomes a Ref<Base>
/// implicitly; the other way needs RefCast<Derived>(ref), which checks the object's real type
/// and gives null when it is something else.
///
/// `->` and `*` on a null or dead Ref assert in debug builds; in release builds they throw
/// DeadRefError instead of reading through null, so a slip ends in a named error rather than
/// in freed memory. Test with `if (ref)` (or take `get()` once) wherever the object may be gone.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    // Through Object: a component may have a field of its own named `id`.
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}  // NOLINT
    /// Upcast only: Ref<Base> from Ref<Derived>. A downcast is RefCast's.
    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other)
        : id_(other.id()) {}  // NOLINT: upcast keeps the same object

    /// The object, or null once it is gone.
    T* get() const { return static_cast<T*>(Object::Lookup(id_)); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: lets a Ref go where a pointer goes
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(T* p) const { return get() == p; }  // `instance == this` without ambiguity
    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }

  private:
    T* Checked() const {
        T* p = get();
        if (!p) [[unlikely]]
            DeadRefAccess(typeid(T));
        return p;
    }
    ObjectId id_;
};

/// A checked downcast: `ref` as a Ref<T> when its object is a T, else null.
template <class T, class U>
requires std::derived_from<T, U> Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}
/// The same for a pointer: a Ref<T> to `p` when it is a T, else null.
template <class T, class U>
requires std::derived_from<T, U> Ref<T> RefCast(U* p) { return Ref<T>(dynamic_cast<T*>(p)); }

}  // namespace engine
