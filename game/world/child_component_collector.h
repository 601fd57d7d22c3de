#pragma once
// Collects the components of one named type found in its object's children (the
// background layers of a race scene), so others can reach them as a list.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class ChildComponentCollector : public engine::Component {
  public:
    /// Set on the scene object: the type name, e.g. "VantorTerrain2DEndlessBG".
    std::string componentType;
    /// Filled when created: every component of that type under this object (inactive
    /// children included, since layers wait switched off until the car hands itself over).
    std::vector<engine::Ref<engine::Component>> components;

    /// The collected components that are of type T (and still alive).
    template <class T>
    std::vector<T*> As() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    /// Re-collects `components` (done when created).
    void Collect();

    void OnCreated() override;
};

}  // namespace game
