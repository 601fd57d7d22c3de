/*
 * Decides whether the game counts as online and answers web requests without real traffic. A value
 * given to SetOnline wins over the environment until UseEnvironment or a reset clears it.
 */
#include "engine/platform/network.h"

#include <cstdlib>
#include <optional>

#include "engine/core/reset.h"
#include "engine/platform/platform_queue.h"

namespace engine {
namespace {
std::optional<bool>& Override() {
    static std::optional<bool> o;
    return o;
}
// Unset, empty and "0" all mean online.
bool FromEnvironment() {
    const char* v = std::getenv("HILLVEX_OFFLINE");
    return !(v && *v && std::string(v) != "0");
}
}  // namespace

bool Network::IsOnline() { return Override() ? *Override() : FromEnvironment(); }
void Network::SetOnline(bool online) { Override() = online; }
void Network::UseEnvironment() { Override().reset(); }

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    auto request = std::make_shared<WebRequest>(url);
    const bool wellFormed = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    // Connectivity is read when the answer falls due, not when the request starts. The captured
    // pointer keeps the request alive until then.
    PlatformQueue::After(kAnswerSeconds, [request, wellFormed] {
        if (!wellFormed)
            request->error_ = "Malformed URL";
        else if (!Network::IsOnline())
            request->error_ = "Cannot resolve destination host";
        request->done_ = true;
    });
    return request;
}

namespace {
const engine::ResetHook kReset{"Network", [] { Network::UseEnvironment(); }};
}  // namespace

}  // namespace engine
