#pragma once
// A multicast event. Handlers are kept in an immutable list; Add and Remove swap in a new
// list with an atomic compare-and-exchange, and Raise reads the list once, so a handler
// that removes itself (or another) during a raise still sees this raise finish with the
// list it started with, and any thread may add or remove.
//
// A handler added under a scene Object belongs to that object's id: once the object is
// destroyed the handler is never called again and its entry is dropped at the next Add or
// Raise, so an owner that listens for its whole life needs no Remove. Remove(owner) ends it
// sooner (a component that listens only while enabled). Handlers with no scene owner (a
// static hook, a test's local) are keyed by any address and stay until Remove(key).
//
// Caveat: Raise looks owners up in the object registry, which only the main thread may
// read. An event raised on another thread (a platform callback) may only have handlers
// keyed by plain addresses.

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    /// Adds `handler` for as long as `owner` lives (or until Remove(owner)).
    void Add(const Object* owner, Handler handler) {
        Push({owner, owner ? owner->id() : ObjectId{}, std::move(handler)});
    }
    /// Adds `handler` under a plain key (no scene owner): it stays until Remove(key).
    void Add(const void* key, Handler handler) { Push({key, ObjectId{}, std::move(handler)}); }
    /// Removes the most recently added handler of `owner`; nothing when it has none.
    void Remove(const Object* owner) {
        if (!owner) return;
        const ObjectId id = owner->id();
        Erase([id](const Entry& e) { return e.owner == id; });
    }
    /// Removes the most recently added handler under the plain key `key`.
    void Remove(const void* key) {
        Erase([key](const Entry& e) { return e.owner.IsNull() && e.key == key; });
    }
    /// Calls every handler of the list as it is now whose owner still lives. No handler:
    /// nothing happens.
    void Raise(Args... args) const {
        auto cur = list_.load();
        if (!cur) return;
        bool dead = false;
        for (const Entry& e : *cur) {
            if (!Alive(e)) {
                dead = true;
                continue;
            }
            e.fn(args...);
        }
        if (dead) const_cast<Event*>(this)->Prune();
    }
    /// Handlers whose owner still lives.
    size_t Count() const {
        auto cur = list_.load();
        if (!cur) return 0;
        return static_cast<size_t>(std::count_if(cur->begin(), cur->end(), Alive));
    }
    void Clear() { list_.store(nullptr); }

  private:
    struct Entry {
        const void* key;
        ObjectId owner;  ///< null: a plain key, never pruned
        Handler fn;
    };
    using List = std::vector<Entry>;

    static bool Alive(const Entry& e) { return e.owner.IsNull() || Object::Lookup(e.owner); }

    void Push(Entry entry) {
        auto cur = list_.load();
        for (;;) {
            auto next = std::make_shared<List>();
            if (cur) std::copy_if(cur->begin(), cur->end(), std::back_inserter(*next), Alive);
            next->push_back(entry);
            if (list_.compare_exchange_weak(cur, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }
    template <class Match>
    void Erase(Match match) {
        auto cur = list_.load();
        for (;;) {
            if (!cur) return;
            auto next = std::make_shared<List>(*cur);
            auto it = std::find_if(next->rbegin(), next->rend(), match);
            if (it == next->rend()) return;
            next->erase(std::next(it).base());
            if (list_.compare_exchange_weak(cur, Publish(std::move(next)))) return;
        }
    }
    void Prune() {
        auto cur = list_.load();
        for (;;) {
            if (!cur) return;
            auto next = std::make_shared<List>();
            std::copy_if(cur->begin(), cur->end(), std::back_inserter(*next), Alive);
            if (next->size() == cur->size()) return;
            if (list_.compare_exchange_weak(cur, Publish(std::move(next)))) return;
        }
    }
    static std::shared_ptr<const List> Publish(std::shared_ptr<List> next) {
        return next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
    }

    mutable std::atomic<std::shared_ptr<const List>> list_{nullptr};
};

/// A handler that calls `fn(owner, args...)` while `owner` lives and does nothing once it is
/// gone: what a builder's lambda holds instead of a raw pointer.
///   button->onClick.Add(button, BindTo(manager, [](GameManager& gm) { gm.Pause(); }));
template <class T, class F>
auto BindTo(T* owner, F fn) {
    return [ref = Ref<T>(owner), fn = std::move(fn)](auto&&... args) {
        if (T* o = ref.get()) fn(*o, std::forward<decltype(args)>(args)...);
    };
}
template <class T, class F>
auto BindTo(const Ref<T>& owner, F fn) {
    return BindTo(owner.get(), std::move(fn));
}

}  // namespace engine
