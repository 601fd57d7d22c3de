#include "game/world/statue_crush.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/set_piece_parts.h"

namespace game {

void StatueCrush::OnCreated() {
    colliders.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(c);
}

void StatueCrush::OnTriggerEnter(engine::Collider& other) {
    if (crushed_) return;
    if (!SetPieceParts::IsPickup(other) && !other.CompareTag("Ground")) return;
    crushed_ = true;
    StartRoutine(Crush());
}

engine::Routine StatueCrush::Crush() {
    co_await engine::WaitSeconds(kCrushDelay);
    if (crushFX) crushFX->SetActive(true);
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
    for (auto& c : colliders)
        if (c) c->SetEnabled(false);
}

void StatueCrush::OnDisabled() {
    crushed_ = false;
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetEnabled(true);
    for (auto& c : colliders)
        if (c) c->SetEnabled(true);
    if (crushFX) crushFX->SetActive(false);
}

}  // namespace game
