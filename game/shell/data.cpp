/*
 * Builds a Data object from JSON field by field, so that an absent or mistyped field keeps its
 * default while the rest still load. LoadResource tries two asset paths through LoadFile, which
 * checks the document and passes it to FromJson. That sends the top-level sections to ReadSdk,
 * ReadEvent or the `other` store. The loaded result is shared as const.
 */
#include "game/shell/data.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/json_file.h"

namespace game {

using json = nlohmann::ordered_json;
using engine::Log;

namespace {

// `out` must hold the default on entry, because an absent key leaves it untouched without a log
// line. The contains test has to come first: operator[] on a const json with an absent key is
// undefined behaviour. A number such as 1 is not taken for true.
void ReadBool(const json& j, const char* key, bool& out, const std::string& where) {
    if (!j.contains(key)) return;
    if (j[key].is_boolean())
        out = j[key].get<bool>();
    else
        Log::Warning("configuration: " + where + "." + key + " is not true/false; kept " +
                     (out ? "true" : "false"));
}

SDK ReadSdk(const json& j, const std::string& where) {
    SDK s;
    if (!j.is_object()) {
        Log::Warning("configuration: " + where + " is not an object; its switches stay off");
        return s;
    }
    ReadBool(j, "isActive", s.isActive, where);
    ReadBool(j, "videosActive", s.videosActive, where);
    ReadBool(j, "interstitialsActive", s.interstitialsActive, where);
    ReadBool(j, "iapActive", s.iapActive, where);
    ReadBool(j, "gpgActive", s.gpgActive, where);
    return s;
}

// Only `sendEvent` logs a wrong type, through ReadBool; the other fields keep their defaults
// silently.
EventsBase ReadEvent(const json& j, const std::string& where) {
    EventsBase e;
    if (!j.is_object()) return e;
    if (j.contains("name") && j["name"].is_string()) e.name = j["name"].get<std::string>();
    ReadBool(j, "sendEvent", e.sendEvent, where);
    if (j.contains("adType") && j["adType"].is_number_integer()) {
        int t = j["adType"].get<int>();
        // The range is checked before the cast so that `adType` holds a declared AdType value; a 7
        // in the file leaves NONE.
        if (t >= 0 && t <= 4) e.adType = static_cast<AdType>(t);
    }
    if (j.contains("probability") && j["probability"].is_number())
        e.probability = j["probability"].get<float>();
    if (j.contains("parameter") && j["parameter"].is_number_integer())
        e.parameter = j["parameter"].get<int>();
    return e;
}

}  // namespace

// The pointer leads into this Data object, so it must not outlive it. KestovaEventsActive relies
// on that by comparing addresses. The names must match exactly, including case.
const SDK* Data::ActiveSDK() const {
    if (gameEvents.activeSDK == "kestova") return &kestova;
    if (gameEvents.activeSDK == "zorva") return &zorva;
    return nullptr;
}

Data Data::FromJson(const json& j) {
    Data d;
    if (!j.is_object()) return d;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "zorva") {
            d.zorva = ReadSdk(*it, key);
        } else if (key == "kestova") {
            d.kestova = ReadSdk(*it, key);
        } else if (key == "gameEvents" && it->is_object()) {
            const json& g = *it;
            ReadBool(g, "isActive", d.gameEvents.isActive, key);
            if (g.contains("activeSDK") && g["activeSDK"].is_string())
                d.gameEvents.activeSDK = g["activeSDK"].get<std::string>();
            if (g.contains("events") && g["events"].is_object())
                for (auto e = g["events"].begin(); e != g["events"].end(); ++e)
                    d.gameEvents.events[e.key()] = ReadEvent(*e, "gameEvents.events." + e.key());
        } else {
            // A "gameEvents" section that is not an object lands here too, and the defaults of
            // `gameEvents` stay in force.
            d.other[key] = *it;
        }
    }
    return d;
}

std::shared_ptr<const Data> Data::LoadFile(const std::string& path) {
    json j;
    if (!std::filesystem::exists(path) || !engine::JsonFile::Read(path, j)) return nullptr;
    // A file holding, say, an array parses well, and FromJson would turn it into plain defaults.
    // Returning null instead lets LoadResource go on to its next path.
    if (!j.is_object()) {
        Log::Warning("configuration " + path + " is not a JSON object");
        return nullptr;
    }
    return std::make_shared<const Data>(FromJson(j));
}

std::shared_ptr<const Data> Data::LoadResource() {
    for (const char* resource : {"GameData/Data", "Data/Data"}) {
        const std::string path = engine::Application::AssetPath(std::string(resource) + ".json");
        if (auto d = LoadFile(path)) return d;
    }
    Log::Warning("no configuration asset GameData/Data; the publisher services stay off");
    return nullptr;
}

}  // namespace game
