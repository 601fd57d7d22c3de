/*
 * Implements in C++ the Java and Android classes that are reached through the bridge: boxes,
 * collections, arrays, JSON, Uri, Intent and the activity. Each object registers its methods by
 * name in its constructor, as lambdas working on its own fields, and reports Java exceptions
 * through JavaRuntime::Throw followed by an empty result. DefineAndroidJavaClasses then publishes
 * the constructors, static methods and fields under their Java class names. A share travels from
 * an Intent filled by its setters through the activity's startActivity to AndroidDevice's record
 * and on to ShareSheet.
 */
#include "engine/platform/desktop_java_classes.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/android_device.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/share_sheet.h"
#include "engine/storage/json_file.h"

namespace engine {
namespace {

/// java.lang.Integer, Long, Float, Double, Boolean and String objects made with `new`.
class JavaBox : public JavaObject {
  public:
    // The value is kept as it was given, and each getter converts it only when asked, so the class
    // name does not force the type held inside. The lambdas hold a raw this, here and in the
    // classes below, so they are good only while the object lives at its address; make objects
    // with make_shared and pass the pointer.
    JavaBox(std::string cls, JavaValue value)
        : JavaObject(std::move(cls)), value_(std::move(value)) {
        Define("toString", [this](const JavaArgs&) { return JavaValue(value_.AsString()); });
        Define("intValue", [this](const JavaArgs&) { return JavaValue(value_.AsInt()); });
        Define("longValue", [this](const JavaArgs&) { return JavaValue(value_.AsLong()); });
        Define("floatValue", [this](const JavaArgs&) { return JavaValue(value_.AsFloat()); });
        Define("doubleValue", [this](const JavaArgs&) { return JavaValue(value_.AsDouble()); });
        Define("booleanValue", [this](const JavaArgs&) { return JavaValue(value_.AsBool()); });
    }

  private:
    JavaValue value_;
};

/// Two values are the same map key when they have the same type and text.
bool SameKey(const JavaValue& a, const JavaValue& b) {
    // Yields a pair of type name and text. A box gives its Java class name, so an Integer box and
    // a String box that both read "1" are different keys. A box equals a bare value only if
    // TypeName returns exactly that class name.
    auto unbox = [](const JavaValue& v) -> std::pair<std::string, std::string> {
        if (auto o = v.AsObject())
            if (dynamic_cast<JavaBox*>(o.get())) return {o->className(), v.AsString()};
        return {v.TypeName(), v.AsString()};
    };
    return unbox(a) == unbox(b);
}

class JavaIterator : public JavaObject {
  public:
    // Works on its own copy of the values, so adding to the list during a loop neither disturbs
    // the iterator nor shows up in it. Java's ArrayList would throw
    // ConcurrentModificationException there.
    explicit JavaIterator(std::vector<JavaValue> items)
        : JavaObject("java.util.Iterator"), items_(std::move(items)) {
        Define("hasNext", [this](const JavaArgs&) { return JavaValue(next_ < items_.size()); });
        Define("next", [this](const JavaArgs&) -> JavaValue {
            if (next_ >= items_.size()) {
                JavaRuntime::Throw("java.util.NoSuchElementException", "iterator at its end");
                return {};
            }
            return items_[next_++];
        });
    }

  private:
    std::vector<JavaValue> items_;
    size_t next_ = 0;
};

/// java.util.HashSet / ArrayList share this: an ordered list of values.
class JavaList : public JavaObject {
  public:
    explicit JavaList(std::string cls, std::vector<JavaValue> items = {})
        : JavaObject(std::move(cls)), items_(std::move(items)) {
        // Appends without looking for duplicates, whatever class name the list carries. A HashSet
        // made by keySet has distinct elements because the map's keys already are.
        Define("add", [this](const JavaArgs& a) {
            if (!a.empty()) items_.push_back(a[0]);
            return JavaValue(true);
        });
        Define("get", [this](const JavaArgs& a) -> JavaValue {
            // A missing index becomes -1 and so ends in the same exception as one out of range.
            const int i = a.empty() ? -1 : a[0].AsInt(-1);
            if (i < 0 || i >= static_cast<int>(items_.size())) {
                JavaRuntime::Throw("java.lang.IndexOutOfBoundsException", std::to_string(i));
                return {};
            }
            return items_[static_cast<size_t>(i)];
        });
        Define("size",
               [this](const JavaArgs&) { return JavaValue(static_cast<int>(items_.size())); });
        Define("iterator", [this](const JavaArgs&) {
            return JavaValue(JavaObjectPtr(std::make_shared<JavaIterator>(items_)));
        });
        // Follows Java's format: two elements a and b give [a, b], and an empty list gives []. The
        // separator goes before each element except the first.
        Define("toString", [this](const JavaArgs&) {
            std::string s = "[";
            for (size_t i = 0; i < items_.size(); ++i)
                s += (i ? ", " : "") + items_[i].AsString("null");
            return JavaValue(s + "]");
        });
    }
    const std::vector<JavaValue>& items() const { return items_; }

