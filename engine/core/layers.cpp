/*
 * Maps layer numbers to names and back through one table, created with five preset names on first
 * use; Define overwrites entries and ignores numbers outside 0..31.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void Layers::Define(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

int Layers::NameToLayer(const std::string& name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match one of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < kCount ? Names()[layer] : std::string();
}

uint32_t Layers::GetMask(std::initializer_list<std::string> names) {
    uint32_t mask = 0;
    // With the preset names, {"Default", "UI"} gives 1 | 32 = 33.
    for (const auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

}  // namespace engine
