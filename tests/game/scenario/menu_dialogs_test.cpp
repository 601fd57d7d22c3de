// The menu's dialogs as a player meets them, through the game's own entry (boot scene,
// language window, hub) with input timelines by button name: the daily bonus saying what
// it pays, the store's purchase dialog, the advert stand-ins, the exit window, and one coin
// balance on every screen that shows it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/race/game_manager.h"
#include "game/services/in_app_price_set.h"
#include "tests/game/scenario/scenario_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using game::GameManager;
using game::InAppPriceSet;
using Json = nlohmann::ordered_json;

/// The text on `path` under the object named `root`, or "" when it is not shown.
std::string ShownText(const std::string& root, const std::string& path) {
    SceneObject* o = SceneObject::FindByName(root);
    if (!o || !o->activeInHierarchy()) return "";
    Transform* t = o->transform().Find(path);
    if (!t || !t->gameObject().activeInHierarchy()) return "";
    auto* text = t->gameObject().GetComponent<Text>();
    return text ? text->text() : "";
}

using scenario::Watch;

class MenuDialogsTest : public scenario::ScenarioTest {
  protected:
    /// A returning player's store (the first run's gifts are behind them) plus `ints` and
    /// `strings`.
    void Seed(const std::map<std::string, int>& ints,
              const std::map<std::string, std::string>& strings = {}) {
        Prefs::Open(data().string());
        Prefs::SetString("FirstRun", "True");
        for (const auto& [k, v] : ints) Prefs::SetInt(k, v);
        for (const auto& [k, v] : strings) Prefs::SetString(k, v);
        Prefs::Close();
    }
    app::Options Boot(const std::string& timeline, long long frames) {
        fs::path input = dir / "input.json";
        std::ofstream(input) << timeline;
        app::Options o;
        o.headless = true;
        o.frames = frames;
        o.now = "2027-01-05T10:00:00";
        o.inputFile = input.string();
        o.dataDir = data().string();
        return o;
    }
};

TEST_F(MenuDialogsTest, TheDailyBonusSaysWhatItPaysAsItPaysAndTicksOnlyThePaidDays) {
    // Last played yesterday with two steps of the cycle paid: today pays the third (400).
    Seed({{"Coins", 500}, {"VehicleDailyIndex", 1}}, {{"BlahBlahBlackSheep", "1/4/2027"}});
    app::Options o = Boot(R"([{"frame": 20, "button": "LanguageOk"},
        {"frame": 200, "button": "BonusMessageOk"}, {"frame": 240, "button": "DailyCollect"},
        {"frame": 330, "button": "BonusMessageOk"}])",
                          420);
    struct Told {
        long long frame;
        std::string figure, next;
        int added;        ///< stored coins gained in the frame the message changed
        std::string bar;  ///< the top bar's coin counter then
        int coins;
    };
    std::vector<Told> told;
    std::string last;
    int coinsBefore = 500;
    std::string ticks;
    bool collectBeforeAnyTap = false, messageWhenCollected = false;
    o.afterFrame = Watch([&](long long frame) {
        const int coins = Prefs::GetInt("Coins", 0);
        const std::string figure = ShownText("BonusMessage", "Text");
        if (!figure.empty() && figure != last)
            told.push_back({frame, figure, ShownText("BonusMessage", "Tomorrow"),
                            coins - coinsBefore, ShownText("TopBar", "CoinsText"), coins});
        last = figure;
        coinsBefore = coins;
        if (frame == 230) {  // the first message is away; nothing was tapped on the panel
            collectBeforeAnyTap = Button::FindActiveByName("DailyCollect") != nullptr;
            for (int day = 1; day <= 6; ++day) {
                SceneObject* cell = SceneObject::FindByName("Day" + std::to_string(day));
                Transform* tick = cell ? cell->transform().Find("Imagedark") : nullptr;
                ASSERT_TRUE(tick);
                ticks += tick->gameObject().GetComponent<Image>()->color.a > 0 ? 'v' : '.';
            }
        }
        // The first message's slide-out (1 s after its OK) must not hide the second one.
        if (frame == 320) messageWhenCollected = !ShownText("BonusMessage", "Text").empty();
    });
    const Json r = Run(o);

    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].figure, "You got 400 coins!");
    EXPECT_EQ(told[0].added, 400);
    EXPECT_EQ(told[0].next, "Tap Collect for 1000 more!");
    EXPECT_EQ(told[1].figure, "You got 1000 coins!");
    EXPECT_EQ(told[1].added, 1000);
    EXPECT_EQ(told[1].next, "Come back tomorrow for more!");
    for (const Told& t : told) EXPECT_EQ(t.bar, std::to_string(t.coins)) << t.figure;
    EXPECT_TRUE(collectBeforeAnyTap);
    EXPECT_EQ(ticks, "vv....") << "days 1 and 2 paid, day 3 today, 4 to 6 to come";
    EXPECT_TRUE(messageWhenCollected);
    // The last OK leaves the panel for the worlds; the balance is what the player was told.
    EXPECT_EQ(r["prefs"]["int"]["Coins"], 500 + 400 + 1000);
    EXPECT_EQ(r["menu"]["screens"], Json::array({"ThemeSelection"}));
    EXPECT_EQ(r["menu"]["coins"], "1900");
}

