#pragma once
// Conversions between the game's maps and lists and Java collections, for the calls into
// the publisher's SDK.

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/java_bridge.h"

namespace game::kestova {

class BridgeUtil {
  public:
    using StringMap = std::map<std::string, std::string>;
    /// The value types a Java object can be made from (GenerateObjectForAndroid).
    using Value = std::variant<std::string, int, long long, float, double, bool>;

    /// A java.util.HashMap with every pair as Java strings, put through the raw method id
    /// of "put". A Java exception while putting ends the loop and stays pending.
    static engine::JavaObjectPtr getHashMapFromDictionary(const StringMap& map);
    /// The same for typed values: keys become Java strings, values boxed Java objects.
    static engine::JavaObjectPtr getHashMapFromDictionaryObject(
        const std::map<std::string, Value>& map);
    /// The Java wrapper object of `value` (java.lang.Integer for an int, ...).
    static engine::JavaObjectPtr GenerateObjectForAndroid(const Value& value);
    /// A Java map's pairs as text; an empty map for a missing one.
    static StringMap getDictionaryFromHashMap(const engine::JavaObjectPtr& hashMap);
    /// A java.util.ArrayList of the strings in order; null for a missing list.
    static engine::JavaObjectPtr getArrayListFromList(const std::vector<std::string>* list);
    /// A raw Java array of java.lang.String, element i = values[i].
    static engine::JavaObjectPtr ConvertToStringJNIArray(const std::vector<std::string>& values);

    /// Value type → Java wrapper class name, built on first use.
    static const std::map<std::string, std::string>& androidClassTable();
};

}  // namespace game::kestova
