#pragma once
// The platform's Java bridge as game code sees it: Java class handles, static and instance
// calls, interface proxies through which the Java side calls back, and posts to the
// Android UI thread.
//
//   auto analytics = JavaClass::Find("com.kestova.sdk.KESTOVASDK$Analytics");
//   if (analytics) analytics->CallStatic("TDLogEvent", {"Race_Start", paramsMap});
//
// On the desktop the Java side is a set of simulated classes hosted in this process
// (JavaRuntime): a few java.lang / java.util / android classes, the engine's player
// class with the current activity, the publisher SDK, the ad mediation and the local
// notification plug-in. Their calls do real work on the desktop stand-ins (queue files,
// overlays, schedule files) rather than answering "true".
//
// As with JNI, nothing here throws: a Java exception stays pending on the calling thread
// until ExceptionCheck / ExceptionClear; one that nobody clears is logged and cleared at the
// start of the next frame. Calls to a missing class or method give an empty value and leave
// ClassNotFoundException / NoSuchMethodError pending.
//
// Threads: calls may be made from any thread. Proxy callbacks arrive on the Java side's own
// thread (JavaRuntime::PostToJavaThread); the frame loop waits, at the start of every
// frame, until every callback posted during the previous frame has run, so a run stays the
// same from one launch to the next.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class JavaObject;
using JavaObjectPtr = std::shared_ptr<JavaObject>;

/// A value crossing the bridge: null, a boxed primitive, a Java string or an object.
class JavaValue {
  public:
    using Variant = std::variant<std::monostate, bool, int, long long, float, double, std::string,
                                 JavaObjectPtr>;
    JavaValue() = default;
    JavaValue(bool b) : v_(b) {}                      // NOLINT: implicit, as JNI boxing
    JavaValue(int i) : v_(i) {}                       // NOLINT
    JavaValue(long long l) : v_(l) {}                 // NOLINT
    JavaValue(float f) : v_(f) {}                     // NOLINT
    JavaValue(double d) : v_(d) {}                    // NOLINT
    JavaValue(std::string s) : v_(std::move(s)) {}    // NOLINT
    JavaValue(const char* s) : v_(std::string(s)) {}  // NOLINT
    JavaValue(JavaObjectPtr o) : v_(std::move(o)) {   // NOLINT
        if (!std::get<JavaObjectPtr>(v_)) v_ = std::monostate{};
    }
    /// Any object handle (proxies, simulated objects) goes as a Java object.
    template <class T, class = std::enable_if_t<std::is_base_of_v<JavaObject, T> &&
                                                !std::is_same_v<T, JavaObject>>>
    JavaValue(std::shared_ptr<T> o) : JavaValue(JavaObjectPtr(std::move(o))) {}  // NOLINT

    bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(v_);
    }
    /// The value as that type; `fallback` when it holds another type (numbers convert).
    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    long long AsLong(long long fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    /// A Java string as it is; a boxed value as Java's toString() writes it; null gives
    /// `fallback`.
    std::string AsString(const std::string& fallback = "") const;
    JavaObjectPtr AsObject() const;
    /// The Java class name of the value ("java.lang.Integer", an object's class, "null").
    std::string TypeName() const;
    const Variant& raw() const { return v_; }

  private:
    Variant v_;
};

using JavaArgs = std::vector<JavaValue>;

/// A method looked up by name and JNI signature, for raw calls.
struct JavaMethodId {
    std::string name;
    std::string signature;
    explicit operator bool() const { return !name.empty(); }
};

/// An object on the Java side. Simulated classes define their methods in the constructor.
class JavaObject : public std::enable_shared_from_this<JavaObject> {
  public:
    using Method = std::function<JavaValue(const JavaArgs&)>;
    explicit JavaObject(std::string className);
    virtual ~JavaObject();
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    const std::string& className() const { return className_; }
    /// An instance call. Without such a method: an empty value, NoSuchMethodError pending.
    virtual JavaValue Call(const std::string& method, const JavaArgs& args = {});
    /// The method of that name (the signature is kept for the record); empty, with
    /// NoSuchMethodError pending, when the object has none.
    JavaMethodId GetMethodID(const std::string& name, const std::string& signature) const;
    JavaValue CallMethod(const JavaMethodId& id, const JavaArgs& args) {
        return Call(id.name, args);
    }
    virtual bool HasMethod(const std::string& name) const;

  protected:
    void Define(const std::string& name, Method method);

  private:
    std::string className_;
    std::map<std::string, Method> methods_;
};