TEST_F(MenuDialogsTest, ThePurchaseDialogNamesThePackAndItsPriceAndBuyingPaysIt) {
    Seed({{"Coins", 500}});
    app::Options o = Boot(R"([{"frame": 20, "button": "LanguageOk"},
        {"frame": 120, "button": "ShopButton"}, {"frame": 220, "button": "BuyPack1"},
        {"frame": 280, "button": "StoreBuyButton"}])",
                          340);
    std::vector<std::string> dialog;
    o.afterFrame = Watch([&](long long frame) {
        if (frame != 250) return;
        SceneObject* d = SceneObject::FindByName("StorePurchaseDialog");
        ASSERT_TRUE(d && d->activeInHierarchy());
        for (auto* text : d->GetComponentsInChildren<Text>(false)) dialog.push_back(text->text());
    });
    const Json r = Run(o);
    // What the store's sheet says: the pack's title with its coins and its local price;
    // the store's id for it is nowhere.
    EXPECT_EQ(dialog, (std::vector<std::string>{"Confirm purchase", "Pouch of coins: 8000 coins",
                                                "₹ 160.00", "Cancel", "Buy"}));
    for (const std::string& t : dialog) EXPECT_EQ(t.find("hillvex."), std::string::npos) << t;
    // The figure in the title is what the purchase pays.
    EXPECT_EQ(r["prefs"]["int"]["Coins"], 500 + 8000);
}

TEST_F(MenuDialogsTest, TheRaceStoreTheHudAndTheMenuShowOneBalanceBeforeAndAfterAPurchase) {
    // Level 0 on the autopilot collects coins for 50 s; the pause menu's cart opens the
    // store, a pack is bought, the store closed, and the player goes home.
    Seed({{"Coins", 500}, {"FirstTutorialOn", 1}});
    app::Options o = Boot(R"([{"frame": 3000, "button": "PauseButton"},
        {"frame": 3040, "button": "PauseShopButton"}, {"frame": 3100, "button": "BuyPack0"},
        {"frame": 3160, "button": "StoreBuyButton"}, {"frame": 3220, "button": "ShopCloseButton"},
        {"frame": 3260, "button": "HomeButton"}])",
                          3700);
    o.level = 0;
    o.autopilot = true;
    struct Seen {
        std::string store, hud;
        int run = 0;
    };
    Seen opened, bought;
    o.afterFrame = Watch([&](long long frame) {
        if (frame != 3080 && frame != 3200) return;
        GameManager* gm = GameManager::instance;
        ASSERT_TRUE(gm && gm->CoinTXT);
        ASSERT_TRUE(InAppPriceSet::instance && InAppPriceSet::instance->coinText);
        Seen& s = frame == 3080 ? opened : bought;
        s.store = InAppPriceSet::instance->coinText->text();
        s.hud = gm->CoinTXT->text();
        s.run = gm->Coins;
    });
    const Json r = Run(o);
    EXPECT_GT(opened.run, 500) << "the run collected coins before the store opened";
    EXPECT_EQ(opened.store, std::to_string(opened.run));
    EXPECT_EQ(opened.hud, std::to_string(opened.run));
    EXPECT_EQ(bought.run, opened.run + 3000);
    EXPECT_EQ(bought.store, std::to_string(bought.run));
    EXPECT_EQ(bought.hud, std::to_string(bought.run));
    // Home: the menu's counter and the store hold the same balance, nothing lost.
    EXPECT_EQ(r["scene"], "MainMenu");
    EXPECT_EQ(r["menu"]["coins"], std::to_string(bought.run));
    EXPECT_EQ(r["prefs"]["int"]["Coins"], bought.run);
}

