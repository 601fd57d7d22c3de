#pragma once
// Shows a phrase of the localisation tables in the Text on the same object, with
// arguments for its {0}, {1}, ... It fills the text when enabled, when the phrase or the
// arguments change, and whenever the language changes.
//
//   levelText->SetPhrase("LevelN", {std::to_string(level + 1)});   // "Level 3" / "स्तर 3"

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Text;

class LocalizedText : public Component {
  public:
    ~LocalizedText() override;

    /// Shows a phrase in `text`: through the LocalizedText on its object when it has one (the
    /// text then follows language changes), else the current language's text, once.
    static void Show(Text& text, const std::string& phrase, std::vector<std::string> args = {});

    /// Set in a builder before the object is active; SetPhrase afterwards.
    std::string phrase;
    std::vector<std::string> arguments;

    void SetPhrase(const std::string& name);
    void SetPhrase(const std::string& name, std::vector<std::string> args);
    void SetArguments(std::vector<std::string> args);
    /// Writes the current language's text into the Text now.
    void Refresh();

    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
