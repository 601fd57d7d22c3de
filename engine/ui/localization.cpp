/*
 * Finds the text of a phrase in the current language, then in the default one, and otherwise
 * returns the phrase itself. The current language comes from Prefs on each call, and its table is
 * read from a JSON file on first use and kept until Reload. CheckLanguage compares that language
 * with the last one applied and raises LanguageChanged when they differ. Tables, given warnings
 * and the applied language share one static State.
 */
#include "engine/ui/localization.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/json_file.h"
#include "engine/storage/prefs.h"
#include "engine/storage/whole_file.h"

namespace engine {
namespace {

using Table = std::unordered_map<std::string, std::string>;

struct State {
    std::string folder;  ///< empty: assets/localization
    std::map<std::string, Table> tables;
    // Keys of warnings already logged: "file:" plus a path, "name:" plus a language, or a language
    // and phrase joined by a colon. Each is logged once until Reload.
    std::set<std::string> warned;
    std::string applied;  ///< language the texts show
};

State& S() {
    static State s;
    return s;
}

std::string Folder() {
    const State& s = S();
    return s.folder.empty() ? Application::AssetPath("localization") : s.folder;
}

/// A language is the name of a table file in the folder: letters, digits, spaces, '-'
/// and '_' only, so a stored name can never reach a file elsewhere ("../x").
bool IsTableName(const std::string& language) {
    if (language.empty() || language.size() > 64) return false;
    return std::all_of(language.begin(), language.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == ' ' || c == '-' || c == '_';
    });
}

// A table that fails to load is stored empty, so later lookups do not go back to the disk. The
// returned reference survives the loading of other tables, as map entries do not move, but not a
// Reload.
const Table& TableOf(const std::string& language) {
    State& s = S();
    if (auto it = s.tables.find(language); it != s.tables.end()) return it->second;
    Table t;
    const std::string path = Folder() + "/" + language + ".json";
    nlohmann::json j;
    std::string text, why = "not a table of phrases";
    // Checked before the read, so a name that is no table name never opens a file.
    if (!IsTableName(language)) {
        why = "not a language name";
    } else if (!WholeFile::Read(path, text, &why) || !JsonFile::Parse(text, j, &why) ||
               !j.is_object()) {
        // Discards whatever the failed attempt left, so the test below takes the warning path.
        j = nlohmann::json();
    }
    if (j.is_object()) {
        for (auto& [k, v] : j.items())
            if (v.is_string()) t[k] = v.get<std::string>();
    } else if (s.warned.insert("file:" + path).second) {
        Log::Warning(Str("Localization: no table for '", language, "' at ", path, " (", why, ")"));
    }
    return s.tables.emplace(language, std::move(t)).first->second;
}

// Null means the phrase is missing, which keeps it apart from a phrase translated as an empty
// text.
const std::string* Lookup(const std::string& language, const std::string& phrase) {
    const Table& t = TableOf(language);
    auto it = t.find(phrase);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace

std::string Localization::CurrentLanguage() {
    std::string language = Prefs::GetString(kLanguageKey, kDefaultLanguage);
    if (IsTableName(language)) return language;
    if (S().warned.insert("name:" + language).second)
        Log::Warning(Str("Localization: the stored language ",
                         JsonFile::Dump(nlohmann::ordered_json(language), -1),
                         " is not a language name; showing ", kDefaultLanguage));
    return kDefaultLanguage;
}

void Localization::SetLanguage(const std::string& language) {
    // The name is stored as given; if it is no table name, CurrentLanguage answers with the
    // default instead.
    Prefs::SetString(kLanguageKey, language);
    CheckLanguage();
}

void Localization::CheckLanguage() {
    std::string now = CurrentLanguage();
    State& s = S();
    if (now == s.applied) return;
    // Set before raising the event, so a listener that calls CheckLanguage again finds no
    // difference and does not raise it endlessly.
    s.applied = now;
    TableOf(now);
    LanguageChanged.Raise();
}

std::vector<std::string> Localization::Languages() {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(Folder(), ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Localization::Get(const std::string& phrase) {
    const std::string lang = CurrentLanguage();
    if (const std::string* t = Lookup(lang, phrase)) return *t;
    State& s = S();
    const std::string* fallback =
        lang != kDefaultLanguage ? Lookup(kDefaultLanguage, phrase) : nullptr;
    if (s.warned.insert(lang + ":" + phrase).second)
        Log::Warning(Str("Localization: no phrase '", phrase, "' in ", lang,
                         fallback ? "; showing English" : "; showing its name"));
    return fallback ? *fallback : phrase;
}

std::string Localization::Get(const std::string& phrase, const std::vector<std::string>& args) {
    return Format(Get(phrase), args);
}

bool Localization::Has(const std::string& phrase) {
    // Also true when only the default language has the phrase, since Get would then show that
    // text.
    return Lookup(CurrentLanguage(), phrase) || Lookup(kDefaultLanguage, phrase);
}

std::string Localization::Format(const std::string& text, const std::vector<std::string>& args) {
    if (args.empty()) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i + 1);
            // Allows one to three characters between the braces, which keeps the number small
            // enough for stoul. "{}" and "{name}" are copied unchanged.
            if (close != std::string::npos && close > i + 1 && close - i <= 4) {
                const std::string num = text.substr(i + 1, close - i - 1);
                if (std::all_of(num.begin(), num.end(),
                                [](char c) { return c >= '0' && c <= '9'; })) {
                    size_t n = std::stoul(num);
                    // "{0} of {1}" with "3" and "10" gives "3 of 10"; an index past the arguments
                    // leaves its placeholder in the text. Inserted arguments are not scanned, so
                    // braces inside them stay as they are.
                    if (n < args.size()) {
                        out += args[n];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += text[i];
    }
    return out;
}

void Localization::SetFolder(std::string folder) {
    S().folder = std::move(folder);
    Reload();
}

void Localization::Reload() {
    State& s = S();
    s.tables.clear();
    s.warned.clear();
    // With nothing applied, the next CheckLanguage raises LanguageChanged even if the language is
    // the same, so listeners pick up the reloaded tables.
    s.applied.clear();
}

}  // namespace engine
