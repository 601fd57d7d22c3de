/*
 * Squashes in two steps: a pickup contact sets pending_ and starts a short wait, then CrushObject
 * swaps the fruit for the effect. CrushObject can also be called directly, without the wait, and
 * Whole undoes either path.
 */
#include "game/world/coconut_crush.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/set_piece_parts.h"

namespace game {

void CoconutCrush::Whole() {
    crushed_ = pending_ = false;
    if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(true);
    if (crushFX) crushFX->SetActive(false);
    for (auto& r : coconuts)
        if (r) r->SetEnabled(true);
}

void CoconutCrush::OnTriggerEnter(engine::Collider& other) {
    if (crushed_ || pending_ || !SetPieceParts::IsPickup(other)) return;
    pending_ = true;
    StartRoutine(Crush());
}

engine::Routine CoconutCrush::Crush() {
    co_await engine::WaitSeconds(kCrushDelay);
    CrushObject();
}

void CoconutCrush::CrushObject() {
    // A direct call during the wait squashes at once; the waiting routine then returns here, so
    // the sound does not start a second time.
    if (crushed_) return;
    crushed_ = true;
    pending_ = false;
    if (crushFX) crushFX->SetActive(true);
    if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(false);
    for (auto& r : coconuts)
        if (r) r->SetEnabled(false);
    // The squash sound, when the scene gave the fruit one.
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
}

}  // namespace game
