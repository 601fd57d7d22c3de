#pragma once
// Booleans, integer arrays and string arrays kept in Prefs.
//
// A boolean is a plain int under its key: 1 for true, 0 for false; it reads true exactly
// when the stored int is 1. An array is one string value under its key holding JSON
// text: [3,1,4] or ["MIRRA","BENDO"]. A key that is absent, holds another type or holds
// text that is not such an array reads as the default (false / an empty array); the
// last case is logged.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ArrayPrefs {
  public:
    static void SetBool(std::string_view key, bool value);
    /// `defaultValue` when the key is absent or not an int; else stored int == 1.
    static bool GetBool(std::string_view key, bool defaultValue = false);

    static void SetIntArray(std::string_view key, const std::vector<int>& values);
    static std::vector<int> GetIntArray(std::string_view key);

    /// Strings should be UTF-8: other bytes are stored as U+FFFD.
    static void SetStringArray(std::string_view key, const std::vector<std::string>& values);
    static std::vector<std::string> GetStringArray(std::string_view key);
};

}  // namespace engine
