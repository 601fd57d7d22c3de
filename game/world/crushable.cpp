/*
 * Collects the colliders once at creation, then moves between whole and crushed: a contact the
 * subclass accepts starts the delayed break, and disabling reverses it. Whatever Crush switches
 * must be switched back in OnDisabled, or a reused piece returns half broken.
 */
#include "game/world/crushable.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void Crushable::OnCreated() {
    colliders.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(c);
}

void Crushable::OnTriggerEnter(engine::Collider& other) {
    if (crushed_ || !BreaksOn(other)) return;
    crushed_ = true;
    StartRoutine(Crush());
}

engine::Routine Crushable::Crush() {
    co_await engine::WaitSeconds(kCrushDelay);
    if (crushFX) crushFX->SetActive(true);
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
    for (auto& c : colliders)
        if (c) c->SetEnabled(false);
    // Called last, so a subclass finds the picture hidden and the colliders already off.
    OnCrushed();
}

void Crushable::OnDisabled() {
    crushed_ = false;
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetEnabled(true);
    for (auto& c : colliders)
        if (c) c->SetEnabled(true);
    if (crushFX) crushFX->SetActive(false);
}

}  // namespace game