/// The game's side of a Java interface. The Java side calls its methods by name, on the
/// Java side's thread; a derived class answers in Invoke. Keep what Invoke does small: set
/// a flag, log, or call back into the SDK — never touch scene objects from there.
class JavaProxy : public JavaObject {
  public:
    /// `interfaceName`: the fully qualified Java interface ("com.kestova.sdk.InitApiObserver").
    explicit JavaProxy(std::string interfaceName);
    const std::string& interfaceName() const { return className(); }
    JavaValue Call(const std::string& method, const JavaArgs& args = {}) final;
    bool HasMethod(const std::string&) const final { return true; }
    /// Calls received so far (any thread).
    int callCount() const;

  protected:
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args) = 0;

  private:
    std::atomic<int> calls_{0};
};

/// A java.lang.Runnable that runs a function (runOnUiThread and the like).
class JavaRunnable : public JavaProxy {
  public:
    explicit JavaRunnable(std::function<void()> run)
        : JavaProxy("java.lang.Runnable"), run_(std::move(run)) {}

  protected:
    JavaValue Invoke(const std::string& method, const JavaArgs&) override {
        if (method == "run" && run_) run_();
        return {};
    }

  private:
    std::function<void()> run_;
};

/// A handle to a Java class.
class JavaClass {
  public:
    /// The class of that name, in dotted ("com.kestova.sdk.KESTOVASDK$Analytics") or
    /// slash-separated ("com/kestova/sdk/KestovaConstants$Auth") form; null, with
    /// ClassNotFoundException pending, when the Java side has no such class.
    static std::shared_ptr<JavaClass> Find(const std::string& name);

    const std::string& name() const { return name_; }
    /// A static method call. Without such a method: an empty value, NoSuchMethodError pending.
    JavaValue CallStatic(const std::string& method, const JavaArgs& args = {}) const;
    /// A static field's value, read now. Without such a field: empty, NoSuchFieldError pending.
    JavaValue GetStatic(const std::string& field) const;
    /// A new instance built with `args`; null, with an exception pending, when the class
    /// cannot be instantiated.
    JavaObjectPtr New(const JavaArgs& args = {}) const;

    explicit JavaClass(std::string name) : name_(std::move(name)) {}

  private:
    std::string name_;
};

/// How a simulated class answers: static methods, static fields and a constructor.
struct JavaClassDef {
    std::map<std::string, std::function<JavaValue(const JavaArgs&)>> statics;
    std::map<std::string, std::function<JavaValue()>> fields;
    std::function<JavaObjectPtr(const JavaArgs&)> construct;
};

/// The Java side of the desktop: the simulated classes, pending exceptions, the two Java
/// threads and a journal of the calls made into it.
class JavaRuntime {
  public:
    /// The engine's Android player class; its static field "currentActivity" holds the
    /// activity the game runs in.
    static constexpr const char* kPlayerClass = "org.hillvex.engine.GamePlayer";

    /// Adds or replaces a simulated class (dotted name).
    static void DefineClass(const std::string& name, JavaClassDef def);
    static void RemoveClass(const std::string& name);
    static bool HasClass(const std::string& name);

    // --- exceptions, per calling thread ---
    static void Throw(const std::string& exceptionClass, const std::string& message);
    static bool ExceptionCheck();
    /// "java.lang.IllegalArgumentException: ..." of the pending exception; empty when none.
    static std::string ExceptionMessage();
    static void ExceptionClear();

    // --- threads ---
    /// Runs `task` on the Java side's callback thread.
    static void PostToJavaThread(std::function<void()> task);
    /// Runs `task` on the Android UI thread.
    static void RunOnUiThread(std::function<void()> task);
    /// Blocks until both threads have run everything posted before the call.
    static void WaitIdle();
    static bool OnJavaThread();
    static bool OnUiThread();

    // --- journal (class, method and argument count only: values may be secrets) ---
    struct CallRecord {
        std::string className;
        std::string method;
        size_t argc = 0;
    };
    /// Static calls and constructions made into simulated classes, oldest first (the last
    /// few thousand).
    static std::vector<CallRecord> Calls();
    /// True when `method` of the class whose name ends with `classSuffix` was called.
    static bool WasCalled(const std::string& classSuffix, const std::string& method);
    static void ClearCalls();

    /// The desktop's Android activity (the player class's "currentActivity").
    static JavaObjectPtr CurrentActivity();

    /// Turns "a/b/C$D" into "a.b.C$D".
    static std::string DottedName(const std::string& name);
};

}  // namespace engine
