// Sprites by name from atlas indexes: rectangles, pivots, pixels per unit and 9-slice
// borders as the art writes them; a visible placeholder for a name no atlas holds.

#include "engine/render/sprites.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/scene_manager.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

class SpritesTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        namespace fs = std::filesystem;
        dir = fs::temp_directory_path() / "hillvex_atlas_test";
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Page 0: left half green, right half blue (64 x 32).
        Picture page(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                page.SetPixel(x, y, x < 32 ? Rgba8{0, 200, 0, 255} : Rgba8{0, 0, 200, 255});
        ASSERT_TRUE(page.SavePng((dir / "hud.png").string()));
        std::ofstream(dir / "hud.json") << R"({
          "atlas": "hud", "pages": [{"file": "hud.png", "size": [64, 32]}],
          "sprites": {
            "ui_counter_coin": {"page": 0, "rect": [32, 0, 32, 32], "pivot": [0.5, 0.25], "ppu": 16,
                                "slice": [4, 6, 8, 10], "text_rect_px": [10, 0, 20, 32]},
            "ui_dot": {"page": 0, "rect": [0, 0, 32, 32], "pivot": [0, 0], "ppu": 32}
          }})";
        // Notes next to the atlases are not atlases.
        std::ofstream(dir / "index.json") << R"({"sprites": {"ui_dot": "hud"}})";
        Sprites::SetFolder(dir.string());
    }
    void TearDown() override {
        Sprites::SetFolder("");
        RenderTest::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(SpritesTest, NamesResolveToTheirRectanglePivotScaleAndBorder) {
    Sprite s = Sprites::Get("ui_counter_coin");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s.placeholder);
    EXPECT_EQ(s.rect, (PixelRect{32, 0, 32, 32}));
    EXPECT_EQ(s.pivot, Vec2(0.5f, 0.25f));
    EXPECT_EQ(s.pixelsPerUnit, 16);
    EXPECT_EQ(s.size(), Vec2(2, 2));
    // [left, top, right, bottom] in the art becomes left, bottom, right, top.
    EXPECT_EQ(s.border, (SpriteBorder{4, 10, 8, 6}));
    EXPECT_EQ(Sprites::Info("ui_counter_coin")["text_rect_px"][2], 20);
    EXPECT_EQ(Sprites::Names(), (std::vector<std::string>{"ui_counter_coin", "ui_dot"}));
    EXPECT_EQ(Sprites::Get("ui_dot").texture, s.texture);  // one page, one texture

    // Drawn: the coin sprite is the blue half, its pivot a quarter up from its bottom.
    SceneObject* o = SceneObject::Create("Coin");
    o->AddComponent<SpriteRenderer>()->sprite = s;
    Picture shot = Display::ReadPixels();
    // 2 x 2 units: 0.5 below the pivot and 1.5 above it, 10 pixels per unit.
    const Rgba8 blue{0, 0, 200, 255}, sky{0x10, 0x20, 0x30, 255};
    EXPECT_TRUE(Near(shot.GetPixel(160, 76), blue));
    EXPECT_TRUE(Near(shot.GetPixel(160, 73), sky));
    EXPECT_TRUE(Near(shot.GetPixel(160, 94), blue));
    EXPECT_TRUE(Near(shot.GetPixel(160, 97), sky));
    EXPECT_TRUE(Near(shot.GetPixel(151, 85), blue));
    EXPECT_TRUE(Near(shot.GetPixel(148, 85), sky));
}

TEST_F(SpritesTest, AMissingNameGivesAMagentaPlaceholderAndOneLogLine) {
    Sprite s = Sprites::Get("car99_body");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s.placeholder);
    EXPECT_EQ(s.name, "car99_body");
    Sprites::Get("car99_body");
    int lines = 0;
    for (const std::string& l : Log::Recent())
        lines += l.find("no sprite named 'car99_body'") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(Sprites::Has("car99_body"));
    SceneObject* o = SceneObject::Create("Missing");
    o->AddComponent<SpriteRenderer>()->sprite = s;
    EXPECT_TRUE(Near(Display::ReadPixels().GetPixel(160, 90), {255, 0, 255, 255}));
}

