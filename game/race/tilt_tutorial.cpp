#include "game/race/tilt_tutorial.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "game/progress/keys.h"
#include "game/vehicle/car_controller.h"

namespace game {

using namespace engine;

namespace {
const IntKey& KeyOf(bool last) { return last ? Keys::ThirdTutorialOn : Keys::SecondTutorialOn; }
}  // namespace

void TiltTutorial::OnStarted() {
    if (Keys::ThirdTutorialOn.Get() == 1) Destroy(&gameObject());
}

void TiltTutorial::OnTriggerExit(Collider& other) {
    if (KeyOf(isLastTutorial).Get() != 0) {
        Destroy(&gameObject(), 1.f);
        return;
    }
    if (!other.CompareTag("CoinTrigger")) return;
    auto* car = other.GetComponentInParent<CarController>();
    if (!car || car->controlType != CarController::ControlType::PLAYER) return;
    playerController = car;
    // The hint is about flying: it shows once the car is in the air, which it usually is
    // as it leaves the zone over the lip of the jump. A car that rolls off slowly gets a
    // moment to take off; one that never does is not told to tilt on the ground.
    if (!waiting_ && !watching_) StartRoutine(ShowWhenAirborne());
}

Routine TiltTutorial::ShowWhenAirborne() {
    watching_ = true;
    for (float waited = 0; waited <= kAirborneWait; waited += Time::deltaTime) {
        CarController* car = playerController.get();
        if (!car) break;
        // Never under the pause menu (the game stands still there, the car in mid-air).
        if (Time::timeScale > 0 && !car->isGrounded) {
            Show();
            break;
        }
        co_await NextFrame();
    }
    watching_ = false;
}

void TiltTutorial::Show() {
    if (tutorialGRP) {
        tutorialGRP->SetActive(true);
        if (auto* a = tutorialGRP->GetComponent<Animator>()) {
            a->SetEnabled(true);
            a->SetBool("COME", true);
        }
    }
    if (raycastButton) raycastButton->raycastTarget = true;
    Time::timeScale = 0;
    waiting_ = true;
    Log::Debug("Have to tilt");
}

void TiltTutorial::TilttutorialComplete() {
    if (tutorialGRP)
        if (auto* a = tutorialGRP->GetComponent<Animator>()) a->SetBool("COME", false);
    Time::timeScale = 1;
    waiting_ = false;
    Invoke("StopTiltAnim", 0.5f, [this] { StopTiltAnim(); });
    KeyOf(isLastTutorial).Set(1);
    Log::Debug("TilttutorialComplete ()");
}

void TiltTutorial::StopTiltAnim() {
    if (tutorialGRP) Destroy(tutorialGRP.get());
}

void DeleteTutorial::OnStarted() {
    if (Keys::ThirdTutorialOn.Get() == 1)
        Destroy(&gameObject());
    else
        gameObject().SetActive(false);
}

}  // namespace game
