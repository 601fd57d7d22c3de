#pragma once
// Where the publisher's Java code lives: the packages of the SDK, its ad-mediation plug-in,
// its rewards module and the local-notification plug-in. Settings of the outside
// libraries, kept in one place so a build for another publisher account changes only this.

#include <string>

namespace game::kestova {

struct KestovaSettings {
    static inline std::string sdkPackage = "com.kestova.sdk";
    static inline std::string admobPackage = "com.kestova.admob";
    static inline std::string rewardsPackage = "com.kestova.rewards";
    static inline std::string notificationPluginPackage = "com.kestova.notification";
    /// The contest game id of the rewards module ("-1": none).
    static inline std::string rewardGameId = "-1";
    /// The push sender whose messages are the game's own (the Google app id's sender).
    static inline std::string pushSenderId = "hillvex-push";

    /// package + "." + simple name.
    static std::string Sdk(const std::string& simpleName) { return sdkPackage + "." + simpleName; }
    static std::string Admob(const std::string& simpleName) {
        return admobPackage + "." + simpleName;
    }
    static std::string Rewards(const std::string& simpleName) {
        return rewardsPackage + "." + simpleName;
    }
};

}  // namespace game::kestova
