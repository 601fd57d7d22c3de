/*
 * Fills in the two decisions Crushable leaves to its subclasses: a pickup contact breaks the
 * bottle, and once it has shattered the sound plays and removal may be scheduled.
 */
#include "game/world/bottle_crush.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/world/set_piece_parts.h"

namespace game {

bool BottleCrush::BreaksOn(engine::Collider& other) const { return SetPieceParts::IsPickup(other); }

void BottleCrush::OnCrushed() {
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
    if (selfDestroy)
        Invoke("DestroyObject", kDestroyDelay, [this] { engine::Destroy(&gameObject()); });
}

}  // namespace game
