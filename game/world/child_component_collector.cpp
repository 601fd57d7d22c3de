/*
 * Turns a type name given as text into a list of components. A fixed table maps each accepted name
 * to a search function, and Collect looks up the name, runs the search on its own object and keeps
 * the results as refs. It runs at creation and again whenever it is called.
 */
#include "game/world/child_component_collector.h"

#include <functional>
#include <map>

#include "engine/core/log.h"
#include "game/world/sequencial_terrain.h"
#include "game/world/terrain_2d_endless.h"
#include "game/world/vantor_terrain_2d_endless_bg.h"

namespace game {

namespace {

using Finder = std::function<std::vector<engine::Component*>(const engine::SceneObject&)>;

// The search is typed but the result holds base pointers, so finders for different types fit in
// one map.
template <class T>
Finder FinderOf() {
    return [](const engine::SceneObject& o) {
        std::vector<engine::Component*> out;
        for (T* t : o.GetComponentsInChildren<T>(true)) out.push_back(t);
        return out;
    };
}

// The component types of the game that a scene may ask for by name.
const std::map<std::string, Finder>& GameTypes() {
    // Built on first use and then kept. Each type is listed with and without its namespace, and a
    // new type needs its entries here before a scene can name it.
    static const std::map<std::string, Finder> types = {
        {"VantorTerrain2DEndlessBG", FinderOf<VantorTerrain2DEndlessBG>()},
        {"game::VantorTerrain2DEndlessBG", FinderOf<VantorTerrain2DEndlessBG>()},
        {"Terrain2DEndless", FinderOf<Terrain2DEndless>()},
        {"game::Terrain2DEndless", FinderOf<Terrain2DEndless>()},
        {"SequencialTerrain", FinderOf<SequencialTerrain>()},
        {"game::SequencialTerrain", FinderOf<SequencialTerrain>()},
    };
    return types;
}

}  // namespace

void ChildComponentCollector::Collect() {
    // Cleared before the lookup, so an unknown name leaves the list empty instead of keeping the
    // earlier result.
    components.clear();
    const auto& types = GameTypes();
    auto it = types.find(componentType);
    if (it == types.end()) {
        engine::Log::Warning(
            engine::Str("ChildComponentCollector: no component type named '", componentType, "'"));
        return;
    }
    for (engine::Component* c : it->second(gameObject())) components.emplace_back(c);
    engine::Log::Debug(engine::Str("ChildComponentCollector: ", components.size(), " ",
                                   componentType, " under ", gameObject().name));
}

void ChildComponentCollector::OnCreated() { Collect(); }

}  // namespace game
