// The software renderer's shortcuts (kept scaled pictures blitted band by band, baked mesh
// tiles, flat fills without blending) against plain SDL drawing of the same frames: a scrolling,
// zooming race view with its road pieces relaid must come out pixel for pixel the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/mesh_renderer.h"
#include "engine/render/picture_cache.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

/// A picture with a pattern that shows any shift of its texels: stripes of several colours,
/// with `alpha(x, y)` as each pixel's alpha.
template <class AlphaFn>
Picture Pattern(int w, int h, AlphaFn alpha) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.SetPixel(x, y,
                       {static_cast<uint8_t>(40 + (x * 37 + y * 11) % 200),
                        static_cast<uint8_t>(30 + (x * 13 + y * 29) % 210),
                        static_cast<uint8_t>(20 + (x * 7 + y * 53) % 220),
                        static_cast<uint8_t>(alpha(x, y))});
    return p;
}

std::vector<Vec2> Hills(float width, float phase) {
    std::vector<Vec2> line;
    for (float x = 0; x < width; x += 0.41f + 0.23f * std::fabs(std::sin(x + phase)))
        line.push_back({x, 1.5f * std::sin(0.5f * (x + phase))});
    line.push_back({width, 1.5f * std::sin(0.5f * (width + phase))});
    return line;
}

struct Diff {
    int pixels = 0;   ///< pixels that differ at all
    int largest = 0;  ///< largest difference of one channel
};

Diff Compare(const Picture& a, const Picture& b) {
    Diff d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba8 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            const int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                                    std::abs(p.a - q.a)});
            d.pixels += m > 0;
            d.largest = std::max(d.largest, m);
        }
    return d;
}

class ShortcutsTest : public RenderTest {
  protected:
    void TearDown() override {
        Display::softwareShortcuts = true;
        RenderTest::TearDown();
    }

    /// Two road pieces side by side: a textured fill and a textured strip on its surface;
    /// the strip's top rows fade in from the left when `seeThrough`.
    void BuildRoad(bool seeThrough) {
        auto fillTex = Texture::FromPicture(Pattern(40, 40, [](int, int) { return 255; }));
        auto stripTex = Texture::FromPicture(Pattern(
            40, 8, [seeThrough](int x, int y) { return seeThrough && y < 3 ? x * 6 : 255; }));
        for (int i = 0; i < 2; ++i) {
            SceneObject* piece = SceneObject::Create("Piece" + std::to_string(i));
            piece->transform().SetPosition({-16.f + 16.f * static_cast<float>(i), -3.f, 0});
            const std::vector<Vec2> line = Hills(16.f, 16.f * static_cast<float>(i));
            auto* fill = piece->AddComponent<MeshRenderer>();
            fill->sprite = Sprite::Create(fillTex, {}, {0, 0}, 10);
            fill->SetMesh(Mesh::AreaBelow(line, -20.f, {4, 4}));
            SceneObject* edge = SceneObject::Create("Edge", &piece->transform());
            auto* strip = edge->AddComponent<MeshRenderer>();
            strip->sprite = Sprite::Create(stripTex, {}, {0, 0}, 10);
            strip->SetMesh(Mesh::Strip(line, 0.8f, 0.75f, 4.f));
            strip->sortingOrder = 1;
            pieces.push_back(piece);
        }
    }

    /// A background layer as the race has it: a scaled picture tiled across the view with
    /// a flat fill below it, both opaque where they are not see-through.
    void BuildBackground() {
        SceneObject* layer = SceneObject::Create("Layer");
        layer->transform().SetPosition({-20.f, 2.f, 0});
        auto* hills = layer->AddComponent<SpriteRenderer>();
        hills->sprite = Sprite::Create(Texture::FromPicture(Pattern(64, 32,
                                                                    [](int x, int y) -> uint8_t {
                                                                        return y < 8 + (x % 16) ? 0
                                                                               : y < 12 + (x % 16)
                                                                                   ? 128
                                                                                   : 255;
                                                                    })),
                                       {}, {0, 1}, 6.3f);  // 6.3 texels a unit: scaled by about 1.6
        hills->drawMode = SpriteDrawMode::Tiled;
        hills->size = {40.f, 32 / 6.3f};
        hills->sortingOrder = -2;
        SceneObject* below = SceneObject::Create("Below", &layer->transform());
        auto* fill = below->AddComponent<MeshRenderer>();
        fill->SetMesh(
            Mesh::AreaBelow({{0.f, 0.05f - 32 / 6.3f}, {40.f, 0.05f - 32 / 6.3f}}, -60.f, {4, 4}));
        fill->color = Color::Hex(0x6a8f4e);
        fill->sortingOrder = -2;
    }

