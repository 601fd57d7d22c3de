#pragma once
// Typed handles on keys of the saved progress store. A handle is only a name and the
// default its readers assume; every Get and Set goes straight to the store, so nothing
// is cached and every component sees the latest write.
//
//   Keys::Coins.Set(Keys::Coins.Get() + 250);
//   Keys::Car(3).Get() == kUsable;              // "Car3"
//   Keys::StarCount(1, 4).Set(3);               // "1_4_StarCount"

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/storage/array_prefs.h"
#include "engine/storage/prefs.h"

namespace game {

struct IntKey {
    std::string name;
    int def = 0;
    int Get() const { return engine::Prefs::GetInt(name, def); }
    /// With the default a particular reader assumes (some keys have several).
    int Get(int callerDefault) const { return engine::Prefs::GetInt(name, callerDefault); }
    void Set(int v) const { engine::Prefs::SetInt(name, v); }
    /// Adds `delta` to the stored value (or to the default), saturating at the ends of the
    /// int range instead of wrapping. Returns the new value.
    int Add(long long delta) const {
        const int v = engine::Mathf::AddSaturated(Get(), delta);
        Set(v);
        return v;
    }
    bool Exists() const { return engine::Prefs::HasKey(name); }
    void Delete() const { engine::Prefs::DeleteKey(name); }
};

struct FloatKey {
    std::string name;
    float def = 0.f;
    float Get() const { return engine::Prefs::GetFloat(name, def); }
    float Get(float callerDefault) const { return engine::Prefs::GetFloat(name, callerDefault); }
    void Set(float v) const { engine::Prefs::SetFloat(name, v); }
    bool Exists() const { return engine::Prefs::HasKey(name); }
};

struct StringKey {
    std::string name;
    std::string def;
    std::string Get() const { return engine::Prefs::GetString(name, def); }
    std::string Get(const std::string& callerDefault) const {
        return engine::Prefs::GetString(name, callerDefault);
    }
    void Set(const std::string& v) const { engine::Prefs::SetString(name, v); }
    bool Exists() const { return engine::Prefs::HasKey(name); }
};

/// A boolean of the array-preferences kind: stored as an int, true exactly when it is 1.
struct BoolKey {
    std::string name;
    bool def = false;
    bool Get() const { return engine::ArrayPrefs::GetBool(name, def); }
    void Set(bool v) const { engine::ArrayPrefs::SetBool(name, v); }
};

struct IntArrayKey {
    std::string name;
    std::vector<int> Get() const { return engine::ArrayPrefs::GetIntArray(name); }
    void Set(const std::vector<int>& v) const { engine::ArrayPrefs::SetIntArray(name, v); }
};

struct StringArrayKey {
    std::string name;
    std::vector<std::string> Get() const { return engine::ArrayPrefs::GetStringArray(name); }
    void Set(const std::vector<std::string>& v) const {
        engine::ArrayPrefs::SetStringArray(name, v);
    }
};

}  // namespace game
