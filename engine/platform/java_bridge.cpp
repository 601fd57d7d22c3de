/*
 * Implements the simulated Java side: boxed values, objects whose methods are found by name, class
 * handles and the runtime behind them. A JavaClass holds just a name; its calls look up the
 * definition in the shared class table and run the function found there on the caller's thread,
 * with static calls and constructions noted in a journal. A missing class or member gives an empty
 * result and sets an exception pending on the current thread. The first lookup or post also
 * installs the simulated classes and a frame hook that waits for the two worker threads.
 */
#include "engine/platform/java_bridge.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>
#include <shared_mutex>

#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/core/world.h"
#include "engine/platform/desktop_java_classes.h"
#include "engine/platform/worker_thread.h"

namespace engine {

// --- values ------------------------------------------------------------------------------------

bool JavaValue::AsBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    return fallback;
}

// A long is narrowed to int, so a value that may exceed the int range should be read with AsLong.
// Floating-point values and strings are not converted and give the fallback.
int JavaValue::AsInt(int fallback) const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    if (auto* l = std::get_if<long long>(&v_)) return static_cast<int>(*l);
    return fallback;
}

long long JavaValue::AsLong(long long fallback) const {
    if (auto* l = std::get_if<long long>(&v_)) return *l;
    if (auto* i = std::get_if<int>(&v_)) return *i;
    return fallback;
}

float JavaValue::AsFloat(float fallback) const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* d = std::get_if<double>(&v_)) return static_cast<float>(*d);
    if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    return fallback;
}

// Accepts all four number types; a bool or a string such as "1.5" is not parsed and gives the
// fallback.
double JavaValue::AsDouble(double fallback) const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* i = std::get_if<int>(&v_)) return *i;
    if (auto* l = std::get_if<long long>(&v_)) return static_cast<double>(*l);
    return fallback;
}

std::string JavaValue::AsString(const std::string& fallback) const {
    struct V {
        const std::string& fallback;
        std::string operator()(std::monostate) const { return fallback; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(long long l) const { return std::to_string(l); }
        std::string operator()(float f) const {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
            return buf;
        }
        std::string operator()(double d) const {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", d);
            return buf;
        }
        std::string operator()(const std::string& s) const { return s; }
        // Asks the object itself through its toString method; when that yields null, the class
        // name stands in.
        std::string operator()(const JavaObjectPtr& o) const {
            return o ? o->Call("toString").AsString(o->className()) : fallback;
        }
    };
    return std::visit(V{fallback}, v_);
}

// Null is returned both for a null value and for one that is not an object; IsNull tells the two
// apart.
JavaObjectPtr JavaValue::AsObject() const {
    if (auto* o = std::get_if<JavaObjectPtr>(&v_)) return *o;
    return nullptr;
}

std::string JavaValue::TypeName() const {
    struct V {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "java.lang.Boolean"; }
        std::string operator()(int) const { return "java.lang.Integer"; }
        std::string operator()(long long) const { return "java.lang.Long"; }
        std::string operator()(float) const { return "java.lang.Float"; }
        std::string operator()(double) const { return "java.lang.Double"; }
        std::string operator()(const std::string&) const { return "java.lang.String"; }
        // Needs no null check, since the JavaValue constructor turns a null object pointer into
        // monostate.
        std::string operator()(const JavaObjectPtr& o) const { return o->className(); }
    };
    return std::visit(V{}, v_);
}

// --- the runtime's state -------------------------------------------------------------------------

namespace {

// Shared by all threads. Each mutex guards only the container declared after it, and no function
// here holds both at once. The worker threads come last, so they are destroyed first, while the
// table and journal their tasks use still exist.
struct Runtime {
    std::shared_mutex classesMutex;
    // Definitions are const and shared: replacing or removing a class leaves the old definition
    // alive for a call that is still using it.
    std::map<std::string, std::shared_ptr<const JavaClassDef>> classes;
    std::mutex journalMutex;
    std::deque<JavaRuntime::CallRecord> journal;
    WorkerThread javaThread{"java-callbacks"};
    WorkerThread uiThread{"android-ui"};
};

Runtime& R() {
    static Runtime r;
    return r;
}

// One per thread, with the empty string meaning none. A real exception is never empty, because
// Throw puts ": " between class and message.
thread_local std::string t_pendingException;

// When the 4097th call is recorded the oldest one is dropped, which keeps memory bounded in a long
// run.
constexpr size_t kJournalCapacity = 4096;

void Record(const std::string& cls, const std::string& method, size_t argc) {
    Runtime& r = R();
    std::lock_guard lock(r.journalMutex);
    r.journal.push_back({cls, method, argc});
    if (r.journal.size() > kJournalCapacity) r.journal.pop_front();
}

/// Installs the desktop's simulated classes and the frame hook, once.
void EnsureInstalled() {
    // Threads that arrive during the installation wait in call_once until it is finished. Code run
    // by the installation must not come back here, or it would wait for itself.
    static std::once_flag once;
    std::call_once(once, [] {
        DefineDesktopJavaClasses();
        // Start of every frame: callbacks posted during the last frame have all arrived,
        // and an exception nobody handled is reported (JNI would abort the app).
        World::Get().AddHook(FramePhase::Input, [] {
            // Waiting comes first, so callbacks from the last frame have taken effect before the
            // frame goes on. The check after it sees only exceptions of the thread that runs the
            // hook; the workers clear their own after each task.
            JavaRuntime::WaitIdle();
            if (JavaRuntime::ExceptionCheck()) {
                Log::Error("uncaught Java exception: " + JavaRuntime::ExceptionMessage());
                JavaRuntime::ExceptionClear();
            }
        });
    });
}

// Expects a dotted name. The returned pointer outlives the lock, so the caller runs the class's
// functions unlocked and these may look up or define classes themselves.
std::shared_ptr<const JavaClassDef> Lookup(const std::string& dotted) {
    EnsureInstalled();
    Runtime& r = R();
    std::shared_lock lock(r.classesMutex);
    auto it = r.classes.find(dotted);
    return it == r.classes.end() ? nullptr : it->second;
}

}  // namespace

