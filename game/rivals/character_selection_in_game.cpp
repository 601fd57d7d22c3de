/*
 * Settles which character the player is in this race and which two of the others are friends.
 * GenFriends has to run before the flags are filled, because it sets playerID; CharacterSpawner
 * later reads the flags and the static friends list.
 */
#include "game/rivals/character_selection_in_game.h"

#include "engine/core/random.h"
#include "game/progress/keys.h"

namespace game {

void CharacterSelectionInGame::GenFriends() {
    playerID = Keys::CharacterID.Get();
    // Ids above 2 have no friend pair of their own, so a lower one is drawn for this race; the
    // stored key stays as it is.
    if (playerID > 2) playerID = engine::Random::Range(0, 2);
    friends.clear();
    switch (playerID) {
        case 0:
            friends = {"MIRRA", "BENDO"};
            break;
        case 1:
            friends = {"TAVIK", "BENDO"};
            break;
        default:
            friends = {"MIRRA", "TAVIK"};
            break;
    }
}

void CharacterSelectionInGame::OnCreated() {
    instance = this;
    GenFriends();
    dressID = Keys::PlayerDressID.Get();
    dressColorID = Keys::DressColorID.Get();
    for (size_t i = 0; i < characters.size(); ++i) characters[i] = static_cast<int>(i) == playerID;
}

void CharacterSelectionInGame::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
