#include "engine/platform/platform_services.h"

#include "engine/platform/ad_mediation.h"
#include "engine/platform/analytics_queue.h"
#include "engine/platform/games_service.h"
#include "engine/platform/in_app_store.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/platform_queue.h"
#include "engine/platform/publisher_sdk.h"
#include "engine/platform/share_sheet.h"

namespace engine {

void PlatformServices::ResetAll() {
    // Comes first, because a callback still running could queue work or change a service that had
    // already been reset.
    JavaRuntime::WaitIdle();
    JavaRuntime::ExceptionClear();
    JavaRuntime::ClearCalls();
    PlatformQueue::Clear();
    AdMediation::Reset();
    PublisherSdk::Reset();
    GamesService::Reset();
    InAppStore::Reset();
    LocalNotifications::Reset();
    ShareSheet::Reset();
    AnalyticsQueue::Reset();
}

}  // namespace engine
