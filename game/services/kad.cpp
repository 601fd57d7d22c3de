#include "game/services/kad.h"

#include "engine/core/log.h"

namespace game {

// No ad mediation is connected on the desktop yet: no video is ever ready, and a
// request is logged and goes nowhere.
bool KAD::IsVideoAvailable() const { return false; }

void KAD::ShowVideo(const std::string& location) {
    engine::Log::Debug("rewarded video requested at " + location + ": none available");
}

void KAD::ShowInterstitial(const std::string& location) {
    engine::Log::Debug("interstitial requested at " + location + ": none available");
    engine::Log::Debug("===== Showing Interstitial =====");
}

void KAD::OnCreated() { instance = this; }
void KAD::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
