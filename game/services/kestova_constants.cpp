/*
 * Fetches constants of the publisher SDK from static fields of its nested Java classes. The
 * getters differ only in the class and field they name; Read does the work, with a new class
 * lookup for each access.
 */
#include "game/services/kestova_constants.h"

#include <algorithm>

#include "game/services/bridge_call.h"
#include "game/services/kestova_settings.h"

namespace game::kestova {

namespace {
std::string Read(const std::string& nested, const char* field) {
    auto cls = BridgeCall::Find(KestovaConstants::JavaClassName(nested));
    // A class that cannot be found gives the same empty string as a field with empty text, so
    // callers cannot tell the two apart.
    if (!cls) return "";
    return cls->GetStatic(field).AsString();
}
}  // namespace

std::string KestovaConstants::JavaClassName(const std::string& nested) {
    // A copy of the setting, since the replacement changes the string in place. Only the package
    // has its dots replaced; `nested` is appended as given.
    std::string path = KestovaSettings::sdkPackage;
    std::replace(path.begin(), path.end(), '.', '/');
    return path + "/KestovaConstants" + nested;
}

std::string KestovaConstants::Auth::KESTOVA_SECRET() { return Read("$Auth", "KESTOVA_SECRET"); }
std::string KestovaConstants::Auth::AUTHORIZATION() { return Read("$Auth", "AUTHORIZATION"); }
std::string KestovaConstants::Auth::ACCESS_TOKEN() { return Read("$Auth", "ACCESS_TOKEN"); }
std::string KestovaConstants::Auth::REFRESH_TOKEN() { return Read("$Auth", "REFRESH_TOKEN"); }
std::string KestovaConstants::Auth::KESTOVA_ID() { return Read("$Auth", "KESTOVA_ID"); }
std::string KestovaConstants::AppConfig::INITIAL_CONFIG() {
    return Read("$AppConfig", "INITIAL_CONFIG");
}
std::string KestovaConstants::LeaderBoard::TYPE() { return Read("$LeaderBoard", "TYPE"); }
std::string KestovaConstants::LeaderBoard::START() { return Read("$LeaderBoard", "START"); }
std::string KestovaConstants::LeaderBoard::LIMIT() { return Read("$LeaderBoard", "LIMIT"); }
std::string KestovaConstants::LeaderBoard::TIMESPAN() { return Read("$LeaderBoard", "TIMESPAN"); }
// Two levels of nesting in Java need two `$` parts in the name.
std::string KestovaConstants::LeaderBoard::LeaderBoardType::WINS() {
    return Read("$LeaderBoard$LeaderBoardType", "WINS");
}
std::string KestovaConstants::LeaderBoard::LeaderBoardType::PLAYED() {
    return Read("$LeaderBoard$LeaderBoardType", "PLAYED");
}
std::string KestovaConstants::LeaderBoard::LeaderBoardType::LEVEL() {
    return Read("$LeaderBoard$LeaderBoardType", "LEVEL");
}

}  // namespace game::kestova