TEST_F(SpritesTest, ASheetDecodesWhenFirstDrawnAndGoesWithItsLastSpriteAtASceneLoad) {
    const long long page = 64 * 32;
    Texture::ResetDecodeStats();
    SceneObject* kept = SceneObject::Create("Kept");  // lives across loads, as an overlay does
    kept->transform().SetPosition({-5, 0, 0});
    DontDestroyOnLoad(kept);
    DontDestroyOnLoad(&camera->gameObject());
    SceneObject* dot = SceneObject::Create("Dot");
    dot->AddComponent<SpriteRenderer>()->sprite = Sprites::Get("ui_dot");
    EXPECT_EQ(Texture::DecodedPixels(), 0) << "asked for, not drawn yet: nothing decoded";
    EXPECT_TRUE(Near(Display::ReadPixels().GetPixel(165, 85), {0, 200, 0, 255}));
    EXPECT_EQ(Texture::DecodedPixels(), page);

    SceneRegistry::Register("SpritesTestEmpty", -1, [] {});
    SceneManager::LoadScene("SpritesTestEmpty");
    SceneManager::ProcessPending();  // the dot goes, and with it the last use of the sheet
    SceneObject* again = SceneObject::Create("DotAgain");
    again->AddComponent<SpriteRenderer>()->sprite = Sprites::Get("ui_dot");
    EXPECT_TRUE(Near(Display::ReadPixels().GetPixel(165, 85), {0, 200, 0, 255}));
    EXPECT_EQ(Texture::DecodedPixels(), 2 * page) << "decoded again for the new scene";

    // A sheet a live object still shows stays through the next load.
    kept->AddComponent<SpriteRenderer>()->sprite = Sprites::Get("ui_counter_coin");
    Display::ReadPixels();
    SceneManager::LoadScene("SpritesTestEmpty");
    SceneManager::ProcessPending();
    EXPECT_TRUE(Near(Display::ReadPixels().GetPixel(110, 85), {0, 0, 200, 255}));
    EXPECT_EQ(Texture::DecodedPixels(), 2 * page);
    SceneRegistry::Register("SpritesTestEmpty", -1, nullptr);
}

