/*
 * Copies the stored engine volume to the audio source on its own object, at creation and then from
 * a routine started on each enable.
 */
#include "game/vehicle/car_ui_sound_control.h"

#include "engine/audio/audio_source.h"
#include "game/progress/keys.h"

namespace game {

void CarUISoundControl::OnCreated() {
    fxMusic = GetComponent<engine::AudioSource>();
    ApplyVolume();
}

void CarUISoundControl::OnEnabled() { StartRoutine(Repeat()); }

void CarUISoundControl::ApplyVolume() {
    if (fxMusic) fxMusic->SetVolume(Keys::EngineVolume.Get());
}

engine::Routine CarUISoundControl::Repeat() {
    // Rereading the key lets a changed setting be heard within about half a second.
    for (;;) {
        ApplyVolume();
        co_await engine::WaitSeconds(0.5f);
    }
}

}  // namespace game
