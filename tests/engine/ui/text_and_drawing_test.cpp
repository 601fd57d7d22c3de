// Shaped text, the text cache, and a screenshot of images drawn simple, filled, sliced
// and radial, with a text.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_raster.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

int Differences(const Picture& a, const Picture& b) {
    int w = std::max(a.width(), b.width()), h = std::max(a.height(), b.height()), n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::abs(a.GetPixel(x, y).a - b.GetPixel(x, y).a) > 64) ++n;
    return n;
}

int Ink(const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) n += p.GetPixel(x, y).a > 128;
    return n;
}

TEST_F(UiTest, DevanagariIsShapedUnlikeTheSameGlyphsSetOneByOne) {
    // "हिन्दी": the short i sign goes before its consonant and न्द joins into a conjunct.
    const std::string hindi = "हिन्दी";
    TextStyle shaped;
    shaped.pixelSize = 48;
    TextStyle plain = shaped;
    plain.shape = false;
    Picture a = TextRaster::Render(hindi, shaped);
    Picture b = TextRaster::Render(hindi, plain);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_GT(Ink(a), 200);
    EXPECT_GT(Ink(b), 200);
    EXPECT_GT(Differences(a, b), 150);
    EXPECT_NE(TextRaster::FontFile(TextRaster::kDevanagariFamily, false).find("NotoSansDevanagari"),
              std::string::npos);
    // A Latin word next to it is drawn with the Latin font (no missing-glyph boxes):
    // the pair is as wide as its parts.
    float word = TextRaster::Measure("Level", shaped).x;
    float both = TextRaster::Measure("Level हिन्दी", shaped).x;
    float space = TextRaster::Measure("Level ", shaped).x - word;
    EXPECT_NEAR(both, word + space + TextRaster::Measure(hindi, shaped).x, 2);
}

TEST_F(UiTest, UnchangedTextIsRasterisedOnce) {
    ASSERT_TRUE(
        Display::Init({.mode = DisplayMode::HeadlessSoftware, .width = 480, .height = 270}));
    Text* t = UiFactory::CreateText("Coins", root, "250", {0, 0}, {400, 100}, 60);
    Frames(3);
    EXPECT_EQ(t->rasterCount(), 1);
    t->SetText("250");
    t->color = Color(1, 0.8f, 0);  // a colour is a tint of the same picture
    Frames(2);
    EXPECT_EQ(t->rasterCount(), 1);
    t->SetText("260");
    Frames(2);
    EXPECT_EQ(t->rasterCount(), 2);
    t->fontSize = 80;
    Frames();
    EXPECT_EQ(t->rasterCount(), 3);
    Display::Shutdown();
}

// The measured size is kept between frames; it must follow whatever changes the text.
TEST_F(UiTest, PreferredSizeFollowsTheTextItsFontAndItsScale) {
    Text* t = UiFactory::CreateText("Tag", root, "Ann", {0, 0}, {400, 100}, 40);
    t->wrap = false;
    Frames();
    const Vec2 ann = t->PreferredSize();
    EXPECT_GT(ann.x, 20);
    EXPECT_EQ(t->PreferredSize(), ann);  // asked again, unchanged
    t->SetText("Annabelle");
    EXPECT_GT(t->PreferredSize().x, ann.x * 2);
    t->SetText("Ann");
    EXPECT_NEAR(t->PreferredSize().x, ann.x, 0.5f);
    t->fontSize = 80;
    EXPECT_NEAR(t->PreferredSize().x, ann.x * 2, 3);
    t->fontSize = 40;
    t->fontStyle = FontStyle::Bold;
    EXPECT_GT(t->PreferredSize().x, ann.x);
    t->fontStyle = FontStyle::Normal;
    // In UI units, the same on a smaller screen (measured at the pixel size shown there).
    Screen::width = 960;
    Screen::height = 540;
    Frames();
    EXPECT_NEAR(t->PreferredSize().x, ann.x, ann.x * 0.1f);
    Screen::width = 1920;
    Screen::height = 1080;
}

