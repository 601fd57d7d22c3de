// The car garage: first visit, browsing, lock gates, buying, renting, confirming, the race
// start and stored indices it cannot use.

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/progress/car_lock_gate.h"
#include "game/progress/item_select.h"
#include "game/progress/upgrade.h"
#include "game/shell/persistent.h"
#include "tests/game/progress/progress_fixture.h"

namespace game::test {
namespace {

// Drives an ItemSelect garage, assembled in code instead of by the menu builders, and checks what
// it leaves in saved keys, previews and widgets. A test first writes the keys that describe the
// player's progress, then calls Build, because the garage reads the store when it opens; keys
// changed later take effect through Reopen. The browsing, buying, renting and start methods are
// then called directly on the component. Table tests run Build once per case, so each case first
// resets the world and the store and empties the preview vectors.
class GarageTest : public ProgressFixture {
  protected:
    // Build points these at widgets of the current world. After a World reset they are stale until
    // Build has run again.
    ItemSelect* garage = nullptr;
    SceneObject* priceIcon = nullptr;
    SceneObject* rentIcon = nullptr;
    SceneObject* gate = nullptr;
    SceneObject* nextMen = nullptr;
    Text* rentText = nullptr;
    Text* price = nullptr;
    Text* upgradeCoins = nullptr;
    Button* start = nullptr;
    Button* upgradeOption = nullptr;
    Animator* noCoins = nullptr;
    Animator* noCar = nullptr;
    LocalizedText* gateMessage = nullptr;
    Image* nextImage = nullptr;
    Image* prevImage = nullptr;
    // Build appends to these vectors, so a test that builds twice must clear them first. Otherwise
    // heroPreviews[0] would still be the car 0 of the previous world.
    std::vector<SceneObject*> heroPreviews, rivalPreviews;
    // Kept as a member so that a test can compare the audio source's clip with this very pointer.
    std::shared_ptr<AudioClip> errorClip = Clip("error", 0.2f);
    int startsLogged = 0, screensHidden = 0;

    void SetUp() override {
        ProgressFixture::SetUp();
        // The previews carry rigid bodies, and the base set-up resets the object world but not the
        // physics world.
        PhysicsWorld::Get().Reset();
    }

    // Car 0 costs 0 and car 12 costs 12000. Rival cars are priced from the same list, so rival car
    // 2 costs 2000.
    static int Price(int i) { return 1000 * i; }

