// Text that reads on the picture under it: the builders' tone lists (content/race/ui_kit)
// agree with the pictures as baked, and a label is dressed for the picture it sits on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "content/race/ui_kit.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/picture.h"
#include "engine/render/sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace {

using namespace engine;
using content::ui::Tone;
namespace fs = std::filesystem;

/// Mean luma (0..1) of the opaque pixels in the middle half of a sprite, where a caption
/// goes; -1 when none is opaque.
float MiddleLuma(const Picture& page, const nlohmann::json& rect) {
    const int x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    double sum = 0;
    int n = 0;
    for (int yy = y + h / 4; yy < y + 3 * h / 4; ++yy)
        for (int xx = x + w / 4; xx < x + 3 * w / 4; ++xx) {
            const Rgba8 p = page.GetPixel(xx, yy);
            if (p.a <= 200) continue;
            sum += (0.299 * p.r + 0.587 * p.g + 0.114 * p.b) / 255.0;
            ++n;
        }
    return n ? static_cast<float>(sum / n) : -1.f;
}

TEST(TextTone, TheToneListsMatchThePicturesAsBaked) {
    Log::SetEcho(false);
    int checked = 0;
    // Every sheet of screen pictures: the menus', the race's and the shared one, and the HUD.
    std::ifstream indexFile(Application::AssetPath("art/atlases/index.json"));
    const nlohmann::json atlases = nlohmann::json::parse(indexFile, nullptr, false)["atlases"];
    ASSERT_TRUE(atlases.is_object());
    std::vector<std::string> sheets;
    for (const auto& [atlas, info] : atlases.items())
        if (atlas.rfind("ui", 0) == 0 || atlas == "hud") sheets.push_back(atlas);
    ASSERT_GT(sheets.size(), 2u);
    for (const std::string& atlas : sheets) {
        const std::vector<std::string> files = Sprites::PagesOf(atlas);
        ASSERT_FALSE(files.empty()) << atlas;
        std::ifstream in(fs::path(files[0]).parent_path() / (atlas + ".json"));
        const nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(index.is_object()) << atlas;
        std::vector<Picture> pages;
        for (const std::string& f : files) pages.push_back(Picture::Load(f));
        for (const auto& [name, info] : index["sprites"].items()) {
            const size_t page = info.value("page", 0u);
            ASSERT_LT(page, pages.size()) << name;
            ASSERT_FALSE(pages[page].empty()) << files[page];
            const float luma = MiddleLuma(pages[page], info["rect"]);
            if (luma < 0) continue;
            // A caption only sits on bright buttons; other bright pictures are icons.
            const bool button = name.rfind("ui_btn_", 0) == 0;
            const Tone measured = luma >= 0.9f             ? Tone::Light
                                  : luma >= 0.7f && button ? Tone::Bright
                                                           : Tone::Dark;
            EXPECT_EQ(content::ui::ToneOf(name), measured) << name << " measures " << luma;
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

TEST(TextTone, ALabelIsDressedForThePictureItSitsOn) {
    Log::SetEcho(false);
    World::Get().Reset();
    namespace ui = content::ui;
    using ui::Group, ui::Label, ui::kCenter, ui::kInk;
    Canvas* canvas = UiFactory::CreateCanvas("UI");
    Transform* root = &canvas->transform();
    // A cream panel drawn by its "Back", a blue button on it, a yellow button, a label on
    // the game world, and a cream card with a transparent cover over it.
    SceneObject* panel = Group("Panel", root, kCenter, {0, 0}, {800, 600});
    ui::Picture("Back", &panel->transform(), "ui_panel", {0, 0}, {800, 600});
    SceneObject* row = Group("Row", &panel->transform(), kCenter, {0, 100}, {600, 100});
    Image* blue = ui::Picture("Blue", &panel->transform(), "ui_btn_blue", {0, -100}, {300, 100});
    Image* yellow =
        ui::Picture("Yellow", &panel->transform(), "ui_btn_yellow", {0, -200}, {300, 100});
    Image* card = ui::Picture("Card", root, "ui_store_card", {0, 0}, {300, 300});
    Image* cover =
        ui::Picture("Cover", &card->transform(), "", {0, 0}, {300, 300}, Color(1, 1, 1, 0));
    const Color gold = Color::Hex(0xffe14f), brown = Color::Hex(0x3b2a1a);
    const struct {
        const char* name;
        Transform* parent;
        Color wanted, color;
        bool outline;
        Color outlineColor;
    } cases[] = {
        {"on the panel's back, through a group", &row->transform(), Color::white(), kInk, false,
         Color::black()},
        {"a colour on the panel keeps its hue in a heavy outline", &row->transform(), gold, gold,
         true, kInk},
        {"a dark colour on the panel as it is", &row->transform(), brown, brown, false,
         Color::black()},
        {"on a blue button", &blue->transform(), Color::white(), Color::white(), true,
         Color::black()},
        {"on a yellow button", &yellow->transform(), Color::white(), Color::white(), true, kInk},
        {"over the game world", root, Color::white(), Color::white(), true, Color::black()},
        {"through a transparent cover", &cover->transform(), Color::white(), kInk, false,
         Color::black()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Text* t = Label("Text", c.parent, "Hills", {0, 0}, {200, 60}, 40, c.wanted);
        EXPECT_EQ(t->color, c.color);
        EXPECT_EQ(t->outline, c.outline);
        if (c.outline) {
            EXPECT_EQ(t->outlineColor, c.outlineColor);
        }
    }
    World::Get().Reset();
}

}  // namespace