  private:
    std::vector<JavaValue> items_;
};

/// java.util.HashMap; keys iterate in the order they were first put.
class JavaHashMap : public JavaObject {
  public:
    JavaHashMap() : JavaObject("java.util.HashMap") {
        // An equal key keeps its place and its first key object; only the value is swapped, and
        // the old one is returned. For example, put("a", 1) returns an empty value, and a
        // following put("a", 2) returns 1 and leaves the size at 1.
        Define("put", [this](const JavaArgs& a) -> JavaValue {
            if (a.size() < 2) return {};
            for (auto& [k, v] : entries_)
                if (SameKey(k, a[0])) return std::exchange(v, a[1]);
            entries_.emplace_back(a[0], a[1]);
            return {};
        });
        // An absent key and a key stored with an empty value look the same here; containsKey tells
        // them apart.
        Define("get", [this](const JavaArgs& a) -> JavaValue {
            if (a.empty()) return {};
            for (auto& [k, v] : entries_)
                if (SameKey(k, a[0])) return v;
            return {};
        });
        Define("containsKey", [this](const JavaArgs& a) {
            for (auto& e : entries_)
                if (!a.empty() && SameKey(e.first, a[0])) return JavaValue(true);
            return JavaValue(false);
        });
        Define("size",
               [this](const JavaArgs&) { return JavaValue(static_cast<int>(entries_.size())); });
        // The set is a copy taken now. Unlike Java's live view, it does not show a later put, and
        // adding to it leaves the map alone.
        Define("keySet", [this](const JavaArgs&) {
            std::vector<JavaValue> keys;
            for (auto& e : entries_) keys.push_back(e.first);
            return JavaValue(JavaObjectPtr(std::make_shared<JavaList>("java.util.HashSet", keys)));
        });
        Define("toString", [this](const JavaArgs&) {
            std::string s = "{";
            for (size_t i = 0; i < entries_.size(); ++i)
                s += (i ? ", " : "") + entries_[i].first.AsString("null") + "=" +
                     entries_[i].second.AsString("null");
            return JavaValue(s + "}");
        });
    }

  private:
    // No two entries have keys equal under SameKey, because put is the only writer and searches
    // before it appends. Lookups scan from the front, so their cost grows with the number of
    // entries.
    std::vector<std::pair<JavaValue, JavaValue>> entries_;
};

/// A raw object array ("[Ljava/lang/String;").
class JavaArray : public JavaObject {
  public:
    // A negative length is clamped to 0 before the cast, since -1 as size_t would ask for an
    // enormous vector. Nothing resizes the array later, and its slots hold empty values until set
    // fills them.
    JavaArray(std::string elementClass, int length)
        : JavaObject("[" + std::move(elementClass)),
          items_(static_cast<size_t>(std::max(0, length))) {
        Define("length",
               [this](const JavaArgs&) { return JavaValue(static_cast<int>(items_.size())); });
        Define("get", [this](const JavaArgs& a) -> JavaValue {
            const int i = a.empty() ? -1 : a[0].AsInt(-1);
            if (i < 0 || i >= static_cast<int>(items_.size())) {
                JavaRuntime::Throw("java.lang.ArrayIndexOutOfBoundsException", std::to_string(i));
                return {};
            }
            return items_[static_cast<size_t>(i)];
        });
        Define("set", [this](const JavaArgs& a) -> JavaValue {
            const int i = a.empty() ? -1 : a[0].AsInt(-1);
            // A call with an index but no value is refused here too, because a[1] below would read
            // past the arguments.
            if (i < 0 || i >= static_cast<int>(items_.size()) || a.size() < 2) {
                JavaRuntime::Throw("java.lang.ArrayIndexOutOfBoundsException", std::to_string(i));
                return {};
            }
            items_[static_cast<size_t>(i)] = a[1];
            return {};
        });
    }

