/*
 * Turns a driver's display name into a phrase and shows it, falling back to the plain name when
 * the table has no match.
 */
#include "game/rivals/driver_names.h"

#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"

namespace game {

std::string DriverNamePhrase(const std::string& name) {
    static const struct {
        const char* name;
        const char* phrase;
    } kDrivers[] = {{"TAVIK", "CharacterTavik"},
                    {"MIRRA", "CharacterMirra"},
                    {"BENDO", "CharacterBendo"},
                    {"RASKO GANG", "CharacterRasko"}};
    // The match is exact, including case: "Tavik" finds nothing. The entries must stay equal to
    // the names from CharacterSpawner::CharacterName.
    for (const auto& d : kDrivers)
        if (name == d.name) return d.phrase;
    return {};
}

void ShowDriverName(engine::Text& text, const std::string& name) {
    const std::string phrase = DriverNamePhrase(name);
    if (phrase.empty())
        text.SetText(name);
    else
        engine::LocalizedText::Show(text, phrase);
}

}  // namespace game