// --- objects and proxies -------------------------------------------------------------------------

JavaObject::JavaObject(std::string className) : className_(std::move(className)) {}
JavaObject::~JavaObject() = default;

// Runs the method on the calling thread. Instance calls are not written to the journal, unlike
// static calls and constructions.
JavaValue JavaObject::Call(const std::string& method, const JavaArgs& args) {
    auto it = methods_.find(method);
    if (it == methods_.end()) {
        JavaRuntime::Throw("java.lang.NoSuchMethodError", className_ + "." + method);
        return {};
    }
    return it->second(args);
}

// Only the name is checked. The signature is carried along and appears in the error message, so
// two overloads of one name lead to the same method. A proxy accepts any name here, as its
// HasMethod is true for all.
JavaMethodId JavaObject::GetMethodID(const std::string& name, const std::string& signature) const {
    if (!HasMethod(name)) {
        JavaRuntime::Throw("java.lang.NoSuchMethodError", className_ + "." + name + signature);
        return {};
    }
    return {name, signature};
}

bool JavaObject::HasMethod(const std::string& name) const { return methods_.count(name) > 0; }

// A second definition under the same name replaces the first. The table has no lock, so methods
// should be in place before other threads can reach the object.
void JavaObject::Define(const std::string& name, Method method) {
    methods_[name] = std::move(method);
}

JavaProxy::JavaProxy(std::string interfaceName) : JavaObject(std::move(interfaceName)) {}

// Counted before Invoke runs, so a call still in progress is already included in callCount.
JavaValue JavaProxy::Call(const std::string& method, const JavaArgs& args) {
    ++calls_;
    return Invoke(method, args);
}

int JavaProxy::callCount() const { return calls_.load(); }

// --- classes ---------------------------------------------------------------------------------

std::shared_ptr<JavaClass> JavaClass::Find(const std::string& name) {
    // Table keys are dotted, so "com/a/B$C" has to become "com.a.B$C" before the lookup.
    const std::string dotted = JavaRuntime::DottedName(name);
    if (!Lookup(dotted)) {
        JavaRuntime::Throw("java.lang.ClassNotFoundException", dotted);
        return nullptr;
    }
    // The handle stores the name, not the definition: a class replaced later answers with its new
    // definition through handles already given out, and a removed one gives errors.
    return std::make_shared<JavaClass>(dotted);
}

JavaValue JavaClass::CallStatic(const std::string& method, const JavaArgs& args) const {
    auto def = Lookup(name_);
    if (!def || !def->statics.count(method)) {
        JavaRuntime::Throw("java.lang.NoSuchMethodError", name_ + "." + method);
        return {};
    }
    // Recorded once the method is known to exist and before it runs, so the journal holds no
    // failed lookups and shows an outer call ahead of those it makes.
    Record(name_, method, args.size());
    return def->statics.at(method)(args);
}

JavaValue JavaClass::GetStatic(const std::string& field) const {
    auto def = Lookup(name_);
    if (!def || !def->fields.count(field)) {
        JavaRuntime::Throw("java.lang.NoSuchFieldError", name_ + "." + field);
        return {};
    }
    // A field is a function evaluated at each read, so the value can change between reads. Reads
    // are not recorded.
    return def->fields.at(field)();
}

JavaObjectPtr JavaClass::New(const JavaArgs& args) const {
    auto def = Lookup(name_);
    // A class defined without a construct function offers only its static members.
    if (!def || !def->construct) {
        JavaRuntime::Throw("java.lang.InstantiationException", name_);
        return nullptr;
    }
    Record(name_, "<init>", args.size());
    return def->construct(args);
}

// --- the runtime -------------------------------------------------------------------------------