  private:
    std::vector<JavaValue> items_;
};

/// org.json.JSONObject with string, number and boolean members.
class JavaJsonObject : public JavaObject {
  public:
    JavaJsonObject() : JavaObject("org.json.JSONObject") {
        // The type held by the value picks the JSON type: bool stays a boolean, both integer types
        // are stored as long, both floating types as double, and the rest as text. The bool,
        // integer and floating tests must stay ahead of the text fallback, or true would be saved
        // as a quoted string. Putting a key again overwrites its member.
        Define("put", [this](const JavaArgs& a) -> JavaValue {
            if (a.size() < 2) return {};
            const std::string key = a[0].AsString();
            const JavaValue& v = a[1];
            if (v.Is<bool>())
                json_[key] = v.AsBool();
            else if (v.Is<int>() || v.Is<long long>())
                json_[key] = v.AsLong();
            else if (v.Is<float>() || v.Is<double>())
                json_[key] = v.AsDouble();
            else
                json_[key] = v.AsString();
            // Returning the object lets calls be chained, as in Java. shared_from_this needs an
            // owning shared_ptr and throws bad_weak_ptr without one, so the object must not live
            // on the stack.
            return JavaValue(shared_from_this());
        });
        // A string member comes back without its JSON quotes, and another type as its JSON text,
        // so a stored true gives "true". For an absent key the second argument is the answer, or
        // an empty string if there is none.
        Define("optString", [this](const JavaArgs& a) {
            const std::string key = a.empty() ? "" : a[0].AsString();
            auto it = json_.find(key);
            if (it == json_.end()) return JavaValue(a.size() > 1 ? a[1].AsString() : "");
            return JavaValue(it->is_string() ? it->get<std::string>() : JsonFile::Dump(*it, -1));
        });
        Define("has", [this](const JavaArgs& a) {
            return JavaValue(!a.empty() && json_.contains(a[0].AsString()));
        });
        Define("toString",
               [this](const JavaArgs&) { return JavaValue(JsonFile::Dump(json_, -1)); });
    }

  private:
    // The ordered type keeps members in the order they were put. It starts as an object because a
    // default JSON value is null, and toString on a fresh object would then print null instead of
    // {}.
    nlohmann::ordered_json json_ = nlohmann::ordered_json::object();
};

// These texts are both what the Intent class's fields return and what startActivity compares with,
// so an action works the same whether it came from the field or was written out.
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kActionMain = "android.intent.action.MAIN";
constexpr const char* kExtraStream = "android.intent.extra.STREAM";

class JavaUri : public JavaObject {
  public:
    explicit JavaUri(std::string text) : JavaObject("android.net.Uri"), text_(std::move(text)) {
        Define("toString", [this](const JavaArgs&) { return JavaValue(text_); });
        Define("getScheme", [this](const JavaArgs&) {
            const auto colon = text_.find(':');
            return JavaValue(colon == std::string::npos ? "" : text_.substr(0, colon));
        });
    }

  private:
    std::string text_;
};

// A plain record of action, type, package and extras. The setters return the intent for chaining,
// and a setter called without an argument clears its field. An extra put twice keeps the last
// value, and getExtra gives an empty value for an unknown name.
class JavaIntent : public JavaObject {
  public:
    JavaIntent() : JavaObject("android.content.Intent") {
        Define("setAction", [this](const JavaArgs& a) {
            action_ = a.empty() ? "" : a[0].AsString();
            return JavaValue(shared_from_this());
        });
        Define("setType", [this](const JavaArgs& a) {
            type_ = a.empty() ? "" : a[0].AsString();
            return JavaValue(shared_from_this());
        });
        Define("setPackage", [this](const JavaArgs& a) {
            package_ = a.empty() ? "" : a[0].AsString();
            return JavaValue(shared_from_this());
        });
        Define("putExtra", [this](const JavaArgs& a) {
            if (a.size() >= 2) extras_[a[0].AsString()] = a[1];
            return JavaValue(shared_from_this());
        });
        Define("getAction", [this](const JavaArgs&) { return JavaValue(action_); });
        Define("getType", [this](const JavaArgs&) { return JavaValue(type_); });
        Define("getPackage", [this](const JavaArgs&) { return JavaValue(package_); });
        Define("getExtra", [this](const JavaArgs& a) -> JavaValue {
            auto it = extras_.find(a.empty() ? "" : a[0].AsString());
            return it == extras_.end() ? JavaValue() : it->second;
        });
    }