/// Waits (10 s at most) until `n` pixels were decoded; a worker thread may still be at it.
bool DecodedSoon(long long n) {
    for (int i = 0; i < 1000 && Texture::DecodedPixels() < n; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Texture::DecodedPixels() == n;
}

// Where every frame is drawn, the sheets a loaded scene holds are decoded ahead on worker
// threads: drawn the same, decoded once; pixels that no draw takes for a while are let go
// and decoded again when the sheet is drawn at last. A headless run decodes what it draws.
TEST_F(SpritesTest, SheetsHeldByALoadedSceneAreDecodedAheadWhereEveryFrameIsDrawn) {
    const long long page = 64 * 32;
    DontDestroyOnLoad(&camera->gameObject());
    SceneObject* other = SceneObject::Create("Other");  // keeps something drawn every frame
    other->AddComponent<SpriteRenderer>()->sprite = Solid({200, 0, 0, 255});
    other->transform().SetPosition({-10, 0, 0});
    DontDestroyOnLoad(other);
    static bool showDot = true;
    SceneRegistry::Register("SpritesTestDot", -1, [] {
        SceneObject* dot = SceneObject::Create("Dot");
        auto* r = dot->AddComponent<SpriteRenderer>();
        r->sprite = Sprites::Get("ui_dot");
        r->SetEnabled(showDot);
    });
    SceneRegistry::Register("SpritesTestEmpty", -1, [] {});
    auto load = [](const char* scene) {
        SceneManager::LoadScene(scene);
        SceneManager::ProcessPending();
    };
    const Rgba8 green{0, 200, 0, 255};

    // Shown at once: decoded before the first draw asks, and not again by it.
    Texture::ResetDecodeStats();
    load("SpritesTestDot");
    EXPECT_TRUE(DecodedSoon(page));
    EXPECT_TRUE(Near(Display::ReadPixels().GetPixel(165, 85), green));
    EXPECT_EQ(Texture::DecodedPixels(), page);

    // Held but not drawn for longer than the wait: dropped, decoded again when shown.
    load("SpritesTestEmpty");
    showDot = false;
    Texture::ResetDecodeStats();
    load("SpritesTestDot");
    EXPECT_TRUE(DecodedSoon(page));
    Frames(static_cast<int>(Texture::kPrefetchFrames) + 2);
    SceneObject::Find("Dot")->GetComponent<SpriteRenderer>()->SetEnabled(true);
    EXPECT_TRUE(Near(Display::ReadPixels().GetPixel(165, 85), green));
    EXPECT_EQ(Texture::DecodedPixels(), 2 * page);

    // Headless (only the screenshot frame is drawn): nothing ahead.
    load("SpritesTestEmpty");
    showDot = true;
    Display::drawEveryFrame = false;
    Texture::ResetDecodeStats();
    load("SpritesTestDot");
    Frames(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(Texture::DecodedPixels(), 0);
    EXPECT_TRUE(Near(Display::ReadPixels().GetPixel(165, 85), green));
    EXPECT_EQ(Texture::DecodedPixels(), page);
    Display::drawEveryFrame = true;
    SceneRegistry::Register("SpritesTestDot", -1, nullptr);
    SceneRegistry::Register("SpritesTestEmpty", -1, nullptr);
}

// A picture wholly off the screen needs no sheet: nothing decoded for it until it moves into
// view (a panel slid away, a list's far rows), and then it shows its pixels.
TEST_F(SpritesTest, ASpriteWhollyOffTheScreenDecodesNoSheetUntilItComesIntoView) {
    const long long page = 64 * 32;
    Display::drawEveryFrame = false;  // only what is drawn is decoded
    Texture::ResetDecodeStats();
    SceneObject* dot = SceneObject::Create("Dot");
    dot->AddComponent<SpriteRenderer>()->sprite = Sprites::Get("ui_dot");
    const Rgba8 green{0, 200, 0, 255};
    struct Case {
        Vec3 at;
        const char* where;
    } offScreen[] = {{{40, 0, 0}, "right"},
                     {{-60, 0, 0}, "left"},
                     {{0, 40, 0}, "above"},
                     {{0, -60, 0}, "below"}};
    for (const Case& c : offScreen) {
        dot->transform().SetPosition(c.at);
        Frames(2);
        Display::ReadPixels();
        EXPECT_EQ(Texture::DecodedPixels(), 0) << c.where;
    }
    // Half in view (its left edge 1 unit inside the right border): drawn, so decoded.
    dot->transform().SetPosition({15, 0, 0});
    Display::ReadPixels();
    EXPECT_EQ(Texture::DecodedPixels(), page);
    dot->transform().SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(Display::ReadPixels().GetPixel(165, 85), green));
    EXPECT_EQ(Texture::DecodedPixels(), page);
    Display::drawEveryFrame = true;
}

// A scene whose first frame's sheets were decoded ahead already (the menu after the boot)
// can have what else it holds decoded only once that frame is drawn; once, at its next load.
TEST_F(SpritesTest, HeldSheetsOfASceneAskedForLaterDecodeAfterItsFirstFrame) {
    const long long page = 64 * 32;
    DontDestroyOnLoad(&camera->gameObject());
    SceneObject* other = SceneObject::Create("Other");  // keeps something drawn every frame
    other->AddComponent<SpriteRenderer>()->sprite = Solid({200, 0, 0, 255});
    DontDestroyOnLoad(other);
    SceneRegistry::Register("SpritesTestHidden", -1, [] {
        auto* r = SceneObject::Create("Dot")->AddComponent<SpriteRenderer>();
        r->sprite = Sprites::Get("ui_dot");
        r->SetEnabled(false);  // a closed panel's picture
    });
    SceneRegistry::Register("SpritesTestEmpty", -1, [] {});
    auto load = [](const char* scene) {
        SceneManager::LoadScene(scene);
        SceneManager::ProcessPending();
    };
    Texture::DecodeHeldAfterFirstFrameOf("SpritesTestHidden");
    load("SpritesTestEmpty");  // another scene first: not this one's wait
    Texture::ResetDecodeStats();
    load("SpritesTestHidden");
    Texture::FinishDecodes();
    EXPECT_EQ(Texture::DecodedPixels(), 0) << "not at the load";
    Frames(1);  // the first frame
    Texture::FinishDecodes();
    EXPECT_EQ(Texture::DecodedPixels(), 0) << "not during the first frame";
    Frames(1);
    Texture::FinishDecodes();
    EXPECT_EQ(Texture::DecodedPixels(), page) << "after the first frame, still ahead of a draw";
    SceneObject::Find("Dot")->GetComponent<SpriteRenderer>()->SetEnabled(true);
    Display::ReadPixels();
    EXPECT_EQ(Texture::DecodedPixels(), page) << "the draw takes the pixels decoded ahead";

    // Only once: the next load decodes ahead at the load again.
    load("SpritesTestEmpty");
    Texture::ResetDecodeStats();
    load("SpritesTestHidden");
    Texture::FinishDecodes();
    EXPECT_EQ(Texture::DecodedPixels(), page);
    SceneRegistry::Register("SpritesTestHidden", -1, nullptr);
    SceneRegistry::Register("SpritesTestEmpty", -1, nullptr);
}

// More sheets than decoding threads at one load, drawn at once: a sheet no worker has
// started yet is decoded by the draw that needs it, one a worker is at is waited for; each
// shows its own pixels and is decoded once. Sheets still queued when the next scene loads
// are let go without a wait.
TEST_F(SpritesTest, MoreSheetsThanWorkersAtOneLoadEachDecodeOnceAndShowTheirOwnPixels) {
    constexpr int kSheets = 24;
    auto colour = [](int k) {
        return Rgba8{static_cast<uint8_t>(10 * k), static_cast<uint8_t>(250 - 10 * k), 77, 255};
    };
    for (int k = 0; k < kSheets; ++k) {
        Picture page(8, 8);
        page.Fill(colour(k));
        const std::string name = "sheet" + std::to_string(k);
        ASSERT_TRUE(page.SavePng((dir / (name + ".png")).string()));
        std::ofstream(dir / (name + ".json"))
            << R"({"atlas": ")" << name << R"(", "pages": [{"file": ")" << name
            << R"(.png", "size": [8, 8]}], "sprites": {"dot)" << k
            << R"(": {"page": 0, "rect": [0, 0, 8, 8], "pivot": [0, 0], "ppu": 8}}})";
    }
    Sprites::SetFolder(dir.string());
    DontDestroyOnLoad(&camera->gameObject());
    SceneRegistry::Register("SpritesTestSheets", -1, [] {
        for (int k = 0; k < kSheets; ++k) {
            SceneObject* o = SceneObject::Create("Dot" + std::to_string(k));
            o->AddComponent<SpriteRenderer>()->sprite = Sprites::Get("dot" + std::to_string(k));
            o->transform().SetPosition({-12.f + static_cast<float>(k), 0, 0});
        }
    });
    SceneRegistry::Register("SpritesTestEmpty", -1, [] {});
    auto load = [](const char* scene) {
        SceneManager::LoadScene(scene);
        SceneManager::ProcessPending();
    };
    for (int round = 0; round < 3; ++round) {
        Texture::FinishDecodes();
        Texture::ResetDecodeStats();
        load("SpritesTestSheets");
        const Picture shot = Display::ReadPixels();  // at once: most sheets still queued
        for (int k = 0; k < kSheets; ++k)
            EXPECT_TRUE(Near(shot.GetPixel(165 + 10 * (k - 12), 85), colour(k)))
                << "sheet " << k << " in round " << round;
        Texture::FinishDecodes();
        EXPECT_EQ(Texture::DecodedPixels(), kSheets * 64) << "each sheet once";
        load("SpritesTestEmpty");
        // Queued again and let go by the next load before any frame drew them.
        load("SpritesTestSheets");
        load("SpritesTestEmpty");
    }
    SceneRegistry::Register("SpritesTestSheets", -1, nullptr);
    SceneRegistry::Register("SpritesTestEmpty", -1, nullptr);
}

