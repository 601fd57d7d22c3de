/*
 * Registers the driver's joints with the recorder at start, but only when the parent object is
 * tagged "Player"; other drivers stay unregistered.
 */
#include "game/rivals/rv_character_body.h"

#include "game/rivals/rv_data_manager.h"

namespace game {

// Same order as the joint lists in RV_CarData, hip first and foot last.
std::array<engine::Transform*, RV_CharacterBody::kJointCount> RV_CharacterBody::Joints() const {
    return {hip.get(),   head.get(),  shoulder.get(), elbow.get(),
            wrist.get(), thigh.get(), knee.get(),     foot.get()};
}

void RV_CharacterBody::OnStarted() {
    engine::Transform* seat = transform().parent();
    if (!seat || !seat->gameObject().CompareTag("Player")) return;
    // The recorder sits on the car's root, above the body.
    if (auto* recorder = seat->gameObject().GetComponentInParent<RV_DataManager>(true))
        recorder->SetCharacter(this);
}

}  // namespace game
