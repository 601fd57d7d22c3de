/*
 * Keeps a Text in step with the current language: the setters store a phrase or arguments and end
 * in Refresh, which looks the phrase up and writes it, and enabling subscribes that same Refresh
 * to LanguageChanged until disabling or destruction.
 */
#include "engine/ui/localized_text.h"

#include "engine/core/scene_object.h"
#include "engine/ui/localization.h"
#include "engine/ui/text.h"

namespace engine {

LocalizedText::~LocalizedText() { Localization::LanguageChanged.Remove(this); }

void LocalizedText::Show(Text& text, const std::string& phrase, std::vector<std::string> args) {
    if (auto* lt = text.GetComponent<LocalizedText>())
        lt->SetPhrase(phrase, std::move(args));
    else
        text.SetText(Localization::Get(phrase, args));
}

// Keeps the arguments set earlier, so they also fill the new phrase's placeholders.
void LocalizedText::SetPhrase(const std::string& name) {
    phrase = name;
    Refresh();
}

void LocalizedText::SetPhrase(const std::string& name, std::vector<std::string> args) {
    phrase = name;
    arguments = std::move(args);
    Refresh();
}

void LocalizedText::SetArguments(std::vector<std::string> args) {
    arguments = std::move(args);
    Refresh();
}

void LocalizedText::Refresh() {
    if (phrase.empty()) return;
    if (Text* t = GetComponent<Text>()) t->SetText(Localization::Get(phrase, arguments));
}

void LocalizedText::OnEnabled() {
    Localization::LanguageChanged.Add(this, [this] { Refresh(); });
    // Catches up with a language change made while this was disabled and unsubscribed.
    Refresh();
}

void LocalizedText::OnDisabled() { Localization::LanguageChanged.Remove(this); }

}  // namespace engine
