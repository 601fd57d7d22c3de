/*
 * Plays the race by itself. Enable attaches the component to the current scene and, through a
 * scene-loaded hook, to later ones. Each frame it deals with a tutorial first, then with a paid
 * revive, then with the paddles, which change only through Press. Both waits are measured in real
 * time, so a time scale of 0 cannot stall them. The tally is static and so outlives the component
 * of any one scene.
 */
#include "app/autopilot.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/race/tilt_tutorial.h"
#include "game/rivals/start_point.h"
#include "game/vehicle/car_controller.h"
#include "game/vehicle/car_input.h"

namespace app {

using namespace engine;
using game::CarController;
using game::CarInput;
using game::GameManager;

namespace {
// Only its address is used, as the key that adds and later removes the scene-loaded handler.
int g_hook = 0;
bool g_enabled = false;

void Attach() {
    if (!SceneObject::FindObjectOfType<Autopilot>())
        SceneObject::Create("Autopilot")->AddComponent<Autopilot>();
}
}  // namespace

Autopilot::Tally Autopilot::tally;

void Autopilot::Enable() {
    if (g_enabled) return;
    g_enabled = true;
    tally = {};
    SceneManager::sceneLoaded.Add(&g_hook, [](const Scene&) { Attach(); });
    Attach();
}

void Autopilot::Disable() {
    // Cleared even when the autopilot is off, so the counts must be read before this call.
    tally = {};
    if (!g_enabled) return;
    g_enabled = false;
    SceneManager::sceneLoaded.Remove(&g_hook);
}

void Autopilot::OnStarted() {
    for (auto* t : SceneObject::FindObjectsOfType<game::TiltTutorial>(true)) tiltZones_.emplace_back(t);
}

void Autopilot::OnFrame() {
    TapTutorials();
    Revive();
    Drive();
}

void Autopilot::Revive() {
    GameManager* gm = GameManager::instance;
    const bool ended = gm && (gm->isDead || gm->fuelFinished) && !gm->levelCompleted;
    if (!ended) {
        endSeenAt_ = -1;
        return;
    }
    // A negative endSeenAt_ marks an ending not yet seen, so it is counted once and not on every
    // frame it lasts; a crash with an empty tank counts as a crash.
    if (endSeenAt_ < 0) {
        endSeenAt_ = Time::realtimeSinceStartup;
        ++(gm->isDead ? tally.deaths : tally.fuelOuts);
    }
    if (!revive || Time::realtimeSinceStartup - endSeenAt_ < 3.0) return;
    // The offer is up once its coin button can be pressed (an early crash offers none).
    const bool offered = gm->youLostMenu && gm->youLostMenu->activeInHierarchy() &&
                         gm->coinReviveButton && gm->coinReviveButton->interactable;
    if (!offered) return;
    ++tally.revives;
    endSeenAt_ = -1;
    gm->ReviveOnCoin();
}

void Autopilot::TapTutorials() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // The first-race tutorial, or a tilt tutorial waiting for its tap.
    const bool firstRace = gm->tutorial && gm->tutorial->gameObject().activeInHierarchy() &&
                           Time::timeScale == 0 && !gm->gameStarted;
    game::TiltTutorial* tilt = nullptr;
    for (auto& t : tiltZones_)
        if (t && t->waiting()) tilt = t.get();
    if (!firstRace && !tilt) {
        tutorialSeenAt_ = -1;
        return;
    }
    if (tutorialSeenAt_ < 0) tutorialSeenAt_ = Time::realtimeSinceStartup;
    if (Time::realtimeSinceStartup - tutorialSeenAt_ < tapDelay) return;
    // The next overlay gets a full pause of its own.
    tutorialSeenAt_ = -1;
    if (tilt)
        tilt->TilttutorialComplete();
    else
        gm->TutorialComplete();
}

// Acts on changes only: with the throttle held, Press(false, true) sends ReleaseAccelerate, then
// Brake, and repeating the call sends nothing. Without a CarInput the held flags stay as they
// were, so the change is sent once there is one.
void Autopilot::Press(bool throttle, bool brake) {
    CarInput* in = CarInput::instance;
    if (!in) return;
    if (throttleHeld_ && !throttle) in->ReleaseAccelerate();
    if (brakeHeld_ && !brake) in->ReleaseGasBrake();
    if (throttle && !throttleHeld_) in->Gas();
    if (brake && !brakeHeld_) in->Brake();
    throttleHeld_ = throttle;
    brakeHeld_ = brake;
}

void Autopilot::Drive() {
    GameManager* gm = GameManager::instance;
    CarController* car = game::StartPoint::PlayerCarController();
    if (!gm || !car || !car->rb || gm->isDead || gm->fuelFinished || gm->levelCompleted) {
        Press(false, false);
        return;
    }
    // Signed attitude: positive is nose up when driving to the right.
    const float angle = Mathf::DeltaAngle(0.f, car->rb->rotation());
    const float spin = car->rb->angularVelocity();  // degrees per second, + = nose up
    const bool swapped = game::Keys::SwipeControl.Get() != 0;
    // With the default limit of 40: at 66 degrees it brakes whatever the spin, at 50 it brakes if
    // spin exceeds 30 and otherwise coasts, and at 40 or below it holds the throttle.
    if (car->isGrounded) {
        // Ease off before the car goes over backwards; brake hard if it is nearly there.
        if (angle > wheelieLimit + 25.f || (angle > wheelieLimit && spin > 30.f))
            Press(false, true);
        else if (angle > wheelieLimit)
            Press(false, false);
        else
            Press(true, false);
        return;
    }
    // In the air: level the car. Standard layout: throttle lifts the nose, brake drops it.
    const float predicted = angle + spin * 0.25f;
    // Judged a quarter of a second ahead: at 10 degrees with a spin of -100, predicted is -15,
    // beyond the deadband of 12, so the nose is already lifted.
    bool noseUp = predicted < -airDeadband;
    bool noseDown = predicted > airDeadband;
    if (swapped) std::swap(noseUp, noseDown);
    Press(noseUp, noseDown);
}

}  // namespace app
