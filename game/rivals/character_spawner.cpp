#include "game/rivals/character_spawner.h"

#include "engine/core/random.h"
#include "game/progress/keys.h"
#include "game/rivals/character_selection_in_game.h"
#include "game/vehicle/car_controller.h"

namespace game {

std::string CharacterSpawner::CharacterName(int characterID) {
    switch (characterID) {
        case 0:
            return "TAVIK";
        case 1:
            return "MIRRA";
        case 2:
            return "BENDO";
        default:
            return "RASKO GANG";
    }
}

engine::Routine CharacterSpawner::SpawnCharacter() {
    // The driver is chosen now, in the frame of the call, so the caller can read `name`.
    CarController* car = GetComponent<CarController>();
    const bool computer = car && car->controlType != CarController::ControlType::PLAYER;
    auto* selector = CharacterSelectionInGame::instance;
    if (computer) {
        const auto& friends = CharacterSelectionInGame::friends;
        if (!friends.empty())
            name = friends[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(friends.size())))];
    } else {
        int id = 3;
        if (selector)
            for (size_t i = 0; i < selector->characters.size(); ++i)
                if (selector->characters[i]) {
                    id = static_cast<int>(i);
                    break;
                }
        name = CharacterName(id);
    }
    co_return;
}

void CharacterSpawner::SetCharacterDynamicMode(bool) {}
void CharacterSpawner::RemoveCharacter() {}
void CharacterSpawner::ResetCharacter() {}

}  // namespace game
