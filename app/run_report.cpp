#include "app/run_report.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "engine/core/world.h"

namespace app {

std::vector<RunReport::Section>& RunReport::Sections() {
    static std::vector<Section> s;
    return s;
}

void RunReport::AddSection(Section s) { Sections().push_back(std::move(s)); }
void RunReport::ClearSections() { Sections().clear(); }

nlohmann::ordered_json RunReport::Build(const RunFacts& f) {
    nlohmann::ordered_json r;
    r["scene"] = f.scene;
    r["level"] = f.level;
    r["seed"] = f.seed;
    r["frames"] = f.frames;
    r["gameSeconds"] = f.gameSeconds;
    r["wallSeconds"] = f.wallSeconds;
    for (auto& s : Sections()) s(r);
    if (!r.contains("physicsHash")) r["physicsHash"] = PoseHash();
    return r;
}

bool RunReport::Write(const std::string& path, const nlohmann::ordered_json& report) {
    std::string text = report.dump(2) + "\n";
    if (path == "-") {
        std::cout << text;
        return true;
    }
    std::ofstream out(path, std::ios::trunc);
    if (!out) return false;
    out << text;
    return static_cast<bool>(out);
}

std::string RunReport::PoseHash() {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    for (engine::SceneObject* o : engine::World::Get().Objects()) {
        engine::Vec3 p = o->transform().localPosition();
        mix(p.x);
        mix(p.y);
        mix(o->transform().localRotation());
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

}  // namespace app
