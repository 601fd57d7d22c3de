// Drawing: a known scene's screenshot, sorting, materials, flips, tiled meshes, render
// textures, and the camera's world <-> viewport maps.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

constexpr Rgba8 kRed{220, 30, 30, 255}, kGreen{30, 200, 60, 255}, kBlue{40, 60, 230, 255};
constexpr Rgba8 kSky{0x10, 0x20, 0x30, 255};

SpriteRenderer* AddSprite(const std::string& name, Sprite s, Vec2 at) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition({at.x, at.y, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = std::move(s);
    return r;
}

TEST_F(RenderTest, ScreenshotOfAKnownSceneHasItsColoursWhereExpected) {
    // Ground: a flat blue mesh over the bottom 3 units; a red box on it; a green box
    // overlapping the red one's right half, ordered above it.
    SceneObject* ground = SceneObject::Create("Ground");
    auto* mesh = ground->AddComponent<MeshRenderer>();
    mesh->SetMesh(Mesh::AreaBelow({{-20, -6}, {20, -6}}, -9, {4, 4}));
    mesh->color = Color(kBlue.r / 255.f, kBlue.g / 255.f, kBlue.b / 255.f);
    AddSprite("Red", Solid(kRed), {0, 0});
    AddSprite("Green", Solid(kGreen), {1.5f, 0})->sortingOrder = 1;
    Frames(1);

    const std::string png = TempPath("known_scene.png");
    const std::string jpg = TempPath("known_scene.jpg");
    ASSERT_TRUE(Display::SaveScreenshot(png));
    ASSERT_TRUE(Display::SaveScreenshot(jpg));
    Picture shot = Picture::Load(png);
    ASSERT_EQ(shot.width(), 320);
    ASSERT_EQ(shot.height(), 180);
    struct Probe {
        int x, y;
        Rgba8 want;
    } probes[] = {
        {10, 10, kSky},     // background
        {152, 90, kRed},    // left part of the red box
        {172, 90, kGreen},  // green box over the red one
        {190, 90, kSky},    // right of both
        {160, 170, kBlue},  // ground
        {160, 115, kSky},   // above the ground line (y = -6 -> row 150)
        {160, 155, kBlue},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(shot.GetPixel(p.x, p.y), p.want)) << p.x << "," << p.y;
    // The JPEG holds the same picture, give or take its compression.
    Picture j = Picture::Load(jpg);
    ASSERT_EQ(j.width(), 320);
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(j.GetPixel(p.x, p.y), p.want, 24)) << p.x << "," << p.y;
}

TEST_F(RenderTest, SortingLayersThenOrderThenDistanceDecideWhatIsOnTop) {
    SortingLayers::Define({"Background", "Default", "Vehicle"});
    struct Case {
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        bool aOnTop;
    } cases[] = {
        {"Vehicle", 0, 0, "Default", 50, 0, true},  // layer beats order
        {"Background", 9, 0, "Default", 0, 0, false},
        {"Default", 2, 0, "Default", 1, 0, true},      // order inside a layer
        {"Default", 0, 5, "Default", 0, 1, false},     // same order: the nearer (smaller z) on top
        {"NoSuchLayer", 1, 0, "Default", 0, 0, true},  // unknown layers sort as Default
        {"Default", 0, 0, "Default", 0, 0, false},     // all equal: the later one on top
    };
    for (const Case& c : cases) {
        World::Get().Reset();
        SceneObject* cam = SceneObject::Create("Cam");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 9;
        SpriteRenderer* a = AddSprite("A", Solid(kRed), {0, 0});
        SpriteRenderer* b = AddSprite("B", Solid(kGreen), {0, 0});
        a->sortingLayerName = c.layerA;
        a->sortingOrder = c.orderA;
        a->transform().SetPosition({0, 0, c.zA});
        b->sortingLayerName = c.layerB;
        b->sortingOrder = c.orderB;
        b->transform().SetPosition({0, 0, c.zB});
        Picture shot = Display::ReadPixels();
        EXPECT_TRUE(Near(shot.GetPixel(160, 90), c.aOnTop ? kRed : kGreen))
            << c.layerA << "/" << c.orderA << " vs " << c.layerB << "/" << c.orderB;
    }
    EXPECT_TRUE(Log::Contains("no sorting layer named 'NoSuchLayer'"));
}

