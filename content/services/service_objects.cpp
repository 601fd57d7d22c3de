/*
 * Creates the start-up objects of the platform services and the reminder scheduler.
 * EnsureServiceObjects may be called by several scene builders, since it makes each of its four
 * types only when neither the static instance nor a search finds one. AddReminderScheduler has no
 * such test and adds a new object on every call.
 */
#include "content/services/service_objects.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/localization.h"
#include "game/services/ad_reward.h"
#include "game/services/admob_object.h"
#include "game/services/gp_android.h"
#include "game/services/ksdk.h"
#include "game/services/local_notification_handler.h"

namespace content {

using namespace engine;
using namespace game;

void EnsureServiceObjects() {
    World::ConstructionScope scope;
    // A starter whose OnStarted has not run yet has no instance: look for the object too.
    if (!KSDK::instance && !SceneObject::FindObjectOfType<KSDK>(true))
        SceneObject::Create("KSDK")->AddComponent<KSDK>();
    if (!AdmobObject::instance && !SceneObject::FindObjectOfType<AdmobObject>(true))
        SceneObject::Create("AdmobObject")->AddComponent<AdmobObject>();
    if (!AdReward::instance && !SceneObject::FindObjectOfType<AdReward>(true))
        SceneObject::Create("AdReward")->AddComponent<AdReward>();
    if (!GPAndroid::instance && !SceneObject::FindObjectOfType<GPAndroid>(true))
        SceneObject::Create("GPAndroid")->AddComponent<GPAndroid>();
}

void AddReminderScheduler() {
    auto* handler =
        SceneObject::Create("LocalNotification")->AddComponent<LocalNotificationHandler>();
    // The texts are looked up here, once, so they are in the language active when the scheduler is
    // made.
    handler->titleText = Localization::Get("NotificationTitle");
    const std::string daily = Localization::Get("NotificationDaily"),
                      reminder = Localization::Get("NotificationReminder"),
                      fuel = Localization::Get("NotificationFuel");
    // Each text comes first in one pair and second in another, so no two pairs are alike.
    handler->notificationMessages = {{reminder, daily}, {fuel, reminder}, {daily, fuel}};
}

}  // namespace content
