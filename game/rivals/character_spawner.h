#pragma once
// The driver spawner on each car: seats the driver of the car and gives the car its
// driver's name.

#include <string>

#include "engine/core/component.h"

namespace game {

class CharacterSpawner : public engine::Component {
  public:
    /// The driver's display name (the name tag shows it).
    std::string name;

    /// Chooses the driver of this car (the player's pick, or a random friend for a computer
    /// car) and sets `name` in the frame of the call. The jointed driver model is seated by
    /// the driver feature; until then the car drives without one.
    engine::Routine SpawnCharacter();
    /// Holds the driver's bodies still (false) or lets them move with the car (true).
    void SetCharacterDynamicMode(bool dynamic);
    void RemoveCharacter();
    void ResetCharacter();

    /// Display names of the characters by character id; 3 and above is the rival group.
    static std::string CharacterName(int characterID);
};

}  // namespace game
