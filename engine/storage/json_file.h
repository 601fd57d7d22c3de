#pragma once
// JSON documents through nlohmann::ordered_json, so fields keep their written order.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class JsonFile {
  public:
    /// Arrays and objects nested deeper than this are refused as malformed.
    static constexpr int kMaxDepth = 256;

    /// Parses `text`. False on malformed JSON (or nesting deeper than kMaxDepth), with
    /// `error` (if given) holding the parser's message (byte position and what it
    /// expected); `out` is left as it was. Never throws.
    static bool Parse(std::string_view text, nlohmann::ordered_json& out,
                      std::string* error = nullptr);
    /// The same into a plain (key-sorted) document.
    static bool Parse(std::string_view text, nlohmann::json& out, std::string* error = nullptr);

    /// Reads and parses the file at `path`. False when it cannot be read or is not JSON;
    /// `out` is left as it was. Malformed contents and read errors other than a missing
    /// file get a warning in the log naming the file.
    static bool Read(const std::string& path, nlohmann::ordered_json& out,
                     std::string* error = nullptr);

    /// `value` as text (`indent` < 0: one line). Never throws: bytes that are not UTF-8
    /// inside strings become U+FFFD.
    static std::string Dump(const nlohmann::ordered_json& value, int indent = 2);

    /// Writes `value` pretty-printed with a final newline, replacing the file atomically
    /// (see WholeFile::Write).
    static bool Write(const std::string& path, const nlohmann::ordered_json& value, int indent = 2,
                      std::string* error = nullptr);
};

}  // namespace engine
