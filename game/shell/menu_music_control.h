#pragma once
// Marks the menu's music player ("MenuMusic(Clone)"): the menu finds the player by that
// name (the roster's music dip, the music slider, the race's clean-up), so the marker holds
// no behaviour of its own.

#include "engine/core/component.h"

namespace game {

class MenuMusicControl : public engine::Component {};

}  // namespace game