void JavaRuntime::DefineClass(const std::string& name, JavaClassDef def) {
    // Leaves out EnsureInstalled, so it can be used from within the installation without waiting
    // on the once flag.
    Runtime& r = R();
    std::unique_lock lock(r.classesMutex);
    r.classes[DottedName(name)] = std::make_shared<const JavaClassDef>(std::move(def));
}

void JavaRuntime::RemoveClass(const std::string& name) {
    EnsureInstalled();  // so that a later first use does not bring the class back
    Runtime& r = R();
    std::unique_lock lock(r.classesMutex);
    r.classes.erase(DottedName(name));
}

bool JavaRuntime::HasClass(const std::string& name) { return Lookup(DottedName(name)) != nullptr; }

void JavaRuntime::Throw(const std::string& exceptionClass, const std::string& message) {
    // The first exception stays pending, as in JNI: later calls do not replace it.
    if (t_pendingException.empty()) t_pendingException = exceptionClass + ": " + message;
}

bool JavaRuntime::ExceptionCheck() { return !t_pendingException.empty(); }
std::string JavaRuntime::ExceptionMessage() { return t_pendingException; }
void JavaRuntime::ExceptionClear() { t_pendingException.clear(); }

void JavaRuntime::PostToJavaThread(std::function<void()> task) {
    EnsureInstalled();  // the frame hook that waits for callbacks
    R().javaThread.Post([task = std::move(task)] {
        task();
        // The exception belongs to this worker thread, where the frame hook cannot see it. Left
        // pending, it would also hide those of later tasks, because Throw keeps the first.
        if (ExceptionCheck()) {
            Log::Error("uncaught Java exception in a callback: " + ExceptionMessage());
            ExceptionClear();
        }
    });
}

void JavaRuntime::RunOnUiThread(std::function<void()> task) {
    EnsureInstalled();
    // Works as PostToJavaThread does, but on the other worker. Tasks on the two threads can
    // overlap, so data they share needs its own protection.
    R().uiThread.Post([task = std::move(task)] {
        task();
        if (ExceptionCheck()) {
            Log::Error("uncaught Java exception on the UI thread: " + ExceptionMessage());
            ExceptionClear();
        }
    });
}

void JavaRuntime::WaitIdle() {
    Runtime& r = R();
    // A UI task may post a callback and the other way round: wait until both are quiet.
    for (int i = 0; i < 8; ++i) {
        // Each round lets UI tasks and then the callbacks they posted finish. If a Java task posts
        // a UI task that posts a callback, round one may end after the Java task and round two
        // runs the rest. The fixed eight rounds keep tasks that go on posting to each other from
        // holding up the frame forever.
        r.uiThread.WaitIdle();
        r.javaThread.WaitIdle();
    }
}

bool JavaRuntime::OnJavaThread() { return R().javaThread.IsCurrent(); }
bool JavaRuntime::OnUiThread() { return R().uiThread.IsCurrent(); }

std::vector<JavaRuntime::CallRecord> JavaRuntime::Calls() {
    Runtime& r = R();
    std::lock_guard lock(r.journalMutex);
    // Copied under the lock, so the caller can walk the list while other threads go on recording.
    return {r.journal.begin(), r.journal.end()};
}

bool JavaRuntime::WasCalled(const std::string& classSuffix, const std::string& method) {
    Runtime& r = R();
    std::lock_guard lock(r.journalMutex);
    return std::any_of(r.journal.begin(), r.journal.end(), [&](const CallRecord& c) {
        // The suffix "$Analytics" matches "com.kestova.sdk.KESTOVASDK$Analytics". The size test
        // must come first, as the subtraction below would wrap around for a class name shorter
        // than the suffix. Calls already dropped from the journal are not found.
        return c.method == method && c.className.size() >= classSuffix.size() &&
               c.className.compare(c.className.size() - classSuffix.size(), classSuffix.size(),
                                   classSuffix) == 0;
    });
}

void JavaRuntime::ClearCalls() {
    Runtime& r = R();
    std::lock_guard lock(r.journalMutex);
    r.journal.clear();
}

// Null when the player class is missing, with ClassNotFoundException left pending, or when its
// field holds no object.
JavaObjectPtr JavaRuntime::CurrentActivity() {
    auto player = JavaClass::Find(kPlayerClass);
    return player ? player->GetStatic("currentActivity").AsObject() : nullptr;
}

std::string JavaRuntime::DottedName(const std::string& name) {
    std::string out = name;
    std::replace(out.begin(), out.end(), '/', '.');
    return out;
}

namespace {
const engine::ResetHook kReset{"JavaRuntime",
                               [] {
                                   // Waits first, so tasks still running cannot add to the journal
                                   // after it has been cleared. The class table is left as it is,
                                   // so classes defined or removed earlier stay that way.
                                   JavaRuntime::WaitIdle();
                                   JavaRuntime::ExceptionClear();
                                   JavaRuntime::ClearCalls();
                               },
                               -2};
}  // namespace

}  // namespace engine