    /// A garage of 13 hero and 4 rival-group cars on a car screen; opens at once.
    void Build() {
        // The component is added to an active object long before its fields are filled. The scope
        // covers the whole method, so the garage opens only when everything below is wired.
        World::ConstructionScope scope;
        SceneObject* screen = Obj("CarSelection");
        garage = screen->AddComponent<ItemSelect>();
        garage->itemIcons.resize(13);
        garage->mogwitCarItemIcons.resize(4);
        // Hero and rival fields share one widget each, so a test can look at the same pointer
        // whichever group is shown.
        garage->currentItemImage = garage->currentMogwitCarImage = ImageObj("Current");
        garage->prevItemImage = garage->prevMogwitCarImage = prevImage = ImageObj("Prev");
        garage->nextItemImage = garage->nextMogwitCarImage = nextImage = ImageObj("Next");
        // 13 cars with a band of four looks each make 52 entries. The last car's band starts at 12
        // * 4 = 48 and ends at 51, the last valid index.
        for (int i = 0; i < 52; ++i) {
            garage->colorMaterialItems.push_back(Material::Create("paint" + std::to_string(i)));
            garage->wheelItems.emplace_back();
        }
        garage->mogwitsColorMaterialItems = garage->colorMaterialItems;
        garage->mogwitsWheelItems = garage->wheelItems;
        garage->characterMat = {Material::Create("driverLocked"), Material::Create("driver")};
        // Previews start hidden and Static. A preview found active and Dynamic later must
        // therefore have been switched by the garage.
        auto preview = [&](const std::string& name, bool hero) {
            SceneObject* p = Obj(name, false);
            p->AddComponent<RigidBody>()->SetBodyType(BodyType::Static);
            auto* body = p->AddComponent<SpriteRenderer>();
            Obj("Driver", true, p)->AddComponent<SpriteRenderer>();
            if (hero) {
                garage->CarBody.emplace_back(body);
                // Two materials per hero car, in this order: the locked one at 2 * i and the open
                // one at 2 * i + 1, so car 3 has 6 and 7.
                garage->CarBodyMat.push_back(Material::Create(name + "Locked"));
                garage->CarBodyMat.push_back(Material::Create(name + "Open"));
            }
            return p;
        };
        for (int i = 0; i < 13; ++i) {
            heroPreviews.push_back(preview("Car" + std::to_string(i), true));
            garage->CurrentItems.emplace_back(heroPreviews.back());
            garage->PrevItems.emplace_back(Obj("Prev" + std::to_string(i), false));
            garage->NextItems.emplace_back(Obj("Next" + std::to_string(i), false));
            garage->itemsPrice.push_back(Price(i));
        }
        for (int k = 0; k < 4; ++k) {
            rivalPreviews.push_back(preview("Rival" + std::to_string(k), false));
            garage->MogwitCarCurrentItems.emplace_back(rivalPreviews.back());
        }
        garage->noSamosaAnim = noCoins = Triggers("NoCoins", {"Notification"});
        garage->noCarAvailableAnim = noCar = Triggers("NoCar", {"Notification"});
        garage->carUnlockMessage = gateMessage = PhraseObj("GateMessage");
        garage->carLockGate = gate = Obj("Gate");
        garage->audioSource = Obj("Sound")->AddComponent<AudioSource>();
        garage->errorClip = errorClip;
        garage->currentValueTXT = price = TextObj("Price");
        garage->carNameTXT = PhraseObj("CarName");
        garage->coinsTEXT = TextObj("Coins");
        garage->coinsUpgradeTXT = upgradeCoins = TextObj("UpgradeCoins");
        garage->upgradeOption = upgradeOption = ButtonObj("UpgradeOption");
        garage->priceIcon = priceIcon = Obj("PriceIcon");
        garage->rentIcon = rentIcon = Obj("RentIcon");
        garage->rentAmountTXT = rentText = TextObj("RentAmount");
        garage->gameStart = start = ButtonObj("Start");
        // Starts hidden, so that finding it active shows that a confirmed choice opened it.
        nextMen = Obj("UpgradeScreen", false);
        nextMen->AddComponent<Upgrade>();
        garage->nextMen = nextMen;
        // The menu actions are replaced by counters, which lets the start test check that each one
        // ran exactly once.
        garage->mainMenuCtrl.logChosenItems = [this] { ++startsLogged; };
        garage->mainMenuCtrl.hideAllScreensInstant = [this] { ++screensHidden; };
    }

