/*
 * Assembles the run report as one ordered JSON object and writes it to a file or stdout. The
 * caller's facts come first, then the registered sections in the order they were added, then the
 * physics hash and the stored prefs. Sections receive the object itself, so they read live state
 * at build time and must be registered before Build is called.
 */
#include "app/run_report.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "engine/core/world.h"
#include "engine/storage/json_file.h"
#include "engine/storage/prefs.h"

namespace app {

// A local static is created on first use, so a section can be added even during static
// initialisation elsewhere.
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
    r["frameSeconds"] = f.frameSeconds;
    for (auto& s : Sections()) s(r);
    // A section may supply its own hash; the pose hash is only the fallback.
    if (!r.contains("physicsHash")) r["physicsHash"] = PoseHash();
    // Every stored key, grouped by type. Entries() is sorted and has no duplicates, so
    // rows are appended: the ordered object's operator[] searches linearly and made a
    // large store quadratic.
    nlohmann::ordered_json ints = nlohmann::ordered_json::object();
    nlohmann::ordered_json floats = nlohmann::ordered_json::object();
    nlohmann::ordered_json strings = nlohmann::ordered_json::object();
    using Object = nlohmann::ordered_json::object_t;
    // Appends without looking for an existing key, so callers must pass each key once per object.
    auto append = [](nlohmann::ordered_json& to, const std::string& key, auto&& value) {
        Object& o = to.get_ref<Object&>();
        o.Object::Container::emplace_back(key, nlohmann::ordered_json(value));
    };
    for (const auto& e : engine::Prefs::Entries()) {
        if (const int* i = std::get_if<int>(&e.value))
            append(ints, e.key, *i);
        else if (const float* f = std::get_if<float>(&e.value))
            append(floats, e.key, *f);
        else
            append(strings, e.key, std::get<std::string>(e.value));
    }
    r["prefs"] = {{"int", ints}, {"float", floats}, {"string", strings}};
    return r;
}

bool RunReport::Write(const std::string& path, const nlohmann::ordered_json& report) {
    // A stored string may hold any bytes: they are written as U+FFFD, never thrown on.
    std::string text = engine::JsonFile::Dump(report, 2) + "\n";
    if (path == "-") {
        std::cout << text;
        return true;
    }
    std::ofstream out(path, std::ios::trunc);
    if (!out) return false;
    out << text;
    // The stream's state also reflects a failed write, not just a failed open.
    return static_cast<bool>(out);
}

std::string RunReport::PoseHash() {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Hashes the raw bits, lowest byte first, so even the tiniest difference changes the result;
    // 0.0 and -0.0 differ too.
    auto mix = [&h](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    // The hash depends on the order of the objects as well as on their poses.
    for (engine::SceneObject* o : engine::World::Get().Objects()) {
        engine::Vec3 p = o->transform().localPosition();
        mix(p.x);
        mix(p.y);
        mix(o->transform().localRotation());
    }
    // Sixteen hex digits, zero-padded, plus the terminating null.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

}  // namespace app
