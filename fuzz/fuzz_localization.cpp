// A localisation table (assets/localization/<Language>.json) and the stored language name:
// any table text or name gives phrases or fallbacks, never a crash or a file elsewhere.
#include "engine/storage/prefs.h"
#include "engine/ui/localization.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        const std::string d = fuzz::Scratch() + "/localization";
        std::filesystem::create_directories(d);
        return d;
    }();
    const std::string text = fuzz::Text(data, size);
    // Inputs starting with '@' are a stored language name; the rest is a table.
    if (!text.empty() && text[0] == '@') {
        engine::Localization::SetFolder(dir);
        engine::Prefs::SetString(engine::Localization::kLanguageKey, text.substr(1));
    } else {
        fuzz::WriteFile(dir + "/Fuzz.json", data, size);
        engine::Localization::SetFolder(dir);
        engine::Prefs::SetString(engine::Localization::kLanguageKey, "Fuzz");
    }
    engine::Localization::CheckLanguage();
    engine::Localization::Get("MenuPlay");
    engine::Localization::Get("DayN", {"3", "x"});
    engine::Localization::Format(text, {"a", "b"});
    return 0;
}
