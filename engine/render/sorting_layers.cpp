/*
 * Holds the layer names in one static list where position is drawing order. OrderOf falls back to
 * the position of "Default", which the initial list and Define both guarantee, so it never returns
 * -1.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"

namespace engine {
namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}
}  // namespace

void SortingLayers::Define(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    Layers() = std::move(names);
    // A name missing from the old list may be defined now, and one still missing gets logged once
    // more.
    Warned().clear();
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

int SortingLayers::IndexOf(const std::string& name) {
    const auto& l = Layers();
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::OrderOf(const std::string& name) {
    int i = IndexOf(name);
    if (i >= 0) return i;
    if (Warned().insert(name).second)
        Log::Warning(Str("SortingLayers: no sorting layer named '", name, "'; drawn as Default"));
    return IndexOf("Default");
}

}  // namespace engine