    // Switching the object off and on makes the garage read the store again, as when the player
    // returns to the screen.
    void Reopen() {
        garage->gameObject().SetActive(false);
        garage->gameObject().SetActive(true);
    }
    // Sets the gate's saved key to 1, which is what the garage takes as open. Car 0 has no gate,
    // so for it nothing is written.
    static void OpenGate(int car) {
        if (const CarLockGate* g = CarLockGateOf(car)) g->Key().Set(1);
    }
};

// Opening the garage repairs car 0's ownership and fills in unset looks. Look keys count from 1,
// so key n belongs to car n - 1 and its default is (n - 1) * 4: key 5 gives 16 and key 13 gives
// 48.
TEST_F(GarageTest, FirstVisitOwnsCarZeroAndGivesEveryCarItsOwnLooks) {
    Keys::Car(0).Set(3);  // the first run's value: locked until the garage shows car 0
    Keys::WheelID(3).Set(9);
    Build();
    Frames(1);
    EXPECT_EQ(Keys::Car(0).Get(), kUsable);
    EXPECT_EQ(Keys::WheelID(5).Get(), 16);
    EXPECT_EQ(Keys::CarColorID(5).Get(), 16);
    EXPECT_EQ(Keys::WheelID(13).Get(), 48);
    EXPECT_EQ(Keys::WheelID(1).Get(), 0);  // car 0's own band starts at 0
    EXPECT_EQ(Keys::WheelID(3).Get(), 9);  // a choice is kept
    EXPECT_EQ(Keys::TotalCarCount.Get(), 13);
    EXPECT_TRUE(start->interactable);
    EXPECT_FALSE(priceIcon->activeSelf());
    EXPECT_FALSE(gate->activeSelf());

    Keys::WheelID(5).Set(0);  // wheel 0 chosen for car 5 reads as unset next time
    // A stored 0 can't be told from a key never written, so opening puts the band start, 16, back.
    Reopen();
    EXPECT_EQ(Keys::WheelID(5).Get(), 16);
}

// Moving past either end must leave the index alone and not wrap round. The neighbour image on
// that side turns transparent, with alpha 0, and no neighbour object is shown there.
TEST_F(GarageTest, BrowsingStopsAtTheEndsAndDropsOnlyTheShownPreview) {
    Keys::CarID.Set(12);
    Build();
    garage->NextCar();
    EXPECT_EQ(garage->id, 12);
    EXPECT_EQ(garage->carNameTXT->phrase, "Car12");
    EXPECT_FALSE(nextImage->sprite);
    EXPECT_EQ(nextImage->color.a, 0);
    for (int i = 0; i < 13; ++i) EXPECT_FALSE(garage->NextItems[i]->activeSelf()) << i;
    EXPECT_TRUE(garage->PrevItems[11]->activeSelf());

    // Twelve steps lead from car 12 to car 0; the two extra ones push against the lower end.
    for (int i = 0; i < 14; ++i) garage->PrevCar();
    EXPECT_EQ(garage->id, 0);
    EXPECT_EQ(Keys::CarID.Get(), 0);
    EXPECT_EQ(prevImage->color.a, 0);
    EXPECT_EQ(nextImage->color.a, 1);
    EXPECT_TRUE(garage->NextItems[1]->activeSelf());

    // Every hero car was shown on the way down, so this also proves that each preview left behind
    // was hidden and made Static again.
    for (int i = 0; i < 13; ++i) {
        auto* rb = heroPreviews[i]->GetComponent<RigidBody>();
        EXPECT_EQ(heroPreviews[i]->activeSelf(), i == 0) << i;
        EXPECT_EQ(rb->bodyType(), i == 0 ? BodyType::Dynamic : BodyType::Static) << i;
    }
    EXPECT_FLOAT_EQ(heroPreviews[5]->transform().localPosition().y, -1);
}

// The gate decides whether the price shows, and the remaining rents decide whether the rent offer
// shows; the two are independent. With no stored count the rent text is 3, the key's default, and
// at 0 the offer disappears.
TEST_F(GarageTest, ALockedCarShowsItsPriceItsRentsAndItsGate) {
    struct Case {
        int car;
        bool gateOpen;
        int rentsLeft;  ///< -1: never rented
        bool priceShown, rentShown;
        const char* rentText;
        bool gateShown;
    } cases[] = {
        {1, false, -1, false, true, "3", true},  // a closed gate covers the price
        {1, true, -1, true, true, "3", false},
        {2, true, 0, true, false, "", false},
        {3, true, 2, true, true, "2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        // Each case starts from an empty world and store, so that a gate opened or rents used in
        // one row can't leak into the next.
        World::Get().Reset();
        Prefs::DeleteAll();
        heroPreviews.clear();
        rivalPreviews.clear();
        Keys::CarID.Set(c.car);
        if (c.gateOpen) OpenGate(c.car);
        if (c.rentsLeft >= 0) Keys::RentCount(c.car).Set(c.rentsLeft);
        Build();
        EXPECT_TRUE(garage->locked);
        EXPECT_EQ(priceIcon->activeSelf(), c.priceShown);
        EXPECT_EQ(rentIcon->activeSelf(), c.rentShown);
        // The text is compared only while the rent offer is visible; the row with no rents left
        // leaves it open.
        if (c.rentShown) {
            EXPECT_EQ(rentText->text(), c.rentText);
        }
        EXPECT_EQ(gate->activeSelf(), c.gateShown);
        EXPECT_EQ(price->text(), std::to_string(Price(c.car)));
        EXPECT_FALSE(start->interactable);
        EXPECT_FALSE(upgradeOption->gameObject().activeSelf());
        EXPECT_EQ(Keys::CharacterMat.Get(), 0);
    }
}

// A purchase needs willbuy 1, an open gate and enough coins. The gate is checked ahead of the
// coins: 5000 coins for a car of 1000 still bring up the gate notice and cost nothing.
TEST_F(GarageTest, BuyingACar) {
    struct Case {
        const char* what;
        int character, car;
        bool gateOpen;
        int coins, willbuy;
        bool bought;
        int coinsAfter;
        bool noCoinsShown, gateShown;
    } cases[] = {
        {"closed gate", 0, 1, false, 5000, 1, false, 5000, false, true},
        {"exact price", 0, 1, true, 1000, 1, true, 0, false, false},
        {"one coin short", 0, 1, true, 999, 1, false, 999, true, false},
        {"not a purchase", 0, 1, true, 5000, 0, false, 5000, false, false},
        {"car zero", 0, 0, true, 5000, 1, true, 5000, false, false},
        {"rival car", 3, 2, true, 2500, 1, true, 500, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        Prefs::DeleteAll();
        Log::Clear();
        heroPreviews.clear();
        rivalPreviews.clear();
        Keys::CharacterID.Set(c.character);
        (c.character >= 3 ? Keys::MogwitsCarID : Keys::CarID).Set(c.car);
        // Coins, gate and selected car must be stored before Build, which opens the garage on
        // them.
        Keys::Coins.Set(c.coins);
        if (c.gateOpen) OpenGate(c.car);
        Build();
        garage->Buy(c.willbuy);
        // Character ids from 3 up browse the rival group, which has its own selection, ownership
        // and unlock keys.
        const bool rival = c.character >= 3;
        // The car zero row counts as bought though nothing is paid, since opening the garage
        // already makes car 0 usable.
        EXPECT_EQ((rival ? Keys::MogwitsCar(c.car) : Keys::Car(c.car)).Get() == kUsable, c.bought);
        EXPECT_EQ(Keys::Coins.Get(), c.coinsAfter);
        EXPECT_EQ(noCoins->GetBool("Notification"), c.noCoinsShown);
        EXPECT_EQ(noCar->GetBool("Notification"), c.gateShown);
        // The spent total must equal what left the purse: 2500 - 500 = 2000 for the rival car, and
        // 0 for each refused purchase.
        const int paid = c.coins - c.coinsAfter;
        EXPECT_EQ(Keys::TotalCoinSpent.Get(), paid);
        if (paid > 0) {
            EXPECT_TRUE(Log::Contains("Buy Success"));
            EXPECT_FALSE(garage->locked);
            EXPECT_TRUE(start->interactable);
            EXPECT_EQ((rival ? Keys::UnlockMogwitCar(c.car) : Keys::UnlockPlayerCar(c.car)).Get(),
                      1);
            EXPECT_EQ((rival ? Keys::UnlockCarC(c.car) : Keys::UnlockCarP(c.car)).Get(), 1);
        }
        if (c.gateShown) {
            // The same theme and level that car 1's gate carries, passed to the message as
            // strings.
            EXPECT_EQ(gateMessage->arguments, (std::vector<std::string>{"1", "2"}));
        }
    }
}

TEST_F(GarageTest, GatesOpenWithTheLevelsOfTheThemes) {
    struct Case {
        int car;
        const char* key;
        int theme, level;
    } cases[] = {
        {1, "SelectedLevel20", 1, 2},   {2, "SelectedLevel40", 1, 4},
        {3, "SelectedLevel61", 1, 6},   {4, "SelectedLevel81", 2, 2},
        {5, "SelectedLevel101", 2, 4},  {6, "SelectedLevel122", 2, 6},
        {7, "SelectedLevel142", 3, 2},  {8, "SelectedLevel162", 3, 4},
        {9, "SelectedLevel183", 3, 6},  {10, "SelectedLevel203", 4, 2},
        {11, "SelectedLevel223", 4, 4}, {12, "SelectedLevel233", 4, 6},
    };
    // A key ends in the level number followed by its theme counted from 0, while the message
    // counts themes from 1. Car 5 has level 10 in theme 1, and its message says theme 2, level 4:
    // (2 - 1) * 6 + 4 = 10. Car 12 departs from this: its message gives 3 * 6 + 6 = 24, but its
    // key holds level 23.
    for (const Case& c : cases) {
        const CarLockGate* g = CarLockGateOf(c.car);
        // A fatal check, because the lines below dereference the gate.
        ASSERT_NE(g, nullptr) << c.car;
        EXPECT_EQ(g->Key().name, c.key);
        EXPECT_EQ(g->messageTheme, c.theme) << c.car;
        EXPECT_EQ(g->messageLevel, c.level) << c.car;
    }
    // Car 0 and an index past the last car both give null, so callers must test the result before
    // using it.
    EXPECT_EQ(CarLockGateOf(0), nullptr);
    EXPECT_EQ(CarLockGateOf(13), nullptr);
}

// Car 4's gate is never opened here, so a rent works behind a closed gate. Each gift lends the car
// and takes one from the count, 3 to 2 to 1 to 0, and the race start takes the car back.
TEST_F(GarageTest, ARentServesOneRaceAndUsesUpTheRents) {
    Keys::CarID.Set(4);
    Build();
    for (int rent = 1; rent <= 3; ++rent) {
        SCOPED_TRACE(rent);
        garage->AddGiftCar();
        EXPECT_EQ(Keys::Car(4).Get(), kUsable);
        EXPECT_EQ(Keys::SelectedCar.Get(), 4);
        EXPECT_EQ(Keys::RentCount(4).Get(), 3 - rent);
        // This key tells a bought car from a lent one. While it is 0, RemoveGiftCar withdraws the
        // car.
        EXPECT_EQ(Keys::UnlockPlayerCar(4).Get(), 0);  // a rent never buys
        EXPECT_EQ(Keys::UnlockCarP(4).Get(), 1);
        EXPECT_TRUE(start->interactable);
        garage->RemoveGiftCar();  // the race starts from the upgrade screen
        EXPECT_EQ(Keys::Car(4).Get(), 0);
        EXPECT_TRUE(garage->locked);
        EXPECT_FALSE(start->interactable);
    }
    Reopen();
    EXPECT_FALSE(rentIcon->activeSelf());
    garage->AddGiftCar();  // a reward that arrives anyway still lends the car
    EXPECT_EQ(Keys::Car(4).Get(), kUsable);
    // The count stops at 0 and doesn't go to -1 when a fourth gift arrives.
    EXPECT_EQ(Keys::RentCount(4).Get(), 0);

    // Bought cars and car 0 stay owned when a race starts.
    Keys::Car(1).Set(kUsable);
    Keys::UnlockPlayerCar(1).Set(1);
    Keys::CarID.Set(1);
    // RemoveGiftCar acts on the car being shown, so the garage has to reopen on the new CarID
    // first.
    Reopen();
    garage->RemoveGiftCar();
    EXPECT_EQ(Keys::Car(1).Get(), kUsable);
    Keys::CarID.Set(0);
    Reopen();
    // Car 0 has no purchase recorded in the store, yet it is kept.
    garage->RemoveGiftCar();
    EXPECT_EQ(Keys::Car(0).Get(), kUsable);
}

TEST_F(GarageTest, ConfirmingOpensTheUpgradeScreenOnlyForAnOwnedCar) {
    Keys::CarID.Set(2);
    Keys::Coins.Set(321);
    Build();
    // Confirming a locked car changes no screen; the garage stays open and its audio source is
    // given the error clip.
    garage->SelectCurrent();
    EXPECT_FALSE(nextMen->activeSelf());
    EXPECT_TRUE(garage->gameObject().activeSelf());
    EXPECT_EQ(garage->audioSource->clip, errorClip);

    Keys::Car(2).Set(kUsable);
    // Ownership was written straight to the store, so the garage must reopen to see it.
    Reopen();
    garage->SelectCurrent();
    EXPECT_TRUE(nextMen->activeSelf());
    EXPECT_FALSE(garage->gameObject().activeSelf());
    EXPECT_EQ(Keys::SelectedCar.Get(), 2);
    EXPECT_EQ(nextMen->GetComponent<Upgrade>()->id, 2);
    EXPECT_EQ(upgradeCoins->text(), "321");
}

// The start is delayed. After 30 frames (0.5 s) the game has not started, and after 18 more (0.8 s
// in all) it has, so the delay must stay between these two points.
TEST_F(GarageTest, TheStartButtonLoadsTheSelectedLevelBehindTheOverlay) {
    Keys::SelectedLevel.Set(3);
    Keys::CarID.Set(2);
    Keys::Car(2).Set(kUsable);
    Persistent* overlay = nullptr;
    {
        World::ConstructionScope scope;
        SceneObject* o = Obj("LoadingCanvas");
        o->tag = "LoadingCanvas";
        overlay = o->AddComponent<Persistent>();
    }
    Build();
    Frames(1);
    garage->DirectGameStart();
    EXPECT_EQ(startsLogged, 1);
    Seconds(0.5f);
    EXPECT_EQ(Keys::GameStarted.Get(), 0);
    Seconds(0.3f);
    EXPECT_EQ(Keys::GameStarted.Get(), 1);
    EXPECT_EQ(Keys::ReviveGame.Get(), 0);
    EXPECT_EQ(Keys::SelectedCar.Get(), 2);
    EXPECT_EQ(screensHidden, 1);
    EXPECT_FALSE(garage->gameObject().activeSelf());
    EXPECT_TRUE(overlay->shown());
    EXPECT_TRUE(Log::Contains("'Level3'"));  // requested (no race scenes in this test)
}

// An unusable index must not reach the car lists. The garage falls back to car 0 and logs the key
// in quotes followed by the value, for example "MogwitsCarID" -4.
TEST_F(GarageTest, StoredIndicesItCannotUseAreLoggedAndShowCarZero) {
    struct Case {
        const char* key;
        int character, value;
    } cases[] = {
        {"CarID", 0, 99},
        {"MogwitsCarID", 3, -4},
        {"CharacterID", 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        World::Get().Reset();
        Prefs::DeleteAll();
        Log::Clear();
        heroPreviews.clear();
        rivalPreviews.clear();
        Keys::CharacterID.Set(c.character);
        // Written after the character id, so in the last row it simply stores the same 7 again.
        Prefs::SetInt(c.key, c.value);
        Build();
        EXPECT_EQ(garage->id, 0);
        EXPECT_TRUE(Log::Contains(std::string("\"") + c.key + "\" " + std::to_string(c.value)));
    }
    EXPECT_EQ(garage->characterID, 0);  // the bad driver id shows the hero cars

    // A paint outside the list: logged, painted with the first one, kept in the store.
    World::Get().Reset();
    Prefs::DeleteAll();
    heroPreviews.clear();
    rivalPreviews.clear();
    Keys::CarID.Set(1);
    Keys::Car(1).Set(kUsable);
    // Look key 2 belongs to car 1, the car shown. 500 lies far outside the 52 paints, whose
    // indices run from 0 to 51.
    Keys::CarColorID(2).Set(500);
    Build();
    EXPECT_TRUE(Log::Contains("\"CarColor2ID\" 500"));
    EXPECT_EQ(garage->CarBody[1]->material, garage->colorMaterialItems[0]);
    // Only the display falls back to the first paint; the player's stored value is not
    // overwritten.
    EXPECT_EQ(Keys::CarColorID(2).Get(), 500);
}

}  // namespace
}  // namespace game::test