TEST_F(UiTest, ScreenshotShowsFillsSlicesRadialsAndText) {
    ASSERT_TRUE(
        Display::Init({.mode = DisplayMode::HeadlessSoftware, .width = 480, .height = 270}));
    Frames();  // the canvas takes the 480 x 270 screen: 4 UI units per pixel
    ASSERT_NEAR(canvas->scaleFactor(), 0.25f, 1e-5);
    const Rgba8 red{230, 20, 20, 255}, green{20, 200, 40, 255}, blue{30, 40, 220, 255};
    auto color = [](Rgba8 c) { return Color(c.r / 255.f, c.g / 255.f, c.b / 255.f); };

    Image* bar = UiFactory::CreateImage("FuelBar", root, {}, {-600, 200}, {400, 100}, color(red));
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.5f;

    // 30 x 30: blue corners, green edges, red middle; 10 px borders at 10 px per unit.
    Picture p(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
            p.SetPixel(x, y, edges == 2 ? blue : edges == 1 ? green : red);
        }
    Sprite framed =
        Sprite::Create(Texture::FromPicture(std::move(p)), {}, {0.5f, 0.5f}, 10, {10, 10, 10, 10});
    Image* panel = UiFactory::CreateImage("Panel", root, framed, {0, 200}, {400, 300});
    EXPECT_EQ(panel->type, ImageType::Sliced);

    Image* timer = UiFactory::CreateImage("Timer", root, {}, {600, 200}, {200, 200}, color(green));
    timer->type = ImageType::Filled;
    timer->fillOrigin = 2;  // from the top, clockwise: a quarter is the top-right quadrant
    timer->fillAmount = 0.25f;

    Text* label = UiFactory::CreateText("Label", root, "HILL", {0, -200}, {800, 200}, 120);
    label->color = Color::white();
    Picture shot = Display::ReadPixels();
    ASSERT_TRUE(
        shot.SavePng((std::filesystem::temp_directory_path() / "hillvex_ui_shot.png").string()));

    auto near = [](Rgba8 a, Rgba8 b) {
        return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
    };
    const Rgba8 black{0, 0, 0, 255};
    struct Probe {
        int x, y;
        Rgba8 want;
        const char* what;
    } probes[] = {
        {60, 85, red, "filled half of the bar"},
        {120, 85, black, "empty half of the bar"},
        {196, 53, blue, "slice corner"},
        {240, 53, green, "slice top edge"},
        {196, 85, green, "slice left edge"},
        {240, 85, red, "slice middle"},
        {284, 117, blue, "slice bottom-right corner"},
        {402, 72, green, "radial: top-right quadrant"},
        {378, 72, black, "radial: top-left quadrant"},
        {402, 98, black, "radial: bottom-right quadrant"},
    };
    for (const Probe& pr : probes) EXPECT_TRUE(near(shot.GetPixel(pr.x, pr.y), pr.want)) << pr.what;
    int inside = 0, outside = 0;
    for (int y = 150; y < 270; ++y)
        for (int x = 0; x < 480; ++x) {
            bool white = shot.GetPixel(x, y).r > 200 && shot.GetPixel(x, y).b > 200;
            bool inRect = x >= 140 && x < 340 && y >= 160 && y < 210;
            (inRect ? inside : outside) += white;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    Display::Shutdown();
}

TEST_F(UiTest, WorldSpaceCanvasesDrawThroughTheCameraAndSortWithSprites) {
    ASSERT_TRUE(
        Display::Init({.mode = DisplayMode::HeadlessSoftware, .width = 320, .height = 180}));
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 9;  // 10 pixels per unit
    // A name tag: 300 x 100 UI units at 0.01 world units each, over a car at (5, 2).
    SceneObject* tagObj = SceneObject::Create("NameTag");
    tagObj->transform().SetPosition({5, 2, 0});
    tagObj->transform().SetLocalScale({0.01f, 0.01f, 1});
    RectTransform::Of(*tagObj).sizeDelta = {300, 100};
    auto* tag = tagObj->AddComponent<Canvas>();
    tag->renderMode = CanvasRenderMode::WorldSpace;
    UiFactory::CreateImage("Plate", &tagObj->transform(), {}, {}, {300, 100}, Color(1, 0, 0));
    SceneObject* car = SceneObject::Create("Car");
    car->transform().SetPosition({5, 2, 0});
    Picture p(40, 40);
    p.Fill({0, 255, 0, 255});
    car->AddComponent<SpriteRenderer>()->sprite =
        Sprite::Create(Texture::FromPicture(std::move(p)), {}, {0.5f, 0.5f}, 10);
    struct Case {
        int tagOrder;
        bool tagOnTop;
    } cases[] = {{1, true}, {-1, false}};
    for (const Case& c : cases) {
        tag->sortingOrder = c.tagOrder;
        Picture shot = Display::ReadPixels();
        Rgba8 mid = shot.GetPixel(210, 70);
        EXPECT_EQ(mid.r > 200, c.tagOnTop) << c.tagOrder;
        EXPECT_EQ(mid.g > 200, !c.tagOnTop) << c.tagOrder;
        // The plate is 3 units wide (195..225), the car 4 (190..230).
        EXPECT_GT(shot.GetPixel(193, 70).g, 200);
        EXPECT_EQ(shot.GetPixel(197, 70).r > 200, c.tagOnTop);
    }
    Display::Shutdown();
}

}  // namespace
}  // namespace engine::test
