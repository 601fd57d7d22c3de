#include "engine/core/reset.h"

#include <algorithm>
#include <utility>

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct Hook {
    std::string name;
    void (*reset)();
    int order;
};

// Filled during static initialisation, from any translation unit: a function-local static
// is constructed on first use, whatever the order of the units.
std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}

const ResetHook kTime{"Time", [] { Time::Reset(); }};

}  // namespace

ResetHook::ResetHook(const char* name, void (*reset)(), int order) {
    auto& hooks = Hooks();
    // Kept sorted by order; a new hook goes after the others of its order.
    auto at = std::upper_bound(hooks.begin(), hooks.end(), order,
                               [](int o, const Hook& h) { return o < h.order; });
    hooks.insert(at, Hook{name, reset, order});
}

void ResetAll() {
    const auto& hooks = Hooks();
    auto h = hooks.begin();
    for (; h != hooks.end() && h->order < 0; ++h) h->reset();
    World::Get().Reset();
    for (; h != hooks.end(); ++h) h->reset();
}

std::vector<std::string> ResetHookNames() {
    std::vector<std::string> names;
    for (const Hook& h : Hooks()) names.push_back(h.name);
    return names;
}

}  // namespace engine
