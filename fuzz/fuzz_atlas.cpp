// A texture atlas index (assets/art/atlases/*.json): any text is read or skipped with a
// log line; look-ups afterwards never throw or read past an entry.
#include "engine/render/sprites.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const std::string dir = [] {
        const std::string d = fuzz::Scratch() + "/atlases";
        fs::create_directories(d);
        return d;
    }();
    fuzz::WriteFile(dir + "/fuzz.json", data, size);
    engine::Sprites::SetFolder(dir);
    for (const std::string& name : engine::Sprites::Names()) {
        engine::Sprites::Get(name);
        engine::Sprites::Info(name);
    }
    engine::Sprites::Get("ui_dot");
    return 0;
}
