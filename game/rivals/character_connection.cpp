/*
 * Ties a driver model to its car and gives it a dress and a face. On start the stored dress is
 * loaded first and then handed to SetDress, which decides from the car above the model whether to
 * apply it. The spawners reach the joints through CarJoints, both to connect and to release them.
 * The face methods share happy_, the handle of the face routine started last.
 */
#include "game/rivals/character_connection.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/sprite_renderer.h"
#include "game/progress/keys.h"
#include "game/rivals/rv_ai_player.h"
#include "game/vehicle/car_controller.h"

namespace game {

using namespace engine;

std::vector<Joint*> CharacterConnection::CarJoints() const {
    std::vector<Joint*> out;
    // Absent joints are left out, so callers can use each pointer without a null check. The
    // pointers belong to the model and must not be kept beyond its life.
    for (const auto& j : {hipConnection, handConnection, leftKneeConnection, rightKneeConnection,
                          leftFootConnection, rightFootConnection})
        if (j) out.push_back(j.get());
    if (hipSpring) out.push_back(hipSpring.get());
    return out;
}

void CharacterConnection::OnStarted() {
    instanceCharConnection = this;
    if (Keys::GameStarted.Get() == 1) LoadCharacterDress();
    // The race shows the driver in its dress from the start (friends in a random one).
    SetDress(dressID);
}

void CharacterConnection::OnDestroyed() {
    // A driver that started later may have taken the slot already, and its entry must survive this
    // one's end.
    if (instanceCharConnection == this) instanceCharConnection = nullptr;
}

void CharacterConnection::LoadCharacterDress() {
    switch (Keys::CharacterID.Get()) {
        case 0:
            dressID = Keys::GumbolDress.Get();
            break;
        case 1:
            dressID = Keys::TwiggaDress.Get();
            break;
        case 2:
            dressID = Keys::VargoDress.Get();
            break;
        default:
            break;
    }
}

// The lookups go up through the parents, so the driver must already sit under its car. With no
// CarController above it, the model only records the ID and keeps its materials.
void CharacterConnection::SetDress(int ID) {
    auto* car = GetComponentInParent<CarController>(true);
    auto* rival = GetComponentInParent<RV_AIPlayer>(true);
    const bool player = car && car->controlType == CarController::ControlType::PLAYER;
    const bool friendCar = car && car->controlType == CarController::ControlType::AI && rival &&
                           rival->aiType == RV_AIPlayer::AIType::FRIEND_PLAY;
    if (friendCar) ID = Random::Range(0, 3);
    dressID = ID;
    if (!player && !friendCar) return;
    // One index serves both tables, so the shorter one sets the limit: with 4 shirts and 3
    // trousers there are 3 dresses, and ID 3 falls back to dress 0.
    const size_t dresses = std::min(shirt.size(), pant.size());
    if (dresses == 0) return;
    size_t d = static_cast<size_t>(dressID);
    // The sign is tested on dressID because a negative value turns into a huge one in the unsigned
    // d. Only d falls back; dressID keeps the value it was given.
    if (dressID < 0 || d >= dresses) {
        Log::Warning(
            Str("driver dress ", dressID, " is outside the ", dresses, " dresses; using dress 0"));
        d = 0;
    }
    for (auto& sr : characterShirts)
        if (sr) sr->material = shirt[d];
    for (auto& sr : characterPants)
        if (sr) sr->material = pant[d];
}

const std::vector<Sprite>& CharacterConnection::ExpressionSet() const {
    switch (Keys::CharacterID.Get()) {
        case 0:
            return gumbolExpressions;
        case 1:
            return twiggaExpressions;
        case 2:
            return vargoExpressions;
        default:
            return chewkoExpressions;
    }
}

void CharacterConnection::ShowFace(size_t entry) {
    const auto& set = ExpressionSet();
    // An entry beyond the set leaves the present face in place.
    if (characterExpression && entry < set.size()) characterExpression->sprite = set[entry];
}

void CharacterConnection::SetSamosaCollecExpression() {
    // Without this stop, a second call 2 s after the first would lose its happy face at 3 s, when
    // the first routine ends, instead of at 5 s.
    StopRoutine(happy_);
    happy_ = StartRoutine(HappyFace());
}

Routine CharacterConnection::HappyFace() {
    ShowFace(1);
    co_await WaitSeconds(3.f);
    ShowFace(0);
}

void CharacterConnection::StopExpression() {
    // happy_ is read when the delay is over, not now, so the routine stopped is the one stored
    // there at that moment.
    Invoke("StopExpression", 5.f, [this] { StopRoutine(happy_); });
}

void CharacterConnection::AssignCharacterLayer(const std::string& layerName) {
    for (auto& sr : fullBodyparts)
        if (sr) sr->sortingLayerName = layerName;
}

}  // namespace game
