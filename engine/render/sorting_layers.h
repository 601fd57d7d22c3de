#pragma once
// Sorting layers: the project-wide drawing order of renderers. A renderer on a later
// layer draws over every renderer of an earlier one; inside a layer `sortingOrder`
// decides, then the distance to the camera (farther first), then creation order.
//
//   SortingLayers::Define({"Background", "Default", "Road", "Vehicle", "GhostVehicle"});
//
// "Default" always exists: when the list leaves it out it goes first. A renderer naming
// a layer that is not defined sorts as "Default" (with one log line per name).

#include <string>
#include <vector>

namespace engine {

class SortingLayers {
  public:
    /// Replaces the layer order.
    static void Define(std::vector<std::string> names);
    /// The layers, in drawing order.
    static const std::vector<std::string>& Names();
    /// Position of `name` in the drawing order; -1 when not defined.
    static int IndexOf(const std::string& name);
    /// Position used for sorting: unknown names sort as "Default".
    static int OrderOf(const std::string& name);
    static bool Exists(const std::string& name) { return IndexOf(name) >= 0; }
};

}  // namespace engine
