#include "content/sound_library.h"

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/json_file.h"

namespace content {

using engine::Log;
using engine::Str;

namespace {
const nlohmann::ordered_json& SoundIndex() {
    static const nlohmann::ordered_json index = [] {
        nlohmann::ordered_json j;
        if (!engine::JsonFile::Read(engine::Application::AssetPath("audio/sounds.json"), j))
            Log::Warning("sounds: no sound index; the game plays silently");
        return j;
    }();
    return index;
}
}  // namespace

Clip Sound(const std::string& name) {
    const auto& index = SoundIndex();
    if (index.contains("sounds"))
        for (const auto& s : index["sounds"])
            if (s.value("name", "") == name)
                return engine::AudioClip::Load("audio/" + s.value("file", ""));
    Log::Warning(Str("sounds: no sound named ", name));
    return nullptr;
}

std::vector<Clip> SoundSet(const std::string& set) {
    std::vector<Clip> out;
    const auto& index = SoundIndex();
    if (!index.contains("sets") || !index["sets"].contains(set)) {
        Log::Warning(Str("sounds: no sound set named ", set));
        return out;
    }
    for (const auto& name : index["sets"][set].value("clips", nlohmann::ordered_json::array()))
        out.push_back(Sound(name.get<std::string>()));
    return out;
}

}  // namespace content
