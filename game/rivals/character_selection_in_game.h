#pragma once
// The race scene's in-race character selector (on the object tagged "GameController"):
// decides who the two friends of this race are.

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reset.h"

namespace game {

class CharacterSelectionInGame : public engine::Component {
  public:
    static inline engine::Ref<CharacterSelectionInGame> instance;
    std::array<bool, 4> characters{};  ///< true only for the player's character
    int playerID = 0;
    int dressID = 0, dressColorID = 0;
    /// The two friend names of this race.
    static inline std::vector<std::string> friends;

    void GenFriends();
    void OnCreated() override;
    void OnDestroyed() override;
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetCharacterSelectionInGame{
    "CharacterSelectionInGame", [] { CharacterSelectionInGame::friends.clear(); }};

}  // namespace game
