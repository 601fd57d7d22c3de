#pragma once
// The drivers' names as the player reads them. The game knows its drivers by their display
// names ("TAVIK", "MIRRA", "BENDO", "RASKO GANG": card names, name tags, the records); the
// screens show each through its phrase, so a Hindi screen reads the Hindi name.

#include <string>

namespace engine {
class Text;
}

namespace game {

/// The phrase of a driver's display name ("TAVIK" → "CharacterTavik"); empty for a name
/// that is no driver's (a signed-in player's own name).
std::string DriverNamePhrase(const std::string& name);
/// Shows a driver's name in `text` in the player's language; any other name as it is.
void ShowDriverName(engine::Text& text, const std::string& name);

}  // namespace game
