#pragma once
// A clean world and a 320 x 180 software display per test. The main camera sits at the
// origin with orthographic size 9, so one world unit is 10 pixels and world (x, y) lands
// on pixel (160 + 10 x, 90 - 10 y).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine::test {

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        World::Get().Reset();
        Time::Reset();
        Log::Clear();
        SortingLayers::Define({"Default"});
        ASSERT_TRUE(
            Display::Init({.mode = DisplayMode::HeadlessSoftware, .width = 320, .height = 180}));
        SceneObject* o = SceneObject::Create("Main Camera");
        o->tag = "MainCamera";
        o->transform().SetPosition({0, 0, -10});
        camera = o->AddComponent<Camera>();
        camera->orthographicSize = 9;
        camera->backgroundColor = Color::Hex(0x102030);
    }
    void TearDown() override {
        World::Get().Reset();
        Display::Shutdown();
    }

    static void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) World::Get().RunFrame(dt);
    }

    /// A sprite of one flat colour, w x h pixels, 10 pixels per unit (1 px on screen each).
    static Sprite Solid(Rgba8 c, int w = 20, int h = 20, Vec2 pivot = {0.5f, 0.5f}) {
        Picture p(w, h);
        p.Fill(c);
        return Sprite::Create(Texture::FromPicture(std::move(p)), {}, pivot, 10);
    }

    static std::string TempPath(const std::string& name) {
        auto dir = std::filesystem::temp_directory_path() / "hillvex_render_test";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }

    Camera* camera = nullptr;
};

/// True when every channel is within `tol` of the expected colour.
inline ::testing::AssertionResult Near(Rgba8 got, Rgba8 want, int tol = 3) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol &&
        d(got.a, want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ", "
           << int(got.a) << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b)
           << ", " << int(want.a) << ")";
}

}  // namespace engine::test