TEST_F(RenderTest, MaterialsTintAndGreyFlipsMirrorAboutThePivot) {
    // A 20 x 10 sprite: red left half, blue right half, pivot at its left edge.
    Picture p(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) p.SetPixel(x, y, x < 10 ? kRed : kBlue);
    Sprite halves = Sprite::Create(Texture::FromPicture(std::move(p)), {}, {0, 0.5f}, 10);

    AddSprite("Plain", halves, {-10, 5});
    SpriteRenderer* flipped = AddSprite("Flipped", halves, {-10, -5});
    flipped->flipX = true;  // mirrored about the pivot: now covers x in [-12, -10]
    SpriteRenderer* grey = AddSprite("Grey", halves, {5, 5});
    grey->material = Material::Create("bw", Color::white(), MaterialEffect::Grey);
    SpriteRenderer* tinted = AddSprite("Tinted", halves, {5, -5});
    tinted->material = Material::Create("dark", Color(0.5f, 0.5f, 0.5f, 1));
    Picture shot = Display::ReadPixels();

    auto px = [&](float x, float y) { return shot.GetPixel(160 + int(x * 10), 90 - int(y * 10)); };
    EXPECT_TRUE(Near(px(-9.5f, 5), kRed));
    EXPECT_TRUE(Near(px(-8.5f, 5), kBlue));
    EXPECT_TRUE(Near(px(-10.5f, -5), kRed));  // red half next to the pivot, mirrored
    EXPECT_TRUE(Near(px(-11.5f, -5), kBlue));
    EXPECT_TRUE(Near(px(-9.5f, -5), kSky));  // nothing right of the pivot any more
    const uint8_t luma =
        static_cast<uint8_t>((299 * kRed.r + 587 * kRed.g + 114 * kRed.b + 500) / 1000);
    EXPECT_TRUE(Near(px(5.5f, 5), {luma, luma, luma, 255}));
    EXPECT_TRUE(Near(px(5.5f, -5), {110, 15, 15, 255}));
}

TEST_F(RenderTest, TexturedMeshRepeatsItsSpriteAlongTheTileGrid) {
    // A 2 x 1 unit tile: left half red, right half green; the mesh covers 8 units wide.
    Picture p(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) p.SetPixel(x, y, x < 10 ? kRed : kGreen);
    SceneObject* o = SceneObject::Create("Fill");
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->sprite = Sprite::Create(Texture::FromPicture(std::move(p)), {}, {0, 0}, 10);
    mesh->SetMesh(Mesh::AreaBelow({{0, 1}, {8, 1}}, 0, {2, 1}));
    EXPECT_GE(mesh->DrawnTriangleCount(), 8u);  // one quad cut into (at least) four tiles
    Picture shot = Display::ReadPixels();
    for (int tile = 0; tile < 4; ++tile) {
        int x = 160 + tile * 20;
        EXPECT_TRUE(Near(shot.GetPixel(x + 4, 85), kRed)) << tile;
        EXPECT_TRUE(Near(shot.GetPixel(x + 15, 85), kGreen)) << tile;
    }
    EXPECT_TRUE(Near(shot.GetPixel(245, 85), kSky));  // past the mesh's right end
}

TEST_F(RenderTest, GroundFillsHaveNoCracksBetweenTheirColumnsOrPieces) {
    // A hilly road as the terrain builds it: two pieces side by side, each a textured fill
    // below a surface sampled at uneven steps, at positions between pixels.
    camera->transform().SetPosition({0.037f, 0.21f, -10});
    for (int piece = 0; piece < 2; ++piece) {
        SceneObject* o = SceneObject::Create("Piece" + std::to_string(piece));
        o->transform().SetPosition({-15.03f + 15.f * static_cast<float>(piece), 0, 0});
        auto* mesh = o->AddComponent<MeshRenderer>();
        mesh->sprite = Solid(kBlue, 40, 40, {0, 0});
        std::vector<Vec2> surface;
        for (float x = 0; x < 15.f; x += 0.37f + 0.2f * std::fabs(std::sin(x)))
            surface.push_back({x, 2.f + std::sin(0.6f * (x + 15.f * piece))});
        surface.push_back({15.f, 2.f + std::sin(0.6f * 15.f * (piece + 1))});
        mesh->SetMesh(Mesh::AreaBelow(surface, -12.f, {4, 4}));
    }
    Picture shot = Display::ReadPixels();
    int cracks = 0;
    // From 1 unit below the lowest surface point down, between the pieces' outer ends.
    for (int y = 100; y < 180; ++y)
        for (int x = 12; x < 306; ++x) cracks += !Near(shot.GetPixel(x, y), kBlue);
    EXPECT_EQ(cracks, 0);
}

