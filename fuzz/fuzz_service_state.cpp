// The service stand-ins' own files in the data folder: publisher.json, games_service.json,
// store.json and notifications.json. The first byte picks the file; any contents are read
// or kept aside, and the service goes on.
#include "engine/core/application.h"
#include "engine/platform/games_service.h"
#include "engine/platform/in_app_store.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/publisher_util.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    if (size == 0) return 0;
    // Two folders in turn: each service reads its file again when the folder changes.
    static int turn = 0;
    const std::string dir = fuzz::Scratch() + "/data" + std::to_string(turn++ % 2);
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Application::persistentDataPath = dir;
    static const char* files[] = {"publisher.json", "games_service.json", "store.json",
                                  "notifications.json"};
    fuzz::WriteFile(dir + "/" + files[data[0] % 4], data + 1, size - 1);
    engine::PublisherUtil::StartSession();
    engine::PublisherUtil::getSessionID();
    engine::PublisherUtil::getLifeTimeDay();
    engine::GamesService::PlayerId();
    engine::GamesService::Achievements();
    engine::GamesService::BestScore("leaderboard");
    engine::InAppStore::Ledger();
    engine::LocalNotifications::Scheduled();
    return 0;
}
