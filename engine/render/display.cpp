#include "engine/render/display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_context.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

struct Overlay {
    int id;
    int order;
    std::function<void(RenderContext&)> draw;
};

struct State {
    bool open = false;
    DisplayMode mode = DisplayMode::Auto;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  ///< HeadlessSoftware target
    bool videoInited = false;
    int hook = 0;
    uint64_t generation = 0;
    std::vector<Overlay> overlays;
    int nextOverlay = 1;
    bool linear = true;
    bool software = false;  ///< the software renderer: blits snap to whole pixels
};

State& S() {
    static State s;
    return s;
}

DisplayMode Resolve(DisplayMode m) {
    if (m != DisplayMode::Auto) return m;
    if (!Application::headless) return DisplayMode::Window;
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    if (drv && std::strcmp(drv, "offscreen") == 0) return DisplayMode::HeadlessGL;
    return DisplayMode::HeadlessSoftware;
}

void UpdateScreenSize() {
    State& s = S();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(s.renderer, &w, &h) == 0 && w > 0 && h > 0) {
        Screen::width = w;
        Screen::height = h;
    }
}

bool InitVideo(const char* driver) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(Str("Display: no video (", driver ? driver : "default", "): ", SDL_GetError()));
        if (driver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return false;
    }
    S().videoInited = true;
    return true;
}

void Close() {
    State& s = S();
    Texture::ReleaseAll();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.surface) SDL_FreeSurface(s.surface);
    s.renderer = nullptr;
    s.window = nullptr;
    s.surface = nullptr;
    if (s.videoInited) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        s.videoInited = false;
    }
    s.open = false;
}

struct DrawItem {
    int layer;
    int order;
    float z;
    uint64_t serial;
    Renderer* r;
};

}  // namespace

