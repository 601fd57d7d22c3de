// The character roster: the fresh install, rents, buying, the rival group and the music
// dip under a voice line.

#include <gtest/gtest.h>

#include "game/progress/character_select.h"
#include "game/progress/item_select.h"
#include "tests/game/progress/progress_fixture.h"

namespace game::test {
namespace {

// The fixture wires a roster of four characters to an inactive garage and keeps raw pointers to
// the parts the tests look at. A test stores the keys it needs, calls Build(), runs at least one
// frame so the roster settles on a character, and then browses, rents or buys. Results are read
// back both from the stored keys and from the screen objects.
class RosterTest : public ProgressFixture {
  protected:
    CharacterSelect* roster = nullptr;
    ItemSelect* garage = nullptr;
    SceneObject* rentIcon = nullptr;
    SceneObject* priceIcon = nullptr;
    SceneObject* upgradeCharacter = nullptr;
    Text* rentText = nullptr;
    Text* coins = nullptr;
    Button* start = nullptr;
    Animator* noCoins = nullptr;
    AudioSource* voice = nullptr;
    std::vector<SceneObject*> previews;
    // Indexed like the names in Build(): character 0 is free and character 3 costs 6000, so buying
    // it with 10000 coins leaves 4000.
    static constexpr int kPrices[] = {0, 1500, 3000, 6000};

