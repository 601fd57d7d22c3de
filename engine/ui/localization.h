#pragma once
// Texts by phrase name in the player's language.
//
// Tables are flat JSON objects, phrase name -> text, one file per language:
// assets/localization/<Language>.json ("English.json", "Hindi.json"). A text may hold
// arguments {0}, {1}, ... filled by Format. The current language is stored in the
// key-value store under "Language" (default "English"); SetLanguage stores it and every
// LocalizedText refreshes. A change made to that key by other code is noticed once a
// frame (the UI's input step).
//
// A phrase missing from the current language falls back to English, then to the phrase
// name itself, with one log line per phrase.

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class Localization {
  public:
    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kDefaultLanguage = "English";

    /// The stored language (default "English").
    static std::string CurrentLanguage();
    /// Stores `language`, loads its table and refreshes every localised text.
    static void SetLanguage(const std::string& language);
    /// Languages with a table in the folder, sorted.
    static std::vector<std::string> Languages();

    /// The phrase in the current language (fallbacks as above).
    static std::string Get(const std::string& phrase);
    static std::string Get(const std::string& phrase, const std::vector<std::string>& args);
    /// True when the current language's table (or English) has the phrase.
    static bool Has(const std::string& phrase);
    /// Replaces {0}, {1}, ... with the arguments; a placeholder without one stays as is.
    static std::string Format(const std::string& text, const std::vector<std::string>& args);

    /// Reads tables from `folder` from now on (default: assets/localization).
    static void SetFolder(std::string folder);
    /// Forgets loaded tables (they are read again when needed).
    static void Reload();
    /// Raises LanguageChanged when the stored language differs from the one last applied.
    static void CheckLanguage();

    /// Raised after the language changed.
    static inline Event<> LanguageChanged;
};

}  // namespace engine
