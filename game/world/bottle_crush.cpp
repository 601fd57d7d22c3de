#include "game/world/bottle_crush.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/set_piece_parts.h"

namespace game {

void BottleCrush::OnCreated() {
    colliders.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(c);
}

void BottleCrush::OnTriggerEnter(engine::Collider& other) {
    // Breaks once: later contacts before the colliders are gone change nothing.
    if (crushed_ || !SetPieceParts::IsPickup(other)) return;
    crushed_ = true;
    StartRoutine(Crush());
}

engine::Routine BottleCrush::Crush() {
    co_await engine::WaitSeconds(kCrushDelay);
    if (crushFX) crushFX->SetActive(true);
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
    for (auto& c : colliders)
        if (c) c->SetEnabled(false);
    if (selfDestroy)
        Invoke("DestroyObject", kDestroyDelay, [this] { engine::Destroy(&gameObject()); });
}

void BottleCrush::OnDisabled() {
    crushed_ = false;
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetEnabled(true);
    for (auto& c : colliders)
        if (c) c->SetEnabled(true);
    if (crushFX) crushFX->SetActive(false);
}

}  // namespace game
