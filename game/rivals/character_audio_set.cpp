/*
 * Chooses and plays voice lines for one car by its control type, the character and the language.
 * Lines come by two paths: OnFrame speaks while the car's checkDistance is 10 or more, and
 * PlayMogwitsVoice starts a routine that tries again every ten seconds. Both test Talking before
 * they call Say, so a running line is not cut off. The pickers may return null, which Say ignores.
 */
#include "game/rivals/character_audio_set.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/vehicle/bone_break.h"
#include "game/vehicle/car_controller.h"

namespace game {

namespace {

using Clip = CharacterAudioSet::Clip;

/// Entry `i` of `list`, or null when the list is shorter (a content fault, not a crash).
Clip At(const std::vector<Clip>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}

/// A random entry of `list` with index lo..hi (both included), or null.
Clip RandomIn(const std::vector<Clip>& list, int lo, int hi) {
    // Lowers hi to the last entry: asking for 0..10 of 8 entries draws from 0..7. An empty list
    // makes hi -1, which returns null below. The + 1 is there because Range leaves out its upper
    // end.
    hi = std::min(hi, static_cast<int>(list.size()) - 1);
    if (hi < lo) return nullptr;
    return At(list, engine::Random::Range(lo, hi + 1));
}

}  // namespace

void CharacterAudioSet::OnCreated() {
    carController = GetComponent<CarController>();
    SetFirstClip();
}

void CharacterAudioSet::SetFirstClip() {
    if (!carController || !playerTalk) return;
    Clip first;
    switch (carController->controlType) {
        case CarController::ControlType::PLAYER:
            switch (Keys::CharacterID.Get()) {
                case 0:
                    first = At(gumbolVoices, 0);
                    break;
                case 1:
                    first = At(twiggaVoices, 3);
                    break;
                case 2:
                    first = At(vargoVoices, 0);
                    break;
                default:
                    break;
            }
            break;
        case CarController::ControlType::ENEMY:
            // The opening line follows the saved key, whereas the later lines follow the manager's
            // ActiveHindiDialouge.
            first = At(mogwitsVoice, Keys::HindiAudioOn.Get() == 1 ? 3 : 0);
            break;
        case CarController::ControlType::AI:
            break;
    }
    // Where no entry was found, the source keeps the clip it had.
    if (first) playerTalk->clip = first;
}

void CharacterAudioSet::OnStarted() {
    if (carController && carController->controlType == CarController::ControlType::ENEMY) {
        // Chosen again at start, so a control type or language key changed since creation takes
        // effect.
        SetFirstClip();
        playerFlying = false;
        manager = GameManager::instance;
    }
    if (!manager) manager = GameManager::instance;
}

bool CharacterAudioSet::Talking() const { return playerTalk && playerTalk->isPlaying(); }

void CharacterAudioSet::Say(const Clip& clip) {
    if (!clip || !playerTalk) return;
    playerCurrentVoice = clip;
    playerTalk->clip = clip;
    playerTalk->Play();
    playerFlying = true;
}

Clip CharacterAudioSet::PickMogwitsLine() const {
    const bool hindi = manager && manager->ActiveHindiDialouge;
    // With Hindi dialogue, a list of 12 entries or fewer has nothing from index 12 on and yields
    // null, so the rival stays silent.
    return hindi ? RandomIn(mogwitsVoice, 12, static_cast<int>(mogwitsVoice.size()) - 1)
                 : RandomIn(mogwitsVoice, 0, 10);
}

Clip CharacterAudioSet::PickPlayerLine() const {
    const bool hindi = manager && manager->ActiveHindiDialouge;
    // Without a manager the character counts as 0.
    switch (manager ? manager->selectedCharacterIndex : 0) {
        case 0:
            return hindi ? RandomIn(gumbolVoices, 6, static_cast<int>(gumbolVoices.size()) - 1)
                         : RandomIn(gumbolVoices, 1, 4);
        case 1:
            return RandomIn(twiggaVoices, 0, static_cast<int>(twiggaVoices.size()) - 1);
        case 2:
            return RandomIn(vargoVoices, 0, static_cast<int>(vargoVoices.size()) - 1);
        default:
            // For any other index the clip already on the source is repeated.
            return playerTalk ? playerTalk->clip : nullptr;
    }
}

void CharacterAudioSet::OnFrame() {
    if (carController && carController->life().started && carController->checkDistance >= 10 &&
        manager && !manager->PlayerDeadSound && !Talking()) {
        switch (carController->controlType) {
            case CarController::ControlType::ENEMY:
                Say(PickMogwitsLine());
                break;
            case CarController::ControlType::PLAYER:
                Say(PickPlayerLine());
                break;
            case CarController::ControlType::AI:
                break;  // friends say nothing
        }
    }
    if (playerFlying && !Talking()) playerFlying = false;
    // The flag is static, so the first of these components to run in a frame clears it for all of
    // them.
    if (BoneBreak::playerDropped) BoneBreak::playerDropped = false;
}

void CharacterAudioSet::PlayMogwitsVoice() {
    // The flag is set only after the checks below pass, so calls made before the player's car has
    // started can be repeated. From then on this component runs no second routine.
    if (startEnemyAudio) return;
    GameManager* gm = manager ? manager.get() : GameManager::instance.get();
    CarController* player = gm ? gm->playercontroller.get() : nullptr;
    if (!player || !player->gameStarted) return;
    startEnemyAudio = true;
    StartRoutine(MogwitsCalls());
}

engine::Routine CharacterAudioSet::MogwitsCalls() {
    for (;;) {
        co_await engine::WaitEndOfFrame();
        Clip line = PickMogwitsLine();
        // Both limits are exclusive: at -20 or 45 nothing is said. A turn without a line still
        // waits the full ten seconds before the next try.
        if (line && carController && carController->enemyDistance > -20 &&
            carController->enemyDistance < 45 && !Talking())
            Say(line);
        GameManager* gm = manager ? manager.get() : GameManager::instance.get();
        // Tested once per turn, after the line, so the routine ends on the first turn that finds
        // the race over.
        if (!gm || gm->isDead || gm->fuelFinished || gm->levelCompleted) co_return;
        co_await engine::WaitSeconds(10.f);
    }
}

}  // namespace game
