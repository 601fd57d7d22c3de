/*
 * Switches a pipe between a static body with its hinge off and a dynamic body swinging on it.
 * Enabling records the rest pose, a pickup contact starts the delayed break, and disabling puts
 * the recorded pose back.
 */
#include "game/world/pipe_breaking.h"

#include "engine/core/transform.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/world/set_piece_parts.h"

namespace game {

void PipeBreaking::Rest() {
    if (pipeHinge) pipeHinge->SetEnabled(false);
    if (rigidPipe) rigidPipe->SetBodyType(engine::BodyType::Static);
}

void PipeBreaking::OnEnabled() {
    Rest();
    if (!rigidPipe) return;
    pipeLocation = rigidPipe->transform().localPosition();
    pipeRotation = rigidPipe->transform().localRotation();
}

void PipeBreaking::OnTriggerEnter(engine::Collider& other) {
    if (SetPieceParts::IsPickup(other)) StartRoutine(Break());
}

engine::Routine PipeBreaking::Break() {
    co_await engine::WaitSeconds(kBreakDelay);
    // The hinge comes on before the body turns dynamic, so the pipe does not start falling
    // unattached.
    if (pipeHinge) pipeHinge->SetEnabled(true);
    if (rigidPipe) rigidPipe->SetBodyType(engine::BodyType::Dynamic);
}

void PipeBreaking::OnDisabled() {
    // The body is made static first, so physics no longer moves it when the pose is written.
    Rest();
    if (!rigidPipe) return;
    rigidPipe->transform().SetLocalPosition(pipeLocation);
    rigidPipe->transform().SetLocalRotation(pipeRotation);
}

}  // namespace game
