#pragma once
// Named layers 0..31. Objects carry a layer number; physics filters collisions and ray
// casts by layer masks built from these names.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class Layers {
  public:
    static constexpr int kCount = 32;
    /// Names a layer (content does this once at start-up).
    static void Define(int layer, std::string name);
    /// -1 when no layer has this name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    /// Mask with the named layers set; unknown names are skipped.
    static uint32_t GetMask(std::initializer_list<std::string> names);
    static constexpr uint32_t kAll = 0xffffffffu;
};

}  // namespace engine
