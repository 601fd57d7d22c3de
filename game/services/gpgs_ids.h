#pragma once
// The games service's identifiers, as its console gives them (settings of the console).

namespace game {

struct GPGSIds {
    /// The one leaderboard: the best of the four themes' best scores.
    static constexpr const char* leaderboard_top_score = "hillvex_leaderboard_top_score";
    static constexpr const char* achievement_collecting_100000_coins =
        "hillvex_achievement_collecting_100000_coins";
    static constexpr const char* achievement_backflip_boss = "hillvex_achievement_backflip_boss";
    static constexpr const char* achievement_maximum_airtime =
        "hillvex_achievement_maximum_airtime";
    static constexpr const char* achievement_wheelie_master = "hillvex_achievement_wheelie_master";
    static constexpr const char* achievement_own_all_vehicles =
        "hillvex_achievement_own_all_vehicles";
    static constexpr const char* achievement_unlocking_all_characters =
        "hillvex_achievement_unlocking_all_characters";
    static constexpr const char* achievement_revive_50_times =
        "hillvex_achievement_revive_50_times";
    static constexpr const char* achievement_completing_city_theme =
        "hillvex_achievement_completing_city_theme";
    static constexpr const char* achievement_completing_jungle_theme =
        "hillvex_achievement_completing_jungle_theme";
    static constexpr const char* achievement_upgrade_all_vehicles =
        "hillvex_achievement_upgrade_all_vehicles";
    static constexpr const char* achievement_spending_100000_coins =
        "hillvex_achievement_spending_100000_coins";
    /// Defined in the console; the game does not unlock them.
    static constexpr const char* achievement_maximum_distance_covered =
        "hillvex_achievement_maximum_distance_covered";
    static constexpr const char* achievement_leaderboard_top_score =
        "hillvex_achievement_leaderboard_top_score";
};

}  // namespace game
