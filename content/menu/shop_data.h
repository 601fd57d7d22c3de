#pragma once
// The menu shops' screen data, read from assets/shop.json: the garage's car prices, the
// roster's drivers with their prices and voice sets, the theme shop's worlds with their
// prices. (Per-car previews, looks and upgrade price tables live in assets/cars.json.)
//
// Read once. A missing or broken file, or a broken entry, is logged; what is missing reads
// as nothing for sale (the panels then show the item locked at no price): the game never
// invents a price.

#include <map>
#include <string>
#include <vector>

namespace content {

struct DriverData {
    std::string name;      ///< the card's object name, shown under the card
    std::string portrait;  ///< sprite
    std::string about;     ///< phrase
    int price = 0;
};

/// A world of the theme shop (its name is game::ThemeNamePhrase, shared with the race).
struct ThemeData {
    std::string card;     ///< sprite
    std::string shopKey;  ///< the theme shop's key word ("" for the first world, always open)
    int price = 0;
};

struct ShopData {
    std::vector<int> carPrices;
    std::vector<DriverData> drivers;
    /// Language → sound set of the drivers' voice lines (one clip per driver id).
    std::map<std::string, std::string> driverVoices;
    std::vector<ThemeData> themes;

    /// The data of assets/shop.json, read on first use.
    static const ShopData& Get();
    /// Parses shop data from JSON text; problems are logged. False when the text is not
    /// shop data at all.
    static bool Parse(const std::string& text, ShopData& out);

    /// The voice set for `language`, else the English one.
    std::string VoiceSet(const std::string& language) const;
};

}  // namespace content