TEST_F(SpritesTest, ABrokenAtlasIndexIsSkippedWithALineNamingIt) {
    struct Case {
        const char* name;
        const char* json;
        const char* line;  ///< after "Sprites: "
    } cases[] = {
        {"not JSON", R"({"pages": [)", "skipped the atlas index "},
        {"nested too deep", nullptr, "skipped the atlas index "},
        {"pages not a list", R"({"pages": {"file": "x.png"}, "sprites": {}})",
         "(\"pages\" must be a list and \"sprites\" an object)"},
        {"a rect of words", R"({"pages": [{"file": "hud.png", "size": [64, 32]}],
           "sprites": {"ui_bad": {"page": 0, "rect": ["a", 0, 1, 1]}}})",
         "skipped 1 broken sprite entry (first 'ui_bad': bad rect)"},
        {"a page that is not there", R"({"pages": [{"file": "hud.png", "size": [64, 32]}],
           "sprites": {"ui_bad": {"page": 3, "rect": [0, 0, 1, 1]}}})",
         "(first 'ui_bad': no such page)"},
        {"a page number that is text", R"({"pages": [{"file": "hud.png", "size": [64, 32]}],
           "sprites": {"ui_bad": {"page": "0", "rect": [0, 0, 1, 1]}}})",
         "(first 'ui_bad': no such page)"},
        {"a slice of the wrong size", R"({"pages": [{"file": "hud.png", "size": ["64", 32]}],
           "sprites": {"ui_bad": {"page": 0, "rect": [0, 0, 1, 1], "slice": [1, 2]}}})",
         "(first 'ui_bad': bad slice)"},
        {"a zero pixels-per-unit", R"({"pages": [{"file": "hud.png", "size": [64, 32]}],
           "sprites": {"ui_bad": {"page": 0, "rect": [0, 0, 1, 1], "ppu": 0}}})",
         "(first 'ui_bad': bad ppu)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (dir / "broken.json").string();
        std::ofstream(file) << (c.json ? std::string(c.json)
                                       : std::string(100000, '[') + std::string(100000, ']'));
        Sprites::SetFolder(dir.string());
        Log::Clear();
        EXPECT_TRUE(Sprites::Get("ui_bad").placeholder);
        EXPECT_TRUE(Log::Contains("Sprites: ")) << c.line;
        bool named = false;
        for (const auto& line : Log::Recent())
            named |= line.find(file) != std::string::npos && line.find(c.line) != std::string::npos;
        EXPECT_TRUE(named) << c.line;
        // The good atlas beside it still serves.
        EXPECT_FALSE(Sprites::Get("ui_dot").placeholder);
    }
}

}  // namespace
}  // namespace engine::test