    void Build() {
        // The fields are filled in after AddComponent, so the whole wiring sits in one scope that
        // closes only when Build() returns.
        World::ConstructionScope scope;
        garage = Obj("CarSelection", false)->AddComponent<ItemSelect>();
        roster = Obj("CharacterSelection")->AddComponent<CharacterSelect>();
        const char* names[] = {"TAVIK", "MIRRA", "BENDO", "RASKO GANG"};
        // One pass fills the same slot of each parallel list, so index h means the same character
        // in previews, prices and voices. Previews start inactive, so one found active later was
        // switched on by the roster.
        for (int h = 0; h < 4; ++h) {
            SceneObject* p = Obj(names[h], false);
            Obj("Portrait", true, p)->AddComponent<Image>();
            previews.push_back(p);
            roster->CurrentItems.emplace_back(p);
            roster->NextItems.emplace_back(Obj("Next", false));
            roster->PrevItems.emplace_back(Obj("Prev", false));
            roster->characterUpgradeLoader.emplace_back(Obj("Loader", false));
            // The length of one second matters: the music dip test measures against it.
            roster->characterVoices.push_back(Clip(names[h], 1.f));
            roster->itemsPrice.push_back(kPrices[h]);
        }
        roster->characterMat = {Material::Create("locked"), Material::Create("normal")};
        roster->charactersName = TextObj("Name");
        roster->noSamosaAnim = noCoins = Triggers("NoCoins", {"Notification"});
        roster->audioSource = Obj("Sound")->AddComponent<AudioSource>();
        roster->CurentValue = TextObj("Price");
        roster->coinsTXT = coins = TextObj("Coins");
        roster->coinsUpgrade = TextObj("UpgradeCoins");
        roster->upgradeCharacter = upgradeCharacter = Obj("UpgradeCharacter");
        roster->priceIcon = priceIcon = Obj("PriceIcon");
        roster->rentIcon = rentIcon = Obj("RentIcon");
        roster->rentAmountTXT = rentText = TextObj("RentAmount");
        roster->adButton = Obj("AdButton");
        roster->gameStart = start = ButtonObj("Start");
        roster->carSelectionButton = ButtonObj("CarButton");
        voice = Obj("Voice")->AddComponent<AudioSource>();
        // With this off, a playing voice in the first test was started by the roster and not by
        // the source itself.
        voice->playOnAwake = false;
        roster->characterAudio = voice;
        roster->carSelect = garage;
    }
    /// Browses from character 0 to `h`.
    void BrowseTo(int h) {
        // Counts steps from character 0, so it lands on h only while the roster still stands at 0.
        // For h = 0 it does nothing.
        for (int i = 0; i < h; ++i) roster->NextCharacter();
    }
};

TEST_F(RosterTest, AFreshInstallOpensOnCharacterZeroReadyToDrive) {
    Build();
    Frames(1);
    EXPECT_EQ(roster->id, 0);
    EXPECT_EQ(Keys::Character(0).Get(), kUsable);
    EXPECT_FALSE(roster->locked);
    EXPECT_TRUE(start->interactable);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->clip, roster->characterVoices[0]);
    EXPECT_TRUE(previews[0]->activeSelf());
    EXPECT_FALSE(previews[1]->activeSelf());
}

// Character 1 is lent three times. In the first pass the label reads 3 and the stored count drops
// to 2; in the third the label reads 1 and the count reaches 0, after which the rent icon is gone.
TEST_F(RosterTest, RentsCountDownAndEachServesOneRace) {
    Build();
    Frames(1);
    BrowseTo(1);
    for (int rent = 1; rent <= 3; ++rent) {
        SCOPED_TRACE(rent);
        EXPECT_TRUE(rentIcon->activeSelf());
        EXPECT_EQ(rentText->text(), std::to_string(4 - rent));
        roster->RV_AdGiftCharacter();
        EXPECT_EQ(Keys::Character(1).Get(), kUsable);
        EXPECT_EQ(Keys::CharacterID.Get(), 1);
        EXPECT_EQ(Keys::CharacterRentCount(1).Get(), 3 - rent);
        // A rent sets the Unlock key but leaves UnlockCharacter at 0; the buying test sees
        // UnlockCharacter become 1 only when coins were paid.
        EXPECT_EQ(Keys::UnlockCharacter(1).Get(), 0);
        EXPECT_EQ(Keys::Unlock(1).Get(), 1);
        EXPECT_EQ(garage->characterID, 1);
        EXPECT_TRUE(start->interactable);
        roster->RemoveGiftCharacter();  // the race starts: it is driven by the rented one
        EXPECT_EQ(Keys::Character(1).Get(), 0);
        EXPECT_EQ(Keys::CharacterID.Get(), 1);
        EXPECT_TRUE(roster->locked);
        // Stepping away and back brings character 1 up again, so the next pass checks the rent
        // icon and label as shown for a new visit.
        roster->PrevCharacter();
        roster->NextCharacter();
    }
    EXPECT_FALSE(rentIcon->activeSelf());
    roster->RV_AdGiftCharacter();  // a late reward still lends the driver
    EXPECT_EQ(Keys::Character(1).Get(), kUsable);
    // The count stays at 0 and does not go to -1, although one more rent was granted.
    EXPECT_EQ(Keys::CharacterRentCount(1).Get(), 0);
    EXPECT_TRUE(Log::Contains("RentCount 0"));
}

// The cases sit on the price limits: 3000 coins buy character 2 exactly, 2999 are one short and
// raise the notice, and character 0 takes no coins at all.
TEST_F(RosterTest, BuyingACharacter) {
    struct Case {
        int character, coins;
        bool bought;
        int coinsAfter;
        bool noCoinsShown;
    } cases[] = {
        {2, 3000, true, 0, false},
        {2, 2999, false, 2999, true},
        {3, 10000, true, 4000, false},
        {0, 500, true, 500, false},  // already usable: nothing to pay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        // Each case needs a fresh world and empty storage. The old preview pointers go too, since
        // Build() appends four more and index 0 would otherwise still mean an object from the
        // previous case.
        World::Get().Reset();
        Prefs::DeleteAll();
        previews.clear();
        Keys::Coins.Set(c.coins);
        Build();
        Frames(1);
        BrowseTo(c.character);
        roster->Buy();
        EXPECT_EQ(roster->IsUsable(c.character), c.bought);
        EXPECT_EQ(Keys::Coins.Get(), c.coinsAfter);
        EXPECT_EQ(Keys::TotalCoinSpent.Get(), c.coins - c.coinsAfter);
        EXPECT_EQ(noCoins->GetBool("Notification"), c.noCoinsShown);
        // Usable and paid are different things: character 0 counts as bought in the table, yet no
        // coins move, so its purchase mark must stay 0.
        const bool paid = c.coins != c.coinsAfter;
        EXPECT_EQ(Keys::UnlockCharacter(c.character).Get(), paid ? 1 : 0);
        if (paid) {
            EXPECT_EQ(Keys::CharacterID.Get(), c.character);
            EXPECT_EQ(garage->characterID, c.character);
            EXPECT_EQ(coins->text(), std::to_string(c.coinsAfter));
            roster->RemoveGiftCharacter();  // a bought driver outlasts the race start
            EXPECT_TRUE(roster->IsUsable(c.character));
        }
    }
}

TEST_F(RosterTest, TheRivalGroupIsNeverOfferedForRent) {
    Build();
    Frames(1);
    BrowseTo(2);
    EXPECT_TRUE(rentIcon->activeSelf());
    roster->NextCharacter();
    EXPECT_EQ(roster->id, 3);
    EXPECT_FALSE(rentIcon->activeSelf());
    EXPECT_TRUE(priceIcon->activeSelf());
    roster->NextCharacter();  // the last one: the arrows go no further
    EXPECT_EQ(roster->id, 3);
}

// The voice clip of character 0 lasts one second. The music falls from 0.5 to 0.15, is still low
// after a further 0.9 seconds, and is back at 0.5 once another 0.2 seconds have carried the time
// past the end of the clip.
TEST_F(RosterTest, AVoiceLineDipsTheMenuMusicForItsLength) {
    SceneObject* musicObj = Obj("MenuMusic(Clone)");
    AudioSource* music = musicObj->AddComponent<AudioSource>();
    music->SetVolume(0.5f);
    Build();
    Frames(2);
    EXPECT_FLOAT_EQ(music->volume(), 0.15f);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(music->volume(), 0.15f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
}

TEST_F(RosterTest, AStoredDriverOutsideTheRosterOpensOnCharacterZero) {
    // Stored before Build() so that the roster meets it at start-up; with four characters the
    // valid numbers are 0 to 3.
    Keys::CharacterID.Set(9);
    Build();
    Frames(1);
    EXPECT_EQ(roster->id, 0);
    EXPECT_TRUE(Log::Contains("\"CharacterID\" 9"));
    EXPECT_TRUE(start->interactable);
}

}  // namespace
}  // namespace game::test
