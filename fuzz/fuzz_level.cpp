// A level file (assets/levels/LevelN.json): any text is either refused with a reason or
// gives a road whose numbers are finite and within a piece's reach.
#include <cmath>
#include <cstdlib>

#include "content/levels/level_file.h"
#include "engine/storage/json_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    nlohmann::ordered_json doc;
    if (!engine::JsonFile::Parse(fuzz::Text(data, size), doc)) return 0;
    content::LevelData level;
    std::string error;
    if (!content::LevelFile::Parse(doc, level, &error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const auto& piece : level.pieces)
        for (const auto& p : piece.surface)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.y) > 1e5f) std::abort();
    level.FinishX();
    content::LevelFile::ToJson(level);
    return 0;
}
