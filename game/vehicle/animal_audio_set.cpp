/*
 * Plays random clips from per-animal lists through two sources, one for calls and one for horns.
 * Level and volume are read once at start, so later changes to the stored values don't reach a
 * component already running. One request leads to an immediate call, if none is sounding, and a
 * delayed horn.
 */
#include "game/vehicle/animal_audio_set.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "game/progress/keys.h"

namespace game {

namespace {
void PlayRandom(engine::AudioSource* source, const AnimalAudioSet::Clips& clips) {
    if (!source || clips.empty()) return;
    // The upper bound is exclusive, so three clips give index 0 to 2; the empty check above keeps
    // the range valid.
    source->clip =
        clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    source->Play();
}
}  // namespace

void AnimalAudioSet::OnStarted() {
    currentLevel = Keys::SelectedLevel.Get();
    const float volume = static_cast<float>(Keys::CoinAudio.Get());
    if (animalSound) animalSound->SetVolume(volume);
    if (hornSound) hornSound->SetVolume(volume);
}

void AnimalAudioSet::PlayAnimalAudio() {
    if (!animalSound || !animalSound->isPlaying()) AnimalSoundSet();
    Invoke("CarHornSet", static_cast<float>(engine::Random::Range(1, 15)),
           [this] { CarHornSet(); });
}

void AnimalAudioSet::AnimalSoundSet() {
    switch (currentLevel) {
        case 0:
            PlayRandom(animalSound, cowVoices);
            break;
        case 1:
            PlayRandom(animalSound, dogVoices);
            break;
        case 2:
            PlayRandom(animalSound, deerVoices);
            break;
        case 3:
            PlayRandom(animalSound, beerVoices);
            break;
        default:
            break;
    }
}

void AnimalAudioSet::CarHornSet() {
    // A missing source passes this test and is caught in PlayRandom.
    if (hornSound && hornSound->isPlaying()) return;
    PlayRandom(hornSound, horn);
}

}  // namespace game
