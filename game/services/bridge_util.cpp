/*
 * Builds Java collections and boxed objects from C++ values, and reads a Java map back into a C++
 * one. Classes come from BridgeCall::Find, so a missing Java class shows up here as a null object
 * and not as a pending exception. Typed values go from variant index to type key to Java class
 * name, then to that class's constructor.
 */
#include "game/services/bridge_util.h"

#include "game/services/bridge_call.h"

namespace game::kestova {

using namespace engine;

namespace {
// Indexed by the variant's alternative, so the names must keep the order of BridgeUtil::Value, and
// each must be a key of androidClassTable.
const char* TypeKey(const BridgeUtil::Value& v) {
    static const char* names[] = {"string", "int", "long", "float", "double", "bool"};
    return names[v.index()];
}
JavaValue Plain(const BridgeUtil::Value& v) {
    return std::visit([](const auto& x) { return JavaValue(x); }, v);
}
JavaObjectPtr NewHashMap() {
    auto cls = BridgeCall::Find("java.util.HashMap");
    return cls ? cls->New() : nullptr;
}
JavaObjectPtr JavaString(const std::string& s) {
    auto cls = BridgeCall::Find("java.lang.String");
    return cls ? cls->New({s}) : nullptr;
}
// JNI descriptor of Map.put: two Objects in, one Object out. The lookup fails unless it matches
// exactly.
const char* kPutSignature = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";
}  // namespace

const std::map<std::string, std::string>& BridgeUtil::androidClassTable() {
    static const std::map<std::string, std::string> table{
        {"string", "java.lang.String"}, {"int", "java.lang.Integer"},
        {"long", "java.lang.Long"},     {"float", "java.lang.Float"},
        {"double", "java.lang.Double"}, {"bool", "java.lang.Boolean"}};
    return table;
}

JavaObjectPtr BridgeUtil::getHashMapFromDictionary(const StringMap& map) {
    JavaObjectPtr hashMap = NewHashMap();
    if (!hashMap) return nullptr;
    const JavaMethodId put = hashMap->GetMethodID("put", kPutSignature);
    // Without the method id the caller gets an empty map, not null.
    if (!put) return hashMap;
    for (const auto& [k, v] : map) {
        // The two wrappers go out of scope after each pair, as JNI local references would.
        JavaObjectPtr key = JavaString(k), value = JavaString(v);
        hashMap->CallMethod(put, {key, value});
        // JNI allows hardly any calls while an exception is pending, so no further pair is put;
        // the map keeps the pairs put before it.
        if (JavaRuntime::ExceptionCheck()) break;  // passed on to the caller
    }
    return hashMap;
}

JavaObjectPtr BridgeUtil::getHashMapFromDictionaryObject(const std::map<std::string, Value>& map) {
    JavaObjectPtr hashMap = NewHashMap();
    if (!hashMap) return nullptr;
    const JavaMethodId put = hashMap->GetMethodID("put", kPutSignature);
    if (!put) return hashMap;
    for (const auto& [k, v] : map) {
        hashMap->CallMethod(put, {JavaString(k), GenerateObjectForAndroid(v)});
        if (JavaRuntime::ExceptionCheck()) break;
    }
    return hashMap;
}

JavaObjectPtr BridgeUtil::GenerateObjectForAndroid(const Value& value) {
    // For an int 5 the index is 1, the key "int" and the class java.lang.Integer, made with 5.
    // at() throws for a key that the table lacks.
    const std::string& cls = androidClassTable().at(TypeKey(value));
    auto javaClass = BridgeCall::Find(cls);
    return javaClass ? javaClass->New({Plain(value)}) : nullptr;
}

BridgeUtil::StringMap BridgeUtil::getDictionaryFromHashMap(const JavaObjectPtr& hashMap) {
    StringMap out;
    if (!hashMap) return out;
    JavaObjectPtr keys = hashMap->Call("keySet").AsObject();
    JavaObjectPtr it = keys ? keys->Call("iterator").AsObject() : nullptr;
    while (it && it->Call("hasNext").AsBool()) {
        // The key stays a Java value for the lookup and becomes text only for `out`; keys with the
        // same text end as one entry, holding the last value read.
        JavaValue key = it->Call("next");
        out[key.AsString()] = hashMap->Call("get", {key}).AsString();
    }
    return out;
}

JavaObjectPtr BridgeUtil::getArrayListFromList(const std::vector<std::string>* list) {
    if (!list) return nullptr;
    auto cls = BridgeCall::Find("java.util.ArrayList");
    JavaObjectPtr arrayList = cls ? cls->New() : nullptr;
    if (!arrayList) return nullptr;
    for (const std::string& s : *list) arrayList->Call("add", {s});
    return arrayList;
}

JavaObjectPtr BridgeUtil::ConvertToStringJNIArray(const std::vector<std::string>& values) {
    auto arrays = BridgeCall::Find("java.lang.reflect.Array");
    if (!arrays) return nullptr;
    JavaObjectPtr array =
        arrays->CallStatic("newInstance", {"java/lang/String", static_cast<int>(values.size())})
            .AsObject();
    if (!array) return nullptr;
    for (size_t i = 0; i < values.size(); ++i) array->Call("set", {static_cast<int>(i), ""});
    for (size_t i = 0; i < values.size(); ++i) array->Call("set", {static_cast<int>(i), values[i]});
    return array;
}

}  // namespace game::kestova
