/*
 * Sets up the menu's sound switch and long-lived audio players at start, and stores the switch
 * when it changes.
 */
#include "game/shell/settings_loader.h"

#include "engine/audio/audio_listener.h"
#include "engine/ui/toggle.h"
#include "game/progress/keys.h"
#include "game/shell/sound_switch.h"

namespace game {

using namespace engine;

void SettingsLoader::OnStarted() { StartRoutine(MenuStart()); }

Routine SettingsLoader::MenuStart() {
    ApplySoundSwitch();
    // Setting it without notifying keeps the change handler from storing the value again.
    if (buttonAudio) buttonAudio->SetIsOnWithoutNotify(Keys::MainVol.Get() != 0.f);
    Keys::Loaded.Set(Keys::Loaded.Get() == 3 ? 7 : 3);
    co_await WaitEndOfFrame();
    // Finding the music player alone skips both, so the effects player is not made twice.
    if (SceneObject::Find(kMusicPlayer)) co_return;
    for (const Template* t : {&musicTemplate, &fxTemplate})
        if (*t) DontDestroyOnLoad(Instantiate(*t, Vec3{}, 0));
}

void SettingsLoader::SetAudioMode() { StartRoutine(SaveAudioMode()); }

Routine SettingsLoader::SaveAudioMode() {
    co_await WaitEndOfFrame();
    Keys::MainVol.Set(buttonAudio && buttonAudio->isOn() ? 1.f : 0.f);
    AudioListener::volume = Keys::MainVol.Get();
}

}  // namespace game