TEST_F(RenderTest, TiledSpritesMeetWithoutGapsAtFractionalPixels) {
    // Tiles of 1.37 units (13.7 px) end between pixels: each edge must round one way.
    SpriteRenderer* strip = AddSprite("Water", Solid(kBlue, 20, 20, {0, 0.5f}), {-12.3f, 0});
    strip->sprite.pixelsPerUnit = 20 / 1.37f;
    strip->drawMode = SpriteDrawMode::Tiled;
    strip->size = {20, 1};
    Picture shot = Display::ReadPixels();
    int gaps = 0;
    for (int x = 38; x < 236; ++x) gaps += !Near(shot.GetPixel(x, 90), kBlue);  // x -12.3 .. 7.7
    EXPECT_EQ(gaps, 0);
}

TEST_F(RenderTest, CameraRendersIntoItsTargetTextureAndReadsBack) {
    AddSprite("Red", Solid(kRed), {0, 0});
    SceneObject* o = SceneObject::Create("Capture");
    o->transform().SetPosition({2, 0, -10});
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 2;  // 64 x 32 target: 8 px per unit
    cam->backgroundColor = Color::Hex(0xffffff);
    cam->targetTexture = RenderTexture::Create(64, 32);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
    cam->Render();
    Picture pic = cam->targetTexture->ReadPixels();
    ASSERT_EQ(pic.width(), 64);
    EXPECT_TRUE(Near(pic.GetPixel(16, 16), kRed));  // world x = 0 sits 2 units left of centre
    EXPECT_TRUE(Near(pic.GetPixel(60, 16), {255, 255, 255, 255}));
    const std::string path = TempPath("capture.png");
    ASSERT_TRUE(cam->targetTexture->Save(path));
    EXPECT_TRUE(Near(Picture::Load(path).GetPixel(16, 16), kRed));
}

struct ViewCase {
    int screenW, screenH;
    float size;
    Vec2 camera;
    Vec3 world;
    Vec3 viewport;
};

class CameraMapTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraMapTest, WorldAndViewportPointsMapBothWays) {
    const ViewCase& c = GetParam();
    World::Get().Reset();
    Screen::width = c.screenW;
    Screen::height = c.screenH;
    SceneObject* o = SceneObject::Create("Cam");
    o->transform().SetPosition({c.camera.x, c.camera.y, -15});
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = c.size;
    Vec3 v = cam->WorldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-4);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-4);
    EXPECT_NEAR(v.z, c.viewport.z, 1e-4);
    Vec3 w = cam->ViewportToWorldPoint(c.viewport);
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    EXPECT_NEAR(w.z, c.world.z, 1e-3);
    Vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.viewport.x * c.screenW, 1e-2);
    EXPECT_NEAR(s.y, c.viewport.y * c.screenH, 1e-2);
    Vec3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-3);
    World::Get().Reset();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CameraMapTest,
    ::testing::Values(
        // 16:9, size 12: the view is 42.67 x 24 units.
        ViewCase{1920, 1080, 12, {10, 2}, {10, 2, 0}, {0.5f, 0.5f, 15}},
        ViewCase{1920, 1080, 12, {10, 2}, {-2.8f, 14, 0}, {0.2f, 1.f, 15}},
        // the race's 30 % from the left at half height, zoomed out to 22
        ViewCase{1280, 720, 22, {100, 5}, {100 - 0.2f * 2 * 22 * 16 / 9.f, 5, 0}, {0.3f, 0.5f, 15}},
        // a portrait screen, size 5: 5.625 units wide
        ViewCase{1080, 1920, 5, {0, 0}, {2.8125f, -5, 3}, {1.f, 0.f, 18}}));

}  // namespace
}  // namespace engine::test
