#pragma once
// The run report (`--report FILE`): one JSON object, fields in a fixed order. The app
// fills what it knows (scene, frames, times, physics hash, stored keys); the game adds
// its own fields through a section callback. Fields are only ever added, never renamed.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {

struct RunFacts {
    std::string scene;
    int level = -1;
    unsigned seed = 1;
    long long frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    /// Wall time spent in the frames themselves: wallSeconds less the waits that pace a
    /// window's frames (or, in a browser, the time between animation frames).
    double frameSeconds = 0;
};

class RunReport {
  public:
    using Section = std::function<void(nlohmann::ordered_json&)>;
    /// Adds fields after the app's own (content registers the race fields).
    static void AddSection(Section s);
    static nlohmann::ordered_json Build(const RunFacts& facts);
    /// Writes the report to `path` ("-": stdout). False when it cannot be written.
    static bool Write(const std::string& path, const nlohmann::ordered_json& report);
    /// A hash of every object's pose (bit patterns) in creation order: two runs with the
    /// same binary, seed and input give the same value.
    static std::string PoseHash();
    static void ClearSections();

  private:
    static std::vector<Section>& Sections();
};

}  // namespace app
