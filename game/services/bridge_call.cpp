/*
 * Looks up Java classes by name and makes static calls on them, so that callers can go on with a
 * null class handle.
 */
#include "game/services/bridge_call.h"

#include <mutex>
#include <set>

#include "engine/core/log.h"

namespace game::kestova {

using namespace engine;

std::shared_ptr<JavaClass> BridgeCall::Find(const std::string& qualifiedName) {
    auto cls = JavaClass::Find(qualifiedName);
    if (cls) return cls;
    JavaRuntime::ExceptionClear();
    // Shared by all callers and guarded by the mutex; insert().second is true only the first time
    // a name is added.
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(qualifiedName).second)
        Log::Warning("Java class " + qualifiedName + " not found; its calls are skipped");
    return nullptr;
}

JavaValue BridgeCall::Static(const std::shared_ptr<JavaClass>& cls, const std::string& method,
                             JavaArgs args) {
    if (!cls) return {};
    return cls->CallStatic(method, args);
}

}  // namespace game::kestova
