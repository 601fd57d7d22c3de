/*
 * Builds a table of sky colours indexed by level, starting with the fallback in every slot and
 * overwriting only the slots that the JSON file describes properly. Any early return or skipped
 * entry therefore still leaves a full-size table.
 */
#include "content/levels/theme_colors.h"

#include "content/levels/level_file.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/json_file.h"

namespace content {

std::vector<engine::Color> ThemeColors::Load() {
    std::vector<engine::Color> colors(LevelFile::kLevelCount, kFallbackSky);
    std::vector<bool> seen(colors.size(), false);
    nlohmann::ordered_json doc;
    const std::string path = engine::Application::AssetPath("art/theme_colors.json");
    if (!engine::JsonFile::Read(path, doc) || !doc.is_object() || !doc.contains("themeColors") ||
        !doc["themeColors"].is_array()) {
        engine::Log::Warning(engine::Str("ThemeColors: cannot use ", path, "; plain sky colours"));
        return colors;
    }
    for (const auto& entry : doc["themeColors"]) {
        // A malformed entry is dropped on its own, so the remaining levels still load.
        if (!entry.is_object() || !entry.contains("level") || !entry["level"].is_number_integer() ||
            !entry.contains("sky") || !entry["sky"].is_array() || entry["sky"].size() < 3)
            continue;
        const int level = entry["level"].get<int>();
        const auto& sky = entry["sky"];
        if (level < 0 || level >= static_cast<int>(colors.size()) || !sky[0].is_number() ||
            !sky[1].is_number() || !sky[2].is_number())
            continue;
        // Channels are stored as 0 to 255 and alpha is optional: [51, 102, 255] becomes 0.2, 0.4,
        // 1.0 with alpha 1.
        const float a = sky.size() > 3 && sky[3].is_number() ? sky[3].get<float>() : 255.f;
        colors[static_cast<size_t>(level)] = {sky[0].get<float>() / 255.f,
                                              sky[1].get<float>() / 255.f,
                                              sky[2].get<float>() / 255.f, a / 255.f};
        // Marked only after the colour is written, so skipped entries get the warning below.
        seen[static_cast<size_t>(level)] = true;
    }
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) engine::Log::Warning(engine::Str("ThemeColors: no sky colour for level ", i));
    return colors;
}

}  // namespace content
