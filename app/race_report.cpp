#include "app/race_report.h"

#include "app/run_report.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/rivals/start_point.h"
#include "game/vehicle/car_controller.h"

namespace app {

using game::GameManager;

void RegisterRaceReport() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RunReport::AddSection([](nlohmann::ordered_json& r) {
        GameManager* gm = GameManager::instance;
        if (!gm) {
            r["state"] = "loading";
            r["panel"] = "";
            return;
        }
        r["state"] = gm->RaceStateName();
        r["panel"] = gm->PanelName();
        r["distance"] = gm->DistanceTemp;
        engine::Vec3 pos{};
        if (game::CarController* car = game::StartPoint::PlayerCarController())
            pos = car->transform().position();
        r["position"] = {{"x", pos.x}, {"y", pos.y}};
        r["coins"] = gm->Coins;
        r["fuel"] = gm->TotalFuel;
        r["levelCompleted"] = gm->levelCompleted;
        r["coinsCollection"] = gm->coinsCollection;
        r["tricksCollection"] = gm->tricksCollection;
        r["negativeStar"] = gm->negativeStar;
        r["isDead"] = gm->isDead;
        r["fuelFinished"] = gm->fuelFinished;
        if (gm->levelCompleted) r["stars"] = std::max(1, 3 - gm->negativeStar);
    });
}

}  // namespace app
