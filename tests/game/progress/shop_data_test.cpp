// The shops' screen data as shipped (assets/shop.json, the price tables of assets/cars.json)
// and how broken data is read.

#include "content/menu/shop_data.h"

#include <gtest/gtest.h>

#include "content/cars/car_catalogue.h"
#include "engine/core/log.h"
#include "game/progress/keys.h"

namespace {

using content::CarCatalogue;
using content::ShopData;

// Strictly rising: two equal neighbours already fail, so {0, 100, 100} gives false. An empty list
// or a single entry passes because the loop, which starts at 1, never runs.
bool Rising(const std::vector<int>& v) {
    for (size_t i = 1; i < v.size(); ++i)
        if (v[i] <= v[i - 1]) return false;
    return true;
}

TEST(ShopDataTest, EveryShopHasAPriceForEachItemAndTheFirstIsFree) {
    const ShopData& shop = ShopData::Get();
    // The sizes are asserted, not just expected, because front() and the indexing further down are
    // undefined on a list that is too short.
    ASSERT_EQ(shop.carPrices.size(), static_cast<size_t>(game::kHeroCarCount));
    EXPECT_EQ(shop.carPrices.front(), 0);
    EXPECT_TRUE(Rising(shop.carPrices));
    ASSERT_EQ(shop.drivers.size(), static_cast<size_t>(game::kCharacterCount));
    EXPECT_EQ(shop.drivers.front().price, 0);
    for (const auto& d : shop.drivers) {
        EXPECT_FALSE(d.name.empty());
        EXPECT_FALSE(d.portrait.empty()) << d.name;
    }
    ASSERT_EQ(shop.themes.size(), static_cast<size_t>(game::kThemeCount));
    EXPECT_EQ(shop.themes.front().price, 0);
    EXPECT_TRUE(shop.themes.front().shopKey.empty());  // the first world is always open
    const char* keys[] = {"Town", "Hill", "Winter"};   // the theme shop's key words
    // Starts at 1 because theme 0 has no key word; theme t is matched with keys[t - 1], so theme 1
    // must carry "Town". Each price must also exceed the one before it.
    for (int t = 1; t < game::kThemeCount; ++t) {
        EXPECT_EQ(shop.themes[t].shopKey, keys[t - 1]);
        EXPECT_GT(shop.themes[t].price, shop.themes[t - 1].price);
    }
    EXPECT_EQ(shop.VoiceSet("Hindi"), "characterVoicesHindi");
    // A language without its own voices gets the default set's name, not an empty one.
    EXPECT_EQ(shop.VoiceSet("Klingon"), "characterVoices");
}

TEST(ShopDataTest, EachHeroCarsUpgradePricesFitItsValueTablesAndTheShopsBars) {
    const CarCatalogue& cat = CarCatalogue::Get();
    ASSERT_EQ(cat.heroCars.size(), static_cast<size_t>(game::kHeroCarCount));
    // The first car serves as the yardstick: the price lists of the other cars must have the same
    // lengths as its lists, kind by kind.
    const auto& first = cat.heroCars.front().upgradePrices;
    for (const auto& car : cat.heroCars) {
        SCOPED_TRACE(car.name);
        const auto& p = car.upgradePrices;
        struct Pair {
            const char* kind;
            const std::vector<int>& prices;
            size_t values;
            size_t barLength;
        } pairs[] = {
            {"engine", p.engine, car.engineUpgrade.size(), first.engine.size()},
            {"suspension", p.suspension, car.rotateUpgrade.size(), first.suspension.size()},
            {"fuel", p.fuel, car.fuelUpgrade.size(), first.fuel.size()},
            {"speed", p.speed, car.speedUpgrade.size(), first.speed.size()}};
        for (const Pair& k : pairs) {
            SCOPED_TRACE(k.kind);
            ASSERT_FALSE(k.prices.empty());
            // Level 0 has a value but no price. Five prices therefore lead through levels 0 to 5
            // and need six values.
            EXPECT_EQ(k.prices.size() + 1, k.values);  // one value per level, 0 .. top
            EXPECT_EQ(k.prices.size(), k.barLength);   // the bars are laid out once
            EXPECT_TRUE(Rising(k.prices));
        }
        EXPECT_FALSE(car.icon.empty());
    }
    // A later car's upgrades never cost less than an earlier car's.
    for (size_t c = 1; c < cat.heroCars.size(); ++c)
        EXPECT_GE(cat.heroCars[c].upgradePrices.engine.front(),
                  cat.heroCars[c - 1].upgradePrices.engine.front());
}

// Reading a list stops at its first broken entry. From {0, 100, -5, 300} only 0 and 100 remain;
// the 300 is dropped although it is valid itself, so the items that are kept hold their original
// indices.
TEST(ShopDataTest, BrokenEntriesAreLoggedAndNothingAfterThemIsForSale) {
    engine::Log::SetEcho(false);
    struct Case {
        const char* name;
        const char* json;
        size_t cars, drivers, themes;
        const char* logged;
    } cases[] = {
        {"negative car price", R"({"carPrices": [0, 100, -5, 300]})", 2, 0, 0,
         "car price 2 is not a price"},
        {"driver without price", R"({"drivers": [{"name": "A", "price": 0}, {"name": "B"}]})", 0, 1,
         0, "driver 1 has no valid price"},
        {"theme price as text", R"({"themes": [{"price": 0}, {"price": "8000"}]})", 0, 0, 1,
         "theme 1 has no valid price"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a line logged by an earlier one cannot satisfy the check
        // below.
        engine::Log::Clear();
        ShopData d;
        // A broken entry still counts as a successful parse and shows only in the log and the
        // shorter list. Parse returns false for text that is not JSON, such as the unclosed array
        // at the end of this test.
        EXPECT_TRUE(ShopData::Parse(c.json, d));
        EXPECT_EQ(d.carPrices.size(), c.cars);
        EXPECT_EQ(d.drivers.size(), c.drivers);
        EXPECT_EQ(d.themes.size(), c.themes);
        EXPECT_TRUE(engine::Log::Contains(c.logged));
    }
    ShopData none;
    EXPECT_FALSE(ShopData::Parse("[1, 2", none));
}

}  // namespace
