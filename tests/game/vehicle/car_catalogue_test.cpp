// cars.json with damage a designer's tool could leave: a paint without channels, a hull
// vertex the physics engine would assert on, a field of the wrong type. Each is logged and
// the rest of the catalogue still loads.

#include "content/cars/car_catalogue.h"

#include <functional>

#include "engine/core/application.h"
#include "engine/storage/json_file.h"
#include "engine/storage/whole_file.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

using Json = nlohmann::ordered_json;

TEST(CarCatalogueFile, DamagedEntriesAreLoggedAndTheRestLoads) {
    engine::Log::SetEcho(false);
    std::string text;
    ASSERT_TRUE(engine::WholeFile::Read(engine::Application::AssetPath("cars.json"), text));
    Json pristine;
    ASSERT_TRUE(engine::JsonFile::Parse(text, pristine));
    content::CarCatalogue whole;
    ASSERT_TRUE(content::CarCatalogue::Parse(text, whole));

    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        const char* line;
        size_t heroCars;  ///< hero cars that still load
    } cases[] = {
        {"a paint with no channels", [](Json& j) { j["paints"][0]["rgba"] = Json::array(); },
         "paint \"Cherry Red\" has no rgba of four numbers 0..255; painting it white",
         whole.heroCars.size()},
        {"a hull vertex of 1e38",
         [](Json& j) {
             j["heroCars"][0]["body"]["shape"][0] = {1e38, 0};
         },
         "cars.json: skipped a broken entry of heroCars", whole.heroCars.size() - 1},
        {"a mass that is a word", [](Json& j) { j["heroCars"][1]["body"]["mass"] = "heavy"; },
         "cars.json: skipped a broken entry of heroCars", whole.heroCars.size() - 1},
        {"a wheel with no size", [](Json& j) { j["heroCars"][2]["wheels"]["back"]["radius"] = 0; },
         "cars.json: skipped a broken entry of heroCars", whole.heroCars.size() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json doc = pristine;
        c.damage(doc);
        engine::Log::Clear();
        content::CarCatalogue cat;
        EXPECT_TRUE(content::CarCatalogue::Parse(engine::JsonFile::Dump(doc), cat));
        EXPECT_TRUE(engine::Log::Contains(c.line));
        EXPECT_EQ(cat.heroCars.size(), c.heroCars);
        EXPECT_EQ(cat.rivalCars.size(), whole.rivalCars.size());
        EXPECT_EQ(cat.paints.size(), whole.paints.size());
    }
}

}  // namespace
}  // namespace game::test