bool Display::Init(const DisplayOptions& o) {
    if (IsOpen()) Shutdown();
    State& s = S();
    s.mode = Resolve(o.mode);
    s.linear = o.linearFiltering;
    drawEveryFrame = o.drawEveryFrame;
    const int w = std::max(o.width, 1), h = std::max(o.height, 1);
    switch (s.mode) {
        case DisplayMode::HeadlessSoftware:
            s.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (s.surface) s.renderer = SDL_CreateSoftwareRenderer(s.surface);
            break;
        case DisplayMode::HeadlessGL:
            if (!InitVideo("offscreen")) break;
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
            s.window = SDL_CreateWindow(o.title.c_str(), 0, 0, w, h,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (s.window)
                s.renderer = SDL_CreateRenderer(
                    s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            break;
        case DisplayMode::Window:
        case DisplayMode::Auto:
            if (!InitVideo(nullptr)) break;
            s.window =
                SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                 h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (s.window) {
                Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
                if (o.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
                s.renderer = SDL_CreateRenderer(s.window, -1, flags);
                if (!s.renderer)
                    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
            }
            break;
    }
    if (!s.renderer) {
        Log::Error(Str("Display: cannot open (", SDL_GetError(), ")"));
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    s.open = true;
    s.software = RendererName() == "software";
    ++s.generation;
    UpdateScreenSize();
    if (!s.hook)
        s.hook = World::Get().AddHook(FramePhase::Render, [] {
            if (drawEveryFrame) Display::RenderFrame(true);
        });
    Log::Debug(Str("Display: ", RendererName(), " ", Screen::width, "x", Screen::height));
    return true;
}

void Display::Shutdown() {
    State& s = S();
    if (s.hook) World::Get().RemoveHook(s.hook);
    s.hook = 0;
    Close();
}

bool Display::IsOpen() { return S().open; }
bool Display::LinearFiltering() { return S().linear; }
DisplayMode Display::Mode() { return S().mode; }
SDL_Renderer* Display::SdlRenderer() { return S().renderer; }
SDL_Window* Display::SdlWindow() { return S().window; }
uint64_t Display::Generation() { return S().generation; }

std::string Display::RendererName() {
    SDL_RendererInfo info;
    if (!S().renderer || SDL_GetRendererInfo(S().renderer, &info) != 0) return "none";
    return info.name;
}

Vec2 Display::WindowSize() {
    if (S().window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(S().window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

int Display::AddOverlay(int order, std::function<void(RenderContext&)> draw) {
    State& s = S();
    int id = s.nextOverlay++;
    s.overlays.push_back({id, order, std::move(draw)});
    std::stable_sort(s.overlays.begin(), s.overlays.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void Display::RemoveOverlay(int id) {
    std::erase_if(S().overlays, [id](const Overlay& o) { return o.id == id; });
}

void Display::RenderCamera(Camera& cam) {
    State& s = S();
    if (!s.open) return;
    SDL_Texture* target = nullptr;
    if (cam.targetTexture) {
        target = cam.targetTexture->texture()->Handle();
        if (!target) return;
    }
    SDL_SetRenderTarget(s.renderer, target);
    RenderContext ctx;
    ctx.sdl = s.renderer;
    ctx.width = cam.pixelWidth();
    ctx.height = cam.pixelHeight();
    ctx.center = cam.transform().position().xy();
    ctx.scale = cam.orthographicSize > 0 ? ctx.height / (2 * cam.orthographicSize) : 1.f;
    ctx.cullingMask = cam.cullingMask;
    ctx.pixelSnap = s.software;
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        Color c = cam.backgroundColor;
        auto u = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); };
        SDL_SetRenderDrawColor(s.renderer, u(c.r), u(c.g), u(c.b), target ? u(c.a) : 255);
        SDL_RenderClear(s.renderer);
    }

    std::vector<DrawItem> items;
    items.reserve(Renderer::All().size());
    for (Renderer* r : Renderer::All()) {
        if (!r->DrawsInCameraPass() || !r->isActiveAndEnabled()) continue;
        const SceneObject& o = r->gameObject();
        if (o.layer >= 0 && o.layer < 32 && !(ctx.cullingMask & (1u << o.layer))) continue;
        items.push_back({SortingLayers::OrderOf(r->sortingLayerName), r->sortingOrder,
                         r->transform().position().z, r->serial(), r});
    }
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.serial < b.serial;
    });
    for (DrawItem& it : items) it.r->Draw(ctx);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderTarget(s.renderer, nullptr);
}

void Display::RenderFrame(bool present) {
    State& s = S();
    if (!s.open) return;
    UpdateScreenSize();
    SDL_SetRenderTarget(s.renderer, nullptr);
    Color e = emptyColor;
    SDL_SetRenderDrawColor(s.renderer, static_cast<Uint8>(Mathf::Clamp01(e.r) * 255),
                           static_cast<Uint8>(Mathf::Clamp01(e.g) * 255),
                           static_cast<Uint8>(Mathf::Clamp01(e.b) * 255), 255);
    SDL_RenderClear(s.renderer);

    std::vector<Camera*> cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Cameras drawing into textures first, so the screen's cameras may show their pictures.
    for (Camera* c : cams)
        if (c->targetTexture) RenderCamera(*c);
    for (Camera* c : cams)
        if (!c->targetTexture) RenderCamera(*c);

    RenderContext screen = RenderContext::ForScreen(s.renderer, Screen::width, Screen::height);
    screen.pixelSnap = s.software;
    // Copy: an overlay may add or remove overlays.
    std::vector<Overlay> overlays = s.overlays;
    for (Overlay& o : overlays) o.draw(screen);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    if (present) SDL_RenderPresent(s.renderer);
}

Picture Display::ReadPixels() {
    State& s = S();
    if (!s.open) return {};
    RenderFrame(false);
    Picture out(Screen::width, Screen::height);
    SDL_Surface* surf = out.surface();
    if (!surf || SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surf->pixels,
                                      surf->pitch) != 0) {
        Log::Warning(Str("Display: cannot read the screen: ", SDL_GetError()));
        return {};
    }
    return out;
}

bool Display::SaveScreenshot(const std::string& path, int jpegQuality) {
    if (!IsOpen()) {
        Log::Warning(Str("Display: no display to take '", path, "' from"));
        return false;
    }
    Picture p = ReadPixels();
    if (p.empty() || !p.Save(path, jpegQuality)) return false;
    Log::Debug(Str("Screenshot saved at: ", path));
    return true;
}

}  // namespace engine