    /// Draws `frames` frames of a camera that scrolls by fractions of a pixel, zooms out for
    /// a while and then holds, with the first piece relaid ahead of the second half-way;
    /// each frame is drawn with and without the shortcuts. Returns the worst frame's diff.
    Diff Run(int frames) {
        Diff worst;
        for (int f = 0; f < frames; ++f) {
            camera->transform().SetPosition(
                {0.137f * static_cast<float>(f) - 3.f, 0.031f * static_cast<float>(f), -10});
            if (f < 10) camera->orthographicSize = 9.f + 0.21f * static_cast<float>(f);
            if (f == frames / 2)
                pieces[0]->transform().SetPosition({16.f, -3.f, 0});  // laid after the second
            Frames(1);
            Display::softwareShortcuts = true;
            const Picture fast = Display::ReadPixels();
            Display::softwareShortcuts = false;
            const Picture plain = Display::ReadPixels();
            Display::softwareShortcuts = true;
            const Diff d = Compare(fast, plain);
            if (d.pixels > worst.pixels) worst.pixels = d.pixels;
            worst.largest = std::max(worst.largest, d.largest);
        }
        return worst;
    }

    std::vector<SceneObject*> pieces;
};

TEST_F(ShortcutsTest, ScrollingZoomingRoadAndBackgroundDrawTheSamePixels) {
    BuildBackground();
    BuildRoad(false);
    const long long bakedBefore = picture_cache::CurrentStats().tilesBaked;
    const Diff d = Run(40);
    EXPECT_EQ(d.pixels, 0) << "largest channel difference " << d.largest;
    // The shortcuts did run: tiles were baked (again after the relay) and copies kept.
    const picture_cache::Stats st = picture_cache::CurrentStats();
    EXPECT_GT(st.tilesBaked - bakedBefore, 8);
    EXPECT_GT(st.copies, 0u);
    EXPECT_GT(st.opaqueBands, 0u);
    EXPECT_GT(st.tiles, 0u);
}

TEST_F(ShortcutsTest, SeeThroughBakedTilesBlendWithinRounding) {
    // A strip whose top texels are see-through: the tile keeps the blend's colour divided
    // back by its alpha, which rounds twice (onto the tile and onto the screen); a few
    // levels of a channel at most, never a different picture.
    BuildBackground();
    BuildRoad(true);
    const Diff d = Run(24);
    EXPECT_LE(d.largest, 3);
    EXPECT_GT(d.pixels, 0);  // the rounding shows: this case does go through the tiles
}

TEST_F(ShortcutsTest, ARelaidPieceShowsAtItsNewPlaceNotFromOldTiles) {
    BuildRoad(false);
    camera->transform().SetPosition({0.3f, 0.2f, -10});
    Frames(1);
    for (int i = 0; i < 5; ++i) Display::ReadPixels();  // steady: the pieces are baked
    ASSERT_GT(picture_cache::CurrentStats().tiles, 0u);
    // Piece 1 moves away: what was under it is the sky now.
    pieces[1]->transform().SetPosition({40.f, -3.f, 0});
    Frames(1);
    const Picture shot = Display::ReadPixels();
    int sky = 0;
    for (int x = 170; x < 320; ++x)
        sky += Near(shot.GetPixel(x, 170), Rgba8{0x10, 0x20, 0x30, 255});
    EXPECT_EQ(sky, 150);
}

}  // namespace
}  // namespace engine::test
