#pragma once
// The menu's sound switch and the players that live for the whole run: when the menu
// starts the switch shows the stored "MainVol", and the music and effects players are
// created once (kept across scene loads) unless a "LevelMusic(Clone)" is already there.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {
class AudioSource;
class Toggle;
}  // namespace engine

namespace game {

class SettingsLoader : public engine::Component {
  public:
    static constexpr const char* kMusicPlayer = "LevelMusic(Clone)";

    /// Scene: audio sources the menu owns (carried).
    engine::Ref<engine::AudioSource> musicVolume, coinAudio;
    std::vector<engine::Ref<engine::AudioSource>> fxVolume;
    /// Scene: the music player and the effects player, made once per run; either may be
    /// empty (the race scene then brings its own).
    engine::Template musicTemplate, fxTemplate;
    /// Scene: the sound switch.
    engine::Ref<engine::Toggle> buttonAudio;

    /// The sound switch changed: stores "MainVol" (1 on, 0 off) at the end of the frame and
    /// sets the master volume to it.
    void SetAudioMode();

    void OnStarted() override;

  private:
    engine::Routine MenuStart();
    engine::Routine SaveAudioMode();
};

}  // namespace game
