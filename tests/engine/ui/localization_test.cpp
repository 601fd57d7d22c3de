// Localised texts: phrases with arguments, language switches that refresh every text,
// fallbacks, and the stored language.

#include <gtest/gtest.h>

#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

// Puts the localizing component on the same object as the Text, which is why Shown can reach the
// text through GetComponent.
LocalizedText* AddLocalized(Transform* root, const std::string& name) {
    Text* t = UiFactory::CreateText(name, root, "", {}, {600, 100});
    return t->gameObject().AddComponent<LocalizedText>();
}

std::string Shown(LocalizedText* l) { return l->GetComponent<Text>()->text(); }

TEST_F(UiTest, PhrasesFillTheirArgumentsAndFollowTheLanguage) {
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    LocalizedText* level = AddLocalized(root, "LevelID");
    level->SetPhrase("LevelN", {"3"});
    LocalizedText* both = AddLocalized(root, "ThemeLevel");
    both->SetPhrase("ThemeLevel", {"2", "5"});
    LocalizedText* hidden = AddLocalized(root, "Go");
    hidden->SetPhrase("Go");
    // Hidden only after its phrase is set, so it already holds the English "GO!" when the language
    // changes.
    hidden->gameObject().SetActive(false);
    EXPECT_EQ(Shown(level), "Level 3");
    EXPECT_EQ(Shown(both), "Theme 2 - Level 5");

    Localization::SetLanguage("Hindi");
    // SetLanguage also writes the choice to Prefs, the same key that is written directly further
    // down.
    EXPECT_EQ(Prefs::GetString(Localization::kLanguageKey), "Hindi");
    EXPECT_EQ(Shown(level), "स्तर 3");
    EXPECT_EQ(Shown(both), "थीम 2 - स्तर 5");
    EXPECT_EQ(Shown(hidden), "GO!");  // not refreshed while hidden...
    hidden->gameObject().SetActive(true);
    EXPECT_EQ(Shown(hidden), "चलो!");  // ...but as soon as it shows

    // Only the arguments change: the phrase LevelN and the current language are kept, so "स्तर
    // {0}" is filled again with 4.
    level->SetArguments({"4"});
    EXPECT_EQ(Shown(level), "स्तर 4");

    // Another component writes the stored language: picked up at the next frame.
    Prefs::SetString(Localization::kLanguageKey, "English");
    Frames();
    EXPECT_EQ(Shown(level), "Level 4");
}

TEST_F(UiTest, MissingPhrasesFallBackToEnglishThenToTheirName) {
    Localization::SetLanguage("Hindi");
    struct Case {
        const char* phrase;
        std::vector<std::string> args;
        const char* shown;
    } cases[] = {
        {"OnlyEnglish", {}, "Only here"},
        {"NoSuchPhrase", {}, "NoSuchPhrase"},
        {"LevelN", {}, "स्तर {0}"},  // no argument: the placeholder stays
        {"LevelN", {"1", "extra"}, "स्तर 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::Get(c.phrase, c.args), c.shown) << c.phrase;
    // The log was emptied in SetUp, so these messages can only come from this test and need the
    // lookups above to have run first.
    EXPECT_TRUE(Log::Contains("no phrase 'OnlyEnglish' in Hindi; showing English"));
    EXPECT_TRUE(Log::Contains("no phrase 'NoSuchPhrase'"));
    // One language for each JSON file that WriteTables puts in the folder.
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "Hindi"}));
    // {1} takes "b" and {0} takes "a", whatever their order in the pattern; the last brace has no
    // closing partner and is copied as it stands.
    EXPECT_EQ(Localization::Format("{1}{0}{", {"a", "b"}), "ba{");
}

}  // namespace
}  // namespace engine::test
