#pragma once
// The configuration asset "GameData/Data" (assets/GameData/Data.json; fallback
// "Data/Data"): the switches of the publisher services. Only the `kestova` switches and
// `gameEvents.activeSDK` are read by the game; the other sections are kept as written.
//
// A missing or unreadable asset leaves the configuration empty (a null pointer), with a
// log line, and every service that tests a switch stays off.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

/// The switches of one publisher SDK.
struct SDK {
    bool isActive = false, videosActive = false, interstitialsActive = false, iapActive = false,
         gpgActive = false;
};

enum class AdType { NONE = 0, VIDEO = 1, INTERSTITIAL = 2, CROSS_PROMO = 3, EXIT = 4 };

/// Parameter flags of an event of the configuration's table (no flag has the value 1).
namespace Parameter {
inline constexpr int None = 0, date = 2, app_version = 4, user_id = 8, session_id = 16,
                     device_id = 32, total_coins = 64, current_coins = 128, action = 256,
                     bonus_type = 512, objective_claimed = 1024, transaction_type = 2048,
                     active_character = 4096, active_hover = 8192, control_type = 16384,
                     run_type = 32768;
}

struct EventsBase {
    std::string name = "On New Event";
    bool sendEvent = true;
    AdType adType = AdType::NONE;
    float probability = 1;
    int parameter = Parameter::None;
};

struct GameEvents {
    bool isActive = true;
    /// Which SDK the events go to: "kestova", "zorva" or empty.
    std::string activeSDK;
    std::map<std::string, EventsBase> events;
};

class Data {
  public:
    SDK zorva, kestova;
    GameEvents gameEvents;
    /// The sections the game does not read, as written in the asset.
    nlohmann::ordered_json other = nlohmann::ordered_json::object();

    /// The SDK `gameEvents.activeSDK` names, or null.
    const SDK* ActiveSDK() const;
    /// True when events go to the kestova SDK and it is on.
    bool KestovaEventsActive() const { return ActiveSDK() == &kestova && kestova.isActive; }

    /// Reads the asset from a JSON document; a field of the wrong type keeps its default
    /// with a log line naming it.
    static Data FromJson(const nlohmann::ordered_json& j);
    /// Loads the resource "GameData/Data", else "Data/Data", from the assets folder; null
    /// (with a log line) when neither can be read.
    static std::shared_ptr<const Data> LoadResource();
    /// Reads one file; null when it is missing or not a JSON object.
    static std::shared_ptr<const Data> LoadFile(const std::string& path);
};

}  // namespace game
