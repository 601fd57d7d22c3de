/*
 * Turns shop.json into the price and item tables that the menu panels read. Get loads the file on
 * the first call and passes its text to Parse, which fills the tables list by list; VoiceSet then
 * looks up one of them. An item is known by its place in its list, so a list ends at its first bad
 * entry: skipping the entry would move every later price onto the wrong item.
 */
#include "content/menu/shop_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/json_file.h"
#include "engine/storage/whole_file.h"

namespace content {

using engine::Log;
using engine::Str;
using Json = nlohmann::ordered_json;

namespace {

/// A price is a whole number of coins, 0 or more.
bool ReadPrice(const Json& j, int& out) {
    // The type test comes first, so 5.0 or "500" is refused before it is read as a number. The
    // upper bound keeps the value within a 32-bit int.
    if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() > 1'000'000'000)
        return false;
    out = j.get<int>();
    return true;
}

}  // namespace

// False means the text is not a JSON object, and `out` is then untouched. Bad entries still give
// true with shorter lists. Entries are appended, so pass an empty `out`.
bool ShopData::Parse(const std::string& text, ShopData& out) {
    Json doc;
    std::string error;
    if (!engine::JsonFile::Parse(text, doc, &error) || !doc.is_object()) {
        Log::Error(Str("shop.json: not shop data: ", error));
        return false;
    }
    const Json carPrices = doc.value("carPrices", Json::array());
    // For example, [0, 500, "x", 900] gives {0, 500}, and the log names entry 2.
    for (const auto& p : carPrices) {
        int price = 0;
        if (!ReadPrice(p, price)) {
            Log::Error(Str("shop.json: car price ", out.carPrices.size(), " is not a price: ",
                           p.dump(), "; the cars from there on are not for sale"));
            break;
        }
        out.carPrices.push_back(price);
    }
    const Json drivers = doc.value("drivers", Json::array());
    for (const auto& d : drivers) {
        DriverData driver;
        // A missing price reads as null, which ReadPrice refuses, so the item never becomes free
        // by omission.
        if (!d.is_object() || !ReadPrice(d.value("price", Json()), driver.price)) {
            Log::Error(Str("shop.json: driver ", out.drivers.size(),
                           " has no valid price; the drivers from there on are left out"));
            break;
        }
        driver.name = d.value("name", "");
        driver.portrait = d.value("portrait", "");
        driver.about = d.value("about", "");
        out.drivers.push_back(std::move(driver));
    }
    const Json voices = doc.value("driverVoices", Json::object());
    // Voices are found by key and not by place, so one that is not a string can be passed over
    // without disturbing the others.
    for (auto it = voices.begin(); it != voices.end(); ++it)
        if (it->is_string()) out.driverVoices[it.key()] = it->get<std::string>();
    const Json themes = doc.value("themes", Json::array());
    for (const auto& t : themes) {
        ThemeData theme;
        if (!t.is_object() || !ReadPrice(t.value("price", Json()), theme.price)) {
            Log::Error(Str("shop.json: theme ", out.themes.size(),
                           " has no valid price; the themes from there on are left out"));
            break;
        }
        theme.card = t.value("card", "");
        theme.shopKey = t.value("shopKey", "");
        out.themes.push_back(std::move(theme));
    }
    return true;
}

// The result is kept for the whole run, even when reading or parsing failed and the tables are
// empty; the file is not tried again.
const ShopData& ShopData::Get() {
    static const ShopData data = [] {
        ShopData d;
        const std::string path = engine::Application::AssetPath("shop.json");
        std::string text;
        if (!engine::WholeFile::Read(path, text))
            Log::Error(Str("shop.json: cannot read ", path, "; nothing is for sale"));
        else
            Parse(text, d);
        return d;
    }();
    return data;
}

// With only an "English" entry, asking for "Hindi" returns the English set; with neither, the
// result is empty.
std::string ShopData::VoiceSet(const std::string& language) const {
    auto it = driverVoices.find(language);
    if (it != driverVoices.end()) return it->second;
    it = driverVoices.find("English");
    return it != driverVoices.end() ? it->second : std::string();
}

}  // namespace content