  private:
    std::string action_, type_, package_;
    std::map<std::string, JavaValue> extras_;
};

// Hands out the base pointer, so C++ callers fill an intent through Call with the same method
// names that the bridge uses.
JavaObjectPtr NewIntent() { return std::make_shared<JavaIntent>(); }

class JavaPackageManager : public JavaObject {
  public:
    JavaPackageManager() : JavaObject("android.content.pm.PackageManager") {
        Define("getLaunchIntentForPackage", [](const JavaArgs& a) -> JavaValue {
            if (a.empty() || a[0].IsNull() || a[0].AsString().empty()) {
                JavaRuntime::Throw("java.lang.NullPointerException", "package name is null");
                return {};
            }
            const std::string package = a[0].AsString();
            // An unknown package is an ordinary answer, not an exception: the empty result means
            // "not installed". For a known one the intent carries the MAIN action, which
            // startActivity below does not handle, so it serves as a yes and not as a way to start
            // the app.
            if (!AndroidDevice::IsInstalled(package)) return {};
            JavaObjectPtr intent = NewIntent();
            intent->Call("setAction", {kActionMain});
            intent->Call("setPackage", {package});
            return JavaValue(intent);
        });
    }
};

class JavaApplication : public JavaObject {
  public:
    JavaApplication() : JavaObject("android.app.Application") {
        Define("getPackageName",
               [](const JavaArgs&) { return JavaValue(AndroidDevice::kPackageName); });
    }
};

/// The activity the game runs in.
class JavaActivity : public JavaObject {
  public:
    // The application and package manager are made once and kept, so repeated getter calls return
    // the same objects. getApplication and getApplicationContext share one object as well.
    JavaActivity() : JavaObject("org.hillvex.engine.GameActivity") {
        application_ = std::make_shared<JavaApplication>();
        packageManager_ = std::make_shared<JavaPackageManager>();
        Define("getApplication", [this](const JavaArgs&) { return JavaValue(application_); });
        Define("getApplicationContext",
               [this](const JavaArgs&) { return JavaValue(application_); });
        Define("getPackageManager", [this](const JavaArgs&) { return JavaValue(packageManager_); });
        Define("getPackageName",
               [](const JavaArgs&) { return JavaValue(AndroidDevice::kPackageName); });
        Define("runOnUiThread", [](const JavaArgs& a) -> JavaValue {
            JavaObjectPtr runnable = a.empty() ? nullptr : a[0].AsObject();
            if (!runnable) {
                JavaRuntime::Throw("java.lang.NullPointerException", "runnable is null");
                return {};
            }
            // The lambda holds its own reference to the runnable, which therefore stays alive
            // until the UI thread has run it, even if the caller drops it at once.
            JavaRuntime::RunOnUiThread([runnable] { runnable->Call("run"); });
            return {};
        });
        Define("startActivity", [](const JavaArgs& a) -> JavaValue {
            JavaObjectPtr intent = a.empty() ? nullptr : a[0].AsObject();
            if (!intent) {
                JavaRuntime::Throw("java.lang.NullPointerException", "intent is null");
                return {};
            }
            // Action and type are read through Call and not by casting to JavaIntent, so an object
            // from the bridge that answers these method names will do.
            const std::string action = intent->Call("getAction").AsString();
            const std::string type = intent->Call("getType").AsString();
            if (action == kActionSend) {
                // The start is recorded before the sheet receives the share, so StartedActivities
                // already lists it while Receive runs. The stream extra is passed on as text.
                AndroidDevice::RecordStarted({action, type});
                ShareSheet::Receive(type, intent->Call("getExtra", {kExtraStream}).AsString());
                return {};
            }
            // SEND is the only action with a handler; others, including an intent whose action was
            // not set, end in this exception and are not recorded.
            JavaRuntime::Throw("android.content.ActivityNotFoundException",
                               "no activity handles " + action);
            return {};
        });
    }

