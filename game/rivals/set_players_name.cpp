/*
 * Puts a driver's name and picture on a car's tag; a text or image reference left unset makes its
 * setter do nothing.
 */
#include "game/rivals/set_players_name.h"

#include "engine/render/sprites.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rivals/driver_names.h"

namespace game {

void SetPlayersName::PlayerNameSet(const std::string& name) {
    if (playerName) ShowDriverName(*playerName, name);
}

void SetPlayersName::PlayerImageSet(const std::string& sprite) {
    if (playerImage) playerImage->SetSprite(engine::Sprites::Get(sprite));
}

// Toggles the object that holds this component, not the text or image separately.
void SetPlayersName::SetShown(bool shown) { gameObject().SetActive(shown); }

}  // namespace game
