#pragma once
// The driver's voice, on the body of every car template: the player's driver calls out
// while flying high, and the rival group taunts the player while it is near.

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class CarController;
class GameManager;

class CharacterAudioSet : public engine::Component {
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // --- fields, in declaration order ---
    /// Template: voice lines per character (0 Tavik, 1 Mirra, 2 Bendo, rival group).
    std::vector<Clip> gumbolVoices, twiggaVoices, vargoVoices, chewkoVoices, mogwitsVoice;
    /// The line chosen last.
    Clip playerCurrentVoice;
    /// Template: plays the lines.
    engine::Ref<engine::AudioSource> playerTalk;
    /// The car's controller, taken when created.
    engine::Ref<CarController> carController;
    /// A line is playing.
    bool playerFlying = false;
    engine::Ref<GameManager> manager;  ///< taken at start
    /// The rival group's call routine was started.
    bool startEnemyAudio = false;

    /// Starts the rival group's calls (once per car, once the player's car was driven off):
    /// every 10 s a line while the rival is between 20 m behind and 45 m ahead.
    void PlayMogwitsVoice();

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

  private:
    /// The line set on playerTalk when the car is created, by the car's control type.
    void SetFirstClip();
    /// A random rival-group line (Hindi lines 12.. with Hindi dialogue, else 0..10).
    Clip PickMogwitsLine() const;
    Clip PickPlayerLine() const;
    bool Talking() const;
    void Say(const Clip& clip);
    engine::Routine MogwitsCalls();
};

}  // namespace game