  private:
    JavaObjectPtr application_, packageManager_;
};

// Builds the definition shared by the box classes: both the constructor and valueOf wrap the first
// argument, or an empty value if there is none. Each valueOf makes a new object, whereas Java
// reuses Integer objects for small numbers, so compare boxes by value and not by identity. The
// name is captured by value because the lambdas outlive this call.
JavaClassDef BoxClass(const std::string& name) {
    JavaClassDef def;
    def.construct = [name](const JavaArgs& a) -> JavaObjectPtr {
        return std::make_shared<JavaBox>(name, a.empty() ? JavaValue() : a[0]);
    };
    def.statics["valueOf"] = [name](const JavaArgs& a) {
        return JavaValue(
            JavaObjectPtr(std::make_shared<JavaBox>(name, a.empty() ? JavaValue() : a[0])));
    };
    return def;
}

}  // namespace

// Describes each class with a JavaClassDef: construct serves new, statics holds the static methods
// and fields holds functions that return a field's value. Uri and Array get no construct here, so
// their objects come from parse and newInstance.
void DefineAndroidJavaClasses() {
    for (const char* box : {"java.lang.String", "java.lang.Integer", "java.lang.Long",
                            "java.lang.Float", "java.lang.Double", "java.lang.Boolean"})
        JavaRuntime::DefineClass(box, BoxClass(box));

    JavaClassDef hashMap;
    hashMap.construct = [](const JavaArgs&) -> JavaObjectPtr {
        return std::make_shared<JavaHashMap>();
    };
    JavaRuntime::DefineClass("java.util.HashMap", std::move(hashMap));

    JavaClassDef arrayList;
    arrayList.construct = [](const JavaArgs&) -> JavaObjectPtr {
        return std::make_shared<JavaList>("java.util.ArrayList");
    };
    JavaRuntime::DefineClass("java.util.ArrayList", std::move(arrayList));

    // Arrays: java.lang.reflect.Array.newInstance(elementClassName, length).
    JavaClassDef array;
    // Missing arguments fall back to an Object array of length 0. With "java.lang.String" and 3
    // the result has three empty slots.
    array.statics["newInstance"] = [](const JavaArgs& a) {
        return JavaValue(JavaObjectPtr(std::make_shared<JavaArray>(
            JavaRuntime::DottedName(a.empty() ? "java.lang.Object" : a[0].AsString()),
            a.size() > 1 ? a[1].AsInt() : 0)));
    };
    JavaRuntime::DefineClass("java.lang.reflect.Array", std::move(array));

    JavaClassDef json;
    json.construct = [](const JavaArgs&) -> JavaObjectPtr {
        return std::make_shared<JavaJsonObject>();
    };
    JavaRuntime::DefineClass("org.json.JSONObject", std::move(json));

    JavaClassDef uri;
    // Any text is accepted without checking its form, and no argument gives a Uri with empty text.
    uri.statics["parse"] = [](const JavaArgs& a) {
        return JavaValue(
            JavaObjectPtr(std::make_shared<JavaUri>(a.empty() ? "" : a[0].AsString())));
    };
    JavaRuntime::DefineClass("android.net.Uri", std::move(uri));

    JavaClassDef intent;
    intent.construct = [](const JavaArgs& a) -> JavaObjectPtr {
        JavaObjectPtr i = NewIntent();
        // Only the first argument is used, as the action; further constructor arguments are
        // ignored.
        if (!a.empty()) i->Call("setAction", {a[0]});
        return i;
    };
    intent.fields["ACTION_SEND"] = [] { return JavaValue(kActionSend); };
    intent.fields["ACTION_MAIN"] = [] { return JavaValue(kActionMain); };
    intent.fields["EXTRA_STREAM"] = [] { return JavaValue(kExtraStream); };
    JavaRuntime::DefineClass("android.content.Intent", std::move(intent));

    // One activity for the life of the process, as on a phone.
    static JavaObjectPtr activity = std::make_shared<JavaActivity>();
    JavaClassDef player;
    // A static local needs no capture, so the lambda reads the same activity on each call. Running
    // this function again registers the class anew but keeps that activity and the objects it
    // holds.
    player.fields["currentActivity"] = [] { return JavaValue(activity); };
    JavaRuntime::DefineClass(JavaRuntime::kPlayerClass, std::move(player));
}

// Registers the full desktop set, starting with the Android classes, which can also be registered
// alone through the function above.
void DefineDesktopJavaClasses() {
    DefineAndroidJavaClasses();
    DefinePublisherSdkJavaClasses();
    DefineAdMediationJavaClasses();
    DefineNotificationPluginJavaClasses();
}

}  // namespace engine
