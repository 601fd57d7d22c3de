/*
 * Sends named analytics events for the revive offer and the session. The event methods go through
 * Queue, which tests EventsActive at that moment and drops the event when it is false; nothing is
 * kept for later. Only OnAdRevive adds parameters.
 */
#include "game/services/send_events.h"

#include <cstdio>

#include "engine/core/clock.h"
#include "game/progress/keys.h"
#include "game/services/ads_manager.h"
#include "game/services/kestova_sdk.h"
#include "game/shell/persistent.h"

namespace game {

using kestova::KESTOVASDK;

namespace {
/// The application's own version text.
constexpr const char* kAppVersion = "1.0";

void Queue(const std::string& name, const KESTOVASDK::Map& params = {}) {
    if (SendEvents::EventsActive()) KESTOVASDK::Analytics::TDLogEvent(name, params);
}
}  // namespace

bool SendEvents::EventsActive() {
    // The null test comes first, since the asset is dereferenced right after it.
    return Persistent::data && Persistent::data->KestovaEventsActive();
}

void SendEvents::OnAdRevive() {
    // Requested outside Queue's test, so the video is asked for even when events are off.
    AdsManager::ShowVideoAd("OnAdRevive");
    const engine::DateTime now = engine::Clock::Now();
    // Month first and zero-padded: month 3, day 5 starts "03/05/". With a four-digit year that is
    // ten characters and the terminator, within the 16 bytes.
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", now.month, now.day, now.year);
    // The placeholder "1234567" stands where the event's design has no source yet.
    Queue("OnAdRevive", {{"active_character", std::to_string(Keys::SelectedCharacter.Get())},
                         {"active_hover", std::to_string(Keys::SelectedVehicle.Get())},
                         {"app_version", kAppVersion},
                         {"date", date},
                         {"control_type", "1234567"},
                         {"current_coins", "1234567"},
                         {"device_id", "1234567"},
                         {"run_type", "1234567"},
                         {"session_id", "1234567"},
                         {"total_coins", "1234567"},
                         {"user_id", "1234567"}});
}

void SendEvents::OnCoinRevive() { Queue("OnCoinRevive"); }

void SendEvents::OnFirstLaunch() { Queue("OnFirstLaunch"); }

void SendEvents::OnStartSession() { Queue("OnStartSession"); }

void SendEvents::OnEndSession() { Queue("OnEndSession"); }

}  // namespace game
