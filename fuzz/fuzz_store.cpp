// The progress store file: any bytes as prefs.db (and as the list of unsaved changes beside
// it). Opening never crashes; whatever opens can be read, written and closed again.
#include <cstring>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/storage/prefs.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string dir = fuzz::Scratch() + "/store";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Text that starts like the unsaved list of a failed save goes there; anything else is the
    // store itself.
    const bool unsaved = size >= 7 && std::memcmp(data, "hillvex", 7) == 0;
    fuzz::WriteFile(dir + (unsaved ? "/prefs.db.unsaved" : "/prefs.db"), data, size);
    bool wipe = false;
    engine::PrefKeyMap<std::optional<engine::PrefValue>> changes;
    engine::Prefs::DecodeUnsaved(fuzz::Text(data, size), wipe, changes);
    if (engine::Prefs::Open(dir)) {
        for (const auto& e : engine::Prefs::Entries()) engine::Prefs::Value(e.key);
        engine::Prefs::SetInt("Coins", 1);
        engine::Prefs::Save();
    }
    engine::Prefs::Close();
    return 0;
}