TEST_F(MenuDialogsTest, TheStoresVideoIsALabelledAdvertCountingDownToItsReward) {
    Seed({{"Coins", 500}});
    app::Options o = Boot(R"([{"frame": 20, "button": "LanguageOk"},
        {"frame": 300, "button": "ShopButton"}, {"frame": 400, "button": "FreeCoinsVideo"}])",
                          800);
    struct Seen {
        long long frame;
        std::string label, advertiser, countdown, line;
        int coins;
    };
    std::vector<Seen> seen;
    std::string storeBalance;
    o.afterFrame = Watch([&](long long frame) {
        storeBalance = ShownText("CoinStore", "StorePanel/Balance");
        if (frame < 400 || frame % 60 != 0) return;
        seen.push_back({frame, ShownText("RewardedVideoOverlay", "Video/AdLabel"),
                        ShownText("RewardedVideoOverlay", "Video/Advertiser"),
                        ShownText("RewardedVideoOverlay", "Video/CountdownText"),
                        ShownText("RewardedVideoOverlay", "Line1"), Prefs::GetInt("Coins", 0)});
    });
    const Json r = Run(o);
    // Each second on screen: the "Ad" label, whose advert it is, and one second less to go.
    std::vector<std::string> countdown;
    for (const Seen& s : seen) {
        if (s.label.empty()) continue;
        EXPECT_EQ(s.label, "Ad") << s.frame;
        EXPECT_FALSE(s.advertiser.empty()) << s.frame;
        EXPECT_EQ(s.line, "Reward in " + s.countdown + " s") << s.frame;
        EXPECT_EQ(s.coins, 500) << "paid before the end, at frame " << s.frame;
        countdown.push_back(s.countdown);
    }
    EXPECT_EQ(countdown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    // Watched to the end: the button's "+1000", on the store's balance and the top bar alike.
    EXPECT_EQ(r["prefs"]["int"]["Coins"], 1500);
    EXPECT_EQ(storeBalance, "1500");
    EXPECT_EQ(r["menu"]["coins"], "1500");
}

/// A finger's tap on the middle of the shown object named `name` (pressed this frame,
/// lifted the next); false when it is not on screen.
bool TapOn(const std::string& name) {
    SceneObject* o = SceneObject::FindByName(name);
    if (!o || !o->activeInHierarchy()) return false;
    Vec2 c[4];
    RectTransform::Of(*o).GetWorldCorners(c);
    PointerEvent e;
    e.pointerId = 1;
    e.position = {(c[0].x + c[2].x) / 2, Screen::height - (c[0].y + c[2].y) / 2};
    e.type = PointerEvent::Type::Down;
    Input::InjectPointer(e);
    e.type = PointerEvent::Type::Up;
    Input::InjectPointer(e);
    return true;
}

TEST_F(MenuDialogsTest, OneTapOnYesQuitsWithTheExitAdvertBesideTheWindow) {
    Seed({{"Coins", 500}});
    // Back on the worlds: the exit window and the exit advert. "No" first, then back again
    // and "Yes" -- tapped where the player sees them, as a finger would.
    app::Options o = Boot(R"([{"frame": 20, "button": "LanguageOk"},
        {"frame": 200, "key": "back"}, {"frame": 300, "key": "back"}])",
                          600);
    std::map<std::string, bool> seen;
    long long yesTapped = -1;
    o.afterFrame = Watch([&](long long frame) {
        auto shown = [](const char* n) {
            SceneObject* x = SceneObject::FindByName(n);
            return x && x->activeInHierarchy();
        };
        if (frame == 230) {
            seen["window"] = shown("ExitWindow");
            seen["advert"] = shown("ExitAdOverlay");
            seen["tappedNo"] = TapOn("ExitNo");
        }
        if (frame == 260) {
            seen["windowAfterNo"] = shown("ExitWindow");
            seen["advertAfterNo"] = shown("ExitAdOverlay");
        }
        if (frame == 330) {
            seen["advertAgain"] = shown("ExitAdOverlay");
            if (TapOn("ExitYes")) yesTapped = frame;
        }
    });
    const Json r = Run(o);
    EXPECT_TRUE(seen["window"]);
    EXPECT_TRUE(seen["advert"]);
    EXPECT_TRUE(seen["tappedNo"]);
    EXPECT_FALSE(seen["windowAfterNo"]);
    EXPECT_FALSE(seen["advertAfterNo"]) << "the advert goes with the window";
    EXPECT_TRUE(seen["advertAgain"]);
    ASSERT_GT(yesTapped, 0);
    // The app quit on that one tap: the run stopped the next frame, with the quit's save.
    EXPECT_EQ(r["frames"], yesTapped + 1);
    EXPECT_EQ(r["prefs"]["string"]["BlahBlahBlackSheep"], "1/5/2027");
}

}  // namespace
