/*
 * Builds the full Java interface name from module and short name, as the JavaProxy base needs it
 * at construction, then writes the constructor line.
 */
#include "game/services/sdk_proxy.h"

#include "engine/core/log.h"
#include "game/services/kestova_settings.h"

namespace game::kestova {

namespace {
std::string Qualified(JavaModule module, const std::string& name) {
    switch (module) {
        case JavaModule::Admob:
            return KestovaSettings::Admob(name);
        case JavaModule::Rewards:
            return KestovaSettings::Rewards(name);
        // Sdk arrives here, as would a JavaModule value without its own case.
        default:
            return KestovaSettings::Sdk(name);
    }
}
}  // namespace

SdkProxy::SdkProxy(JavaModule module, const std::string& interfaceName,
                   const std::string& constructorLog)
    : JavaProxy(Qualified(module, interfaceName)) {
    engine::Log::Debug(constructorLog);
}

}  // namespace game::kestova
