/*
 * Holds what the simulated phone knows, its installed packages and the activities started on it,
 * behind one mutex. The getters return copies made under the lock, so a caller can keep using a
 * result while another thread changes the lists.
 */
#include "engine/platform/android_device.h"

#include <algorithm>
#include <mutex>

#include "engine/core/reset.h"

namespace engine {
namespace {
struct State {
    std::mutex mutex;
    std::vector<std::string> installed{"com.android.chrome"};
    std::vector<AndroidDevice::Started> started;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void AndroidDevice::SetInstalledPackages(std::vector<std::string> packages) {
    std::lock_guard lock(S().mutex);
    S().installed = std::move(packages);
}

std::vector<std::string> AndroidDevice::InstalledPackages() {
    std::lock_guard lock(S().mutex);
    return S().installed;
}

bool AndroidDevice::IsInstalled(const std::string& package) {
    // The game counts as installed whatever the list holds, even after SetInstalledPackages with
    // an empty one.
    if (package == kPackageName) return true;
    std::lock_guard lock(S().mutex);
    const auto& list = S().installed;
    return std::find(list.begin(), list.end(), package) != list.end();
}

std::vector<AndroidDevice::Started> AndroidDevice::StartedActivities() {
    std::lock_guard lock(S().mutex);
    return S().started;
}

void AndroidDevice::Reset() {
    std::lock_guard lock(S().mutex);
    // Must match the initialiser in State. The fields are reset one by one because a mutex cannot
    // be assigned.
    S().installed = {"com.android.chrome"};
    S().started.clear();
}

void AndroidDevice::RecordStarted(Started s) {
    std::lock_guard lock(S().mutex);
    S().started.push_back(std::move(s));
}

namespace {
const engine::ResetHook kReset{"AndroidDevice", [] { AndroidDevice::Reset(); }};
}  // namespace

}  // namespace engine
