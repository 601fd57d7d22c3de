/*
 * Turns sound names into loaded clips through a JSON index. The index is read on first use into a
 * static, and a second static maps each name to its file, so later lookups do not scan the index
 * again. ReadSoundIndex, SoundFile and SoundSetNames work on what they are passed and keep no
 * state, while Sound, SoundSet and SoundNames use the game's own index.
 */
#include "content/sound_library.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/json_fields.h"
#include "engine/storage/json_file.h"

namespace content {

using engine::Log;
using engine::Str;

namespace {
const nlohmann::ordered_json& SoundIndex() {
    static const nlohmann::ordered_json index =
        ReadSoundIndex(engine::Application::AssetPath("audio/sounds.json"));
    return index;
}

// Name → clip file of the index, as SoundFile finds it (the first entry of a name counts;
// a broken one gives ""), made once: each car made asks for a few dozen clips by name.
const std::unordered_map<std::string, std::string>& FilesByName() {
    static const auto files = [] {
        std::unordered_map<std::string, std::string> out;
        if (const auto* sounds = engine::JsonArray(SoundIndex(), "sounds"))
            for (const auto& s : *sounds) {
                const std::string name = engine::JsonString(s, "name");
                if (!out.contains(name)) out.emplace(name, SoundFile(SoundIndex(), name));
            }
        return out;
    }();
    return files;
}
}  // namespace

nlohmann::ordered_json ReadSoundIndex(const std::string& path) {
    nlohmann::ordered_json j;
    // A file holding an array or a bare value is valid JSON but is replaced too, so callers can
    // rely on getting an object.
    if (!engine::JsonFile::Read(path, j) || !j.is_object()) {
        Log::Warning(Str("sounds: no sound index in ", path, "; the game plays silently"));
        return nlohmann::ordered_json::object();
    }
    return j;
}

std::string SoundFile(const nlohmann::ordered_json& index, const std::string& name) {
    // Entries of the wrong shape are passed over: the index is outside data.
    if (const auto* sounds = engine::JsonArray(index, "sounds"))
        for (const auto& s : *sounds)
            if (engine::JsonString(s, "name") == name) {
                const std::string file = engine::JsonString(s, "file");
                // Keeps the path inside the audio folder. The test for two dots is a plain text
                // search, so "../a.ogg" is refused and so is "a..b.ogg". A refused entry ends the
                // search, even if a later one has the same name.
                if (file.empty() || file.front() == '/' || file.find("..") != std::string::npos)
                    return "";
                return file;
            }
    return "";
}

std::vector<std::string> SoundSetNames(const nlohmann::ordered_json& index,
                                       const std::string& set) {
    std::vector<std::string> out;
    const auto* sets = engine::JsonObject(index, "sets");
    const auto* entry = sets ? engine::JsonObject(*sets, set.c_str()) : nullptr;
    // Each lookup runs only if the one before it succeeded, so a missing set or clip list gives an
    // empty result. Members that are not strings are dropped, which moves later names forward.
    if (const auto* clips = entry ? engine::JsonArray(*entry, "clips") : nullptr)
        for (const auto& name : *clips)
            if (name.is_string()) out.push_back(name.get<std::string>());
    return out;
}

Clip Sound(const std::string& name) {
    const auto& files = FilesByName();
    // A name with a broken entry is in the map with an empty file, and is reported like an unknown
    // one.
    if (const auto it = files.find(name); it != files.end() && !it->second.empty())
        return engine::AudioClip::Load("audio/" + it->second);
    Log::Warning(Str("sounds: no sound named ", name));
    return nullptr;
}

std::vector<Clip> SoundSet(const std::string& set) {
    std::vector<Clip> out;
    const auto* sets = engine::JsonObject(SoundIndex(), "sets");
    // Tells an unknown set, which is logged, from a known set without clips, which returns empty
    // without a word.
    if (!sets || !engine::JsonObject(*sets, set.c_str())) {
        Log::Warning(Str("sounds: no sound set named ", set));
        return out;
    }
    // A name without a clip adds a null element, so callers must expect nulls in the list.
    for (const std::string& name : SoundSetNames(SoundIndex(), set)) out.push_back(Sound(name));
    return out;
}

std::vector<std::string> SoundNames() {
    std::vector<std::string> out;
    const auto& index = SoundIndex();
    // Indexing a const JSON object with a missing key is undefined, so the key is tested first.
    if (index.contains("sounds"))
        for (const auto& s : index["sounds"]) out.push_back(s.value("name", ""));
    return out;
}

}  // namespace content
