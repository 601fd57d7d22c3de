#include "game/rivals/rv_ghost_character_spawner.h"

#include "game/rivals/rv_character_body.h"
#include "game/rivals/rv_replay_player.h"

namespace game {

using namespace engine;

void RV_GhostCharacterSpawner::OnStarted() {
    // The spawner sits on the ghost car's body, so the driver moves with it; the replay
    // player is on the car's root above.
    auto* player = GetComponentInParent<RV_ReplayPlayer>(true);
    if (!player) return;
    RV_CharacterBody* joints = nullptr;
    if (!characters.empty() && characters.front()) {
        Transform* seat = hipPos ? hipPos.get() : &transform();
        SceneObject* driver = Instantiate(characters.front(), seat->position(), 0);
        driver->transform().SetParent(&transform());
        driver->transform().SetLocalRotation(0);
        joints = driver->GetComponent<RV_CharacterBody>();
    }
    player->SetCharacter(joints);
}

}  // namespace game
