#pragma once
// A fresh world, store, data folder and platform stand-ins per test, with helpers to start
// the ad mediation as the start-up objects do.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/ad_mediation.h"
#include "engine/platform/analytics_queue.h"
#include "engine/platform/android_device.h"
#include "engine/platform/games_service.h"
#include "engine/platform/in_app_store.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/network.h"
#include "engine/platform/platform_queue.h"
#include "engine/platform/publisher_sdk.h"
#include "engine/platform/share_sheet.h"
#include "engine/storage/prefs.h"
#include "game/services/ad_reward.h"
#include "game/services/admob_object.h"
#include "game/services/ads_manager.h"
#include "game/services/android_local_notifier.h"
#include "game/services/in_app_controller.h"
#include "game/services/kad.h"
#include "game/services/play_games.h"
#include "game/services/publisher_switches.h"
#include "game/services/send_events.h"
#include "game/shell/persistent.h"

namespace game::test {

using namespace engine;

/// The shipped configuration: adverts and events on.
inline void UseShippedConfiguration() {
    auto data = std::make_shared<Data>();
    data->kestova = {true, true, true, true, true};
    data->gameEvents.activeSDK = "kestova";
    Persistent::data = data;
}

/// A fresh process's state (every object, stand-in and static), with the shipped
/// configuration.
inline void ResetServices() {
    ResetAll();
    UseShippedConfiguration();
}

/// Quick adverts: loaded in 0.1 s, a video of 1 s, an interstitial of 0.5 s.
inline void QuickAdverts() {
    auto& s = AdMediation::settings();
    s.videoLoadSeconds = s.interstitialLoadSeconds = 0.1;
    s.videoSeconds = 1;
    s.interstitialSeconds = 0.5;
    s.retrySeconds = 1;
}

/// The services' side of a test: data folder, clean store and stand-ins. Up() starts from a
/// fresh process's state, so a fixture that builds a scene calls it first (then
/// UseShippedConfiguration() again: the scene's Persistent loads the asset's).
class ServicesEnvironment {
  public:
    void Up() {
        Log::SetEcho(false);
        Log::Clear();
        std::string pattern = (std::filesystem::temp_directory_path() / "hillvex-services-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Application::persistentDataPath = dir;
        ResetServices();
    }
    void Down() {
        ResetServices();
        Application::persistentDataPath.clear();
        std::filesystem::remove_all(dir);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir + "/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string dir;
};

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(1.0 / 60);
}
inline void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

/// Starts the ad side as the start-up objects do (age check, permission, mediation), with
/// the facade and the reward payer, and runs until a video is ready.
inline KAD* StartAdverts() {
    QuickAdverts();
    {
        World::ConstructionScope scope;
        SceneObject::Create("AdmobObject")->AddComponent<AdmobObject>();
        SceneObject::Create("AdReward")->AddComponent<AdReward>();
    }
    KAD* kad = SceneObject::Create("KAD")->AddComponent<KAD>();
    for (int i = 0; i < 60 && !AdMediation::IsVideoAvailable(); ++i) Frames(1);
    return kad;
}

/// Runs until no advert is on screen (at most `seconds`).
inline void UntilAdvertGone(double seconds = 3) {
    for (int i = 0; i < seconds * 60 && AdMediation::IsShowing(); ++i) Frames(1);
}

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAll();
        Prefs::DeleteAll();
        env.Up();
    }
    void TearDown() override {
        env.Down();
        Prefs::DeleteAll();
    }
    ServicesEnvironment env;
};

}  // namespace game::test
