#pragma once
// A multicast event. Handlers are kept in an immutable list; Add and Remove swap in a new
// list with an atomic compare-and-exchange, and Raise reads the list once, so a handler
// that removes itself (or another) during a raise still sees this raise finish with the
// list it started with, and any thread may add or remove.

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    /// Adds `handler` under `owner` (the key Remove uses; usually `this`).
    void Add(const void* owner, Handler handler) {
        auto cur = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(cur ? *cur : List{});
            next->push_back({owner, handler});
            if (list_.compare_exchange_weak(cur, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }
    /// Removes the most recently added handler of `owner`; nothing when it has none.
    void Remove(const void* owner) {
        auto cur = list_.load();
        for (;;) {
            if (!cur) return;
            auto next = std::make_shared<List>(*cur);
            auto it = std::find_if(next->rbegin(), next->rend(),
                                   [owner](const Entry& e) { return e.owner == owner; });
            if (it == next->rend()) return;
            next->erase(std::next(it).base());
            std::shared_ptr<const List> result =
                next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
            if (list_.compare_exchange_weak(cur, result)) return;
        }
    }
    /// Calls every handler of the list as it is now. No handler: nothing happens.
    void Raise(Args... args) const {
        auto cur = list_.load();
        if (!cur) return;
        for (const Entry& e : *cur) e.fn(args...);
    }
    size_t Count() const {
        auto cur = list_.load();
        return cur ? cur->size() : 0;
    }
    void Clear() { list_.store(nullptr); }

  private:
    struct Entry {
        const void* owner;
        Handler fn;
    };
    using List = std::vector<Entry>;
    std::atomic<std::shared_ptr<const List>> list_{nullptr};
};

}  // namespace engine
