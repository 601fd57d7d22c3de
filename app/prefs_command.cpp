/*
 * Runs one prefs command against a data folder's store and returns the process exit code. The
 * arguments are first sorted into flags and plain words and checked completely, so a malformed
 * command line ends before the store is opened. Then the store is opened, the verb runs, and the
 * store is closed on a shared path at the end. Results go to stdout, while problems and usage go
 * to stderr, so a script can read the output directly.
 */
#include "app/prefs_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/json_file.h"
#include "engine/storage/prefs.h"

namespace app {
namespace {

using engine::Prefs;
using engine::PrefType;
using engine::PrefValue;

constexpr const char* kUsage =
    "usage: hillvex prefs list [--data-dir DIR]\n"
    "       hillvex prefs get KEY [--data-dir DIR]\n"
    "       hillvex prefs set KEY VALUE [--int|--float|--string] [--data-dir DIR]\n"
    "       hillvex prefs delete KEY [--data-dir DIR]\n";

// Returns the exit code 2 so that callers can report and leave in one statement. An empty problem
// prints the usage alone.
int Usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "hillvex prefs: " << problem << "\n";
    std::cerr << kUsage;
    return 2;
}

/// The whole of `text` as a value of `type`; nullopt when it is not one.
std::optional<PrefValue> ParseValue(const std::string& text, PrefType type) {
    const char* first = text.data();
    const char* last = first + text.size();
    switch (type) {
        case PrefType::Int: {
            int v = 0;
            auto [end, ec] = std::from_chars(first, last, v);
            // The end check refuses "12abc", and ec also reports a number that does not fit an
            // int.
            if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
            return v;
        }
        case PrefType::Float: {
            float v = 0;
            auto [end, ec] = std::from_chars(first, last, v);
            // The store keeps numbers, and a NaN or an infinity is none.
            if (ec != std::errc() || end != last || text.empty() || !std::isfinite(v))
                return std::nullopt;
            return v;
        }
        case PrefType::String:
            // Any text is a valid string, including an empty one, so this case cannot fail.
            return text;
    }
    return std::nullopt;
}

/// Passes on the store's warnings and errors: the command's own output stays clean.
void ReportLog() {
    for (const auto& line : engine::Log::Recent())
        if (line.starts_with("warning: ") || line.starts_with("error: "))
            std::cerr << "hillvex prefs: " << line << "\n";
}

}  // namespace

int PrefsCommand(const std::vector<std::string>& args) {
    std::string dataDir;
    std::optional<PrefType> type;
    std::vector<std::string> words;
    bool flags = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only a double dash marks a flag, so a negative number such as -5 is a plain word and can
        // be stored directly. After a bare "--" every word is plain, which lets a key or value
        // itself begin with two dashes.
        if (!flags || !a.starts_with("--")) {
            words.push_back(a);
        } else if (a == "--") {
            flags = false;
        } else if (a == "--data-dir") {
            if (++i == args.size()) return Usage("--data-dir needs a folder");
            dataDir = args[i];
        } else if (a.starts_with("--data-dir=")) {
            dataDir = a.substr(std::string_view("--data-dir=").size());
        } else if (a == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (PrefType t; engine::ParsePrefType(std::string_view(a).substr(2), t)) {
            // Repeating the same type flag is harmless; two different ones are refused.
            if (type && *type != t) return Usage("give one of --int, --float, --string");
            type = t;
        } else {
            return Usage("unknown option " + a);
        }
    }
    // Accepts the arguments with or without the leading command word. Only the first word is
    // dropped.
    if (!words.empty() && words[0] == "prefs") words.erase(words.begin());
    if (words.empty()) return Usage("");
    const std::string& verb = words[0];
    // The expected word count includes the verb itself: "set KEY VALUE" makes 3. Zero marks an
    // unknown verb.
    size_t wanted = verb == "list"                      ? 1
                    : verb == "get" || verb == "delete" ? 2
                    : verb == "set"                     ? 3
                                                        : 0;
    if (wanted == 0) return Usage("unknown command " + verb);
    if (words.size() != wanted) return Usage("wrong number of arguments for " + verb);
    if (type && verb != "set") return Usage("a type flag only goes with set");

    // Echo goes off and old lines are cleared, so ReportLog prints only what opening the store
    // logged, and in this command's own format.
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    std::string folder = engine::DataFolder::Resolve(dataDir);
    bool open = !folder.empty() && Prefs::Open(folder);
    ReportLog();
    if (!open) {
        std::cerr << "hillvex prefs: no usable store in " << (folder.empty() ? dataDir : folder)
                  << "\n";
        return 1;
    }

    int rc = 0;
    if (verb == "list") {
        for (const auto& e : Prefs::Entries()) {
            std::string text = e.type() == PrefType::String
                                   ? engine::JsonFile::Dump(std::get<std::string>(e.value), -1)
                                   : engine::PrefValueText(e.value);
            std::cout << e.key << ' ' << engine::PrefTypeName(e.type()) << ' ' << text << '\n';
        }
    } else if (verb == "get") {
        if (auto value = Prefs::Value(words[1])) {
            std::cout << engine::PrefValueText(*value) << '\n';
        } else {
            std::cerr << "hillvex prefs: no key " << words[1] << "\n";
            rc = 1;
        }
    } else if (verb == "set") {
        const std::string& key = words[1];
        // An existing key supplies the type when no flag was given; a new key has none, so the
        // user must choose.
        if (!type) type = Prefs::GetType(key);
        std::optional<PrefValue> value;
        if (!type) {
            // Sets rc instead of returning, so control still reaches Prefs::Close below.
            rc = Usage("new key " + key + ": give --int, --float or --string");
        } else if (!(value = ParseValue(words[2], *type))) {
            // Only Int and Float can get here, which is why two endings are enough.
            rc = Usage("\"" + words[2] + "\" is not a" +
                       (*type == PrefType::Int ? "n int" : " finite float"));
        } else {
            // The variant's active alternative matches the type parsed above, and exactly one of
            // the three setters is compiled for each alternative.
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, int>) Prefs::SetInt(key, v);
                    if constexpr (std::is_same_v<V, float>) Prefs::SetFloat(key, v);
                    if constexpr (std::is_same_v<V, std::string>) Prefs::SetString(key, v);
                },
                *value);
        }
    } else {
        Prefs::DeleteKey(words[1]);
    }
    // Drops the lines already printed after opening, so the second ReportLog does not repeat them.
    engine::Log::Clear();
    Prefs::Close();  // commits and syncs
    ReportLog();
    return rc;
}

}  // namespace app
