#include "app/race_report.h"

#include "app/autopilot.h"
#include "app/run_report.h"
#include "engine/platform/ad_mediation.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/rivals/rv_replay_player.h"
#include "game/rivals/start_point.h"
#include "game/shell/persistent.h"
#include "game/shell/screen_item.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_input.h"
#include "game/vehicle/paddle_actions.h"
#include "game/world/smooth_follow_2d.h"

namespace app {

using game::GameManager;
using namespace engine;

namespace {

/// An object's id as one number: the generation tells a new object in a reused slot from
/// the one that was there before.
nlohmann::ordered_json IdOf(const Object* o) {
    if (!o) return nullptr;
    const ObjectId id = o->id();
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

/// Inside the main camera's view (what is drawn on screen).
bool InView(const Camera* cam, Vec3 world) {
    if (!cam) return false;
    const Vec3 v = cam->WorldToViewportPoint(world);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

/// The screens and panels on screen now, by object name: every race screen and panel that
/// is active in the hierarchy, the first-race tutorial, the loading overlay and an advert.
nlohmann::ordered_json VisibleScreens(const GameManager* gm) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (game::ScreenItem* s : SceneObject::FindObjectsOfType<game::ScreenItem>())
        out.push_back(s->gameObject().name);
    if (gm && gm->tutorial && gm->tutorial->gameObject().activeInHierarchy())
        out.push_back(gm->tutorial->gameObject().name);
    if (game::Persistent* p = game::Persistent::instance)
        if (p->overlayVisual && p->overlayVisual->activeInHierarchy())
            out.push_back(p->gameObject().name);
    if (AdMediation::IsShowing()) out.push_back("AdVideo");
    return out;
}

/// Both paddles are on screen: the buttons bound to the throttle and the brake are active
/// in the hierarchy (a hidden HUD hides them with it).
bool PaddlesShown() {
    bool throttle = false, brake = false;
    for (Button* b : SceneObject::FindObjectsOfType<Button>()) {
        if (b->action == game::PaddleActions::Throttle()) throttle = true;
        if (b->action == game::PaddleActions::Brake()) brake = true;
    }
    return throttle && brake;
}

/// Every car of the race under "/Players" (hidden friends included: `active` false) and the
/// ghost.
nlohmann::ordered_json Cars(const Camera* cam) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    auto add = [&](const SceneObject& root, const Transform& body, const char* kind) {
        const Vec3 p = body.position();
        out.push_back({{"name", root.name},
                       {"kind", kind},
                       {"id", IdOf(&body.gameObject())},
                       {"x", p.x},
                       {"y", p.y},
                       {"shown", body.gameObject().activeInHierarchy() && InView(cam, p)},
                       {"active", body.gameObject().activeInHierarchy()}});
    };
    if (SceneObject* players = SceneObject::Find("/Players")) {
        for (Transform* child : players->transform().children()) {
            SceneObject& car = child->gameObject();
            if (car.going()) continue;
            auto* cc = car.GetComponentInChildren<game::CarController>(true);
            if (!cc) continue;
            using CT = game::CarController::ControlType;
            const char* kind = cc->controlType == CT::PLAYER ? "player"
                               : cc->controlType == CT::AI   ? "friend"
                                                             : "rival";
            add(car, cc->transform(), kind);
        }
    }
    for (auto* ghost : SceneObject::FindObjectsOfType<game::RV_ReplayPlayer>(true))
        add(ghost->gameObject(), ghost->carBody ? *ghost->carBody : ghost->transform(), "ghost");
    return out;
}

}  // namespace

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
        // The car the paddles drive.
        const game::CarController* driven =
            game::CarInput::instance ? game::CarInput::instance->carController.get() : nullptr;
        if (!driven) driven = game::StartPoint::PlayerCarController();
        const Vec3 pos = driven ? driven->transform().position() : Vec3{};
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

        // What the player sees, read from the scene rather than from the manager's notes.
        const Camera* cam = Camera::main();
        const game::SmoothFollow2D* follow = game::SmoothFollow2D::instance;
        r["playerCar"] = IdOf(gm->player ? &gm->player->gameObject() : nullptr);
        r["drivenCar"] = IdOf(driven ? &driven->gameObject() : nullptr);
        r["cameraTarget"] =
            IdOf(follow && follow->target ? &follow->target->gameObject() : nullptr);
        const Vec3 c = cam ? cam->transform().position() : Vec3{};
        r["camera"] = {{"x", c.x},
                       {"y", c.y},
                       {"size", cam ? cam->orthographicSize : 0.f},
                       {"halfWidth", cam ? cam->HalfWidth() : 0.f}};
        r["screens"] = VisibleScreens(gm);
        r["paddlesShown"] = PaddlesShown();
        r["cars"] = Cars(cam);
        // The result panel's figures as the player reads them, while it is up.
        if (gm->gameOverWin && gm->gameOverWin->activeInHierarchy()) {
            auto shown = [](const Ref<Text>& t) { return t ? t->text() : std::string(); };
            r["result"] = {{"distance", shown(gm->currentDistanceTXTPRO)},
                           {"best", shown(gm->bestDistanceTXTPRO)},
                           {"coins", shown(gm->currentCollectionTXTPRO)},
                           {"trickBonus", shown(gm->trickBonusTXTPRO)},
                           {"total", shown(gm->totalCollectionTXTPRO)}};
        }
        const Autopilot::Tally& t = Autopilot::tally;
        r["autopilot"] = {{"deaths", t.deaths}, {"fuelOuts", t.fuelOuts}, {"revives", t.revives}};
    });
}

}  // namespace app
