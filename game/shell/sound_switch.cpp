/*
 * Passes the stored switch straight through as the volume; nothing is written back.
 */
#include "game/shell/sound_switch.h"

#include "engine/audio/audio_listener.h"
#include "game/progress/keys.h"

namespace game {

void ApplySoundSwitch() { engine::AudioListener::volume = Keys::MainVol.Get(1.f); }

}  // namespace game
