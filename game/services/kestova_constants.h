/*
 * Names and numbers shared with the publisher SDK, grouped in nested structs. The literal groups
 * are compile-time constants, while the groups read from Java are functions that fetch a field
 * through the bridge. Hence the difference in use: Social::ACCESS_TOKEN is a constant,
 * Auth::ACCESS_TOKEN() a Java read.
 */
#pragma once
// The publisher SDK's constant tables. Plain members are values of our own; the members of
// Auth, AppConfig and LeaderBoard are read from the SDK's Java classes on every access and
// never kept by the game.

#include <string>

namespace game::kestova {

struct KestovaConstants {
    struct LogLevel {
        // NONE has the highest number, not the lowest: a comparison by size puts it after VERBOSE.
        static constexpr int ERROR = 0, WARN = 1, INFO = 2, DEBUG = 3, VERBOSE = 4, NONE = 5;
    };
    struct Priority {
        // DEFAULT is another name for NORMAL, both 2, so a switch cannot have a case for each.
        static constexpr int IMMEDIATE = 0, HIGHT = 1, NORMAL = 2, LOW = 3, DEFAULT = NORMAL;
    };
    struct ActivityRequestCode {
        // Six different numbers, 2015 to 2020, so that a result can be matched to its request.
        static constexpr int FACEBOOK_REQUEST = 2015, GOOGLE_REQUEST = 2016,
                             GOOGLEIAB_RESULTCODE = 2017, REWARD_HTML_REQUEST_CODE = 2018,
                             GOOGLE_NATIVE_LOGIN_REQUEST = 2019, SHARE_REQUESTCODE = 2020;
    };
    struct Billing {
        // The same number as ActivityRequestCode::GOOGLEIAB_RESULTCODE; a change has to be made in
        // both places.
        static constexpr int GOOGLEIAB_RESULTCODE = 2017;
    };
    struct Social {
        static constexpr const char* ACCESS_TOKEN = "social_access_token";
        static constexpr const char* REFRESH_TOKEN = "social_refresh_token";
        static constexpr const char* USER_ID = "social_user_id";
    };
    struct Challenge {
        // The session key here is "sessionId", while Score uses "session_id"; the two are not
        // interchangeable.
        static constexpr const char *OPPONENT_ID = "opponentId", *OPPONENT_MODE = "opponentMode",
                                    *SCORE = "score", *NOTIFY = "notify", *FINISHED = "finished",
                                    *ROLL_OVER = "rollover", *OPEN_STATES = "openStates",
                                    *SESSION_ID = "sessionId";
    };
    struct Opponent {
        static constexpr const char *COMPARE = "compare", *DELTA = "delta", *EPSILON = "epsilon",
                                    *START = "start", *LIMIT = "limit",
                                    *EXCLUDE_FRIENDS = "exclude_friends";
    };
    struct Score {
        // Some keys differ from their constant's name: ENABLE_FB_LOGIN is "fb_client_id" and
        // ACTION_DATA is "data". The strings are the keys as sent, so the spelling
        // "send_notifcation" is part of the value.
        static constexpr const char *LEVEL = "level", *XP = "xp", *HP = "hp", *RP = "rp",
                                    *SCORE = "score", *SESSION_ID = "session_id",
                                    *TURN_BASED = "turn_based", *HAS_ROUNDS = "has_rounds",
                                    *AUTO_SWITCH_TURN = "auto_switch_turn",
                                    *ENABLE_FB_LOGIN = "fb_client_id", *ACTION = "action",
                                    *RESULT = "result", *SEND_NOTIFICATION = "send_notifcation",
                                    *SWITCH_TURN = "switch_turn", *ACTION_DATA = "data";
    };
    struct Notification {
        static constexpr const char* GOOGLE_APP_ID = "GOOGLE_APP_ID";
    };
    /// Read from the Java class KestovaConstants$Auth.
    struct Auth {
        static std::string KESTOVA_SECRET();
        static std::string AUTHORIZATION();
        static std::string ACCESS_TOKEN();
        static std::string REFRESH_TOKEN();
        static std::string KESTOVA_ID();
    };
    struct AppConfig {
        static std::string INITIAL_CONFIG();
    };
    struct LeaderBoard {
        static std::string TYPE();
        static std::string START();
        static std::string LIMIT();
        static std::string TIMESPAN();
        struct LeaderBoardType {
            static std::string WINS();
            static std::string PLAYED();
            static std::string LEVEL();
        };
    };
    struct DeepLink {
        enum class CONTENT_INDEX_MODE { PUBLIC = 0, PRIVATE = 1 };
        // The numbers are written out, so reordering the entries does not change them. As a scoped
        // enum it needs a cast to become an int.
        enum class ShareWith {
            FACEBOOK = 0,
            TWITTER = 1,
            MESSAGE = 2,
            EMAIL = 3,
            FLICKR = 4,
            GOOGLE_DOC = 5,
            WHATS_APP = 6
        };
    };

    /// "com/kestova/sdk/KestovaConstants" + `nested` ("$Auth"): the slash-separated name.
    static std::string JavaClassName(const std::string& nested);
};

}  // namespace game::kestova
