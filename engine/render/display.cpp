/*
 * Opens a window or a headless surface, draws the cameras and overlays into it, and skips
 * presenting frames that would look the same. The functions share one State: Init fills it and
 * Close releases it. RenderFrame measures the screen, then DrawScreen runs cameras by depth and
 * overlays by order, folding what they draw into one signature. Once that has stayed equal for
 * kStillAfter presented frames, a dry run computes it first, and real drawing follows only on a
 * difference, a requested redraw or the periodic refresh. With a lower render height, drawing goes
 * to a smaller texture that is stretched over the output.
 */
#include "engine/render/display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/picture_cache.h"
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

// One instance serves the whole process. Overlays, nextOverlay and renderHeight are not reset by
// Close, so they carry over when the display is opened again.
struct State {
    bool open = false;
    DisplayMode mode = DisplayMode::Auto;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  ///< HeadlessSoftware target
    /// Its pixels, from calloc: the pages stay untouched zeros until a frame is drawn into
    /// them (headless, at most the screenshot's); SDL's own surface clears all 3.7 MB first.
    void* pixels = nullptr;
    /// HeadlessGL: glFinish, called after each present. An offscreen surface's swap does
    /// nothing, and Mesa's llvmpipe queues every frame's drawing until something waits for
    /// it: ~1.5 MB a frame that never went (1 GB after 100 race frames). A window's swap
    /// waits for the frame before; so does this.
    void (*finish)() = nullptr;
    bool videoInited = false;
    int hook = 0;
    // Goes up with each successful Init. SDL textures belong to the renderer that made them, so
    // one made under another generation is no longer usable.
    uint64_t generation = 0;
    std::vector<Overlay> overlays;
    int nextOverlay = 1;
    bool linear = true;
    bool software = false;  ///< the software renderer: blits snap to whole pixels
    bool vsync = false;

    // Render scale: the frame is drawn into `frame` (when set) and scaled to the window.
    int renderHeight = 0;
    // Null while drawing goes straight to the output. frameW and frameH are 0 whenever this is
    // null.
    SDL_Texture* frame = nullptr;
    int frameW = 0, frameH = 0;
    int outputW = 0, outputH = 0;

    // Still frames.
    uint64_t lastSignature = 0;
    // Presented frames in a row whose signature equalled the one before, skipped ones included.
    int stillFrames = 0;
    // Forces the next presented frame to be drawn in full; cleared once that frame has been drawn.
    bool redraw = true;
    long long skipped = 0;
    Uint64 lastPresentMs = 0;
    int watcher = 0;
};

constexpr uint64_t kFnvBasis = 14695981039346656037ull;
/// A still screen is drawn again after this long even if nothing changed.
constexpr Uint64 kStillRefreshMs = 1000;

State& S() {
    static State s;
    return s;
}

// Never returns Auto. An explicit mode wins; otherwise a headless run uses software unless
// SDL_VIDEODRIVER is exactly "offscreen", which selects GL.
DisplayMode Resolve(DisplayMode m) {
    if (m != DisplayMode::Auto) return m;
    if (!Application::headless) return DisplayMode::Window;
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    if (drv && std::strcmp(drv, "offscreen") == 0) return DisplayMode::HeadlessGL;
    return DisplayMode::HeadlessSoftware;
}

void DropFrameTexture() {
    State& s = S();
    if (s.frame) SDL_DestroyTexture(s.frame);
    s.frame = nullptr;
    s.frameW = s.frameH = 0;
}

// The screen size: the renderer's output, or the scaled frame's size when the render height
// is below it (the frame texture is made or remade to match).
void UpdateScreenSize() {
    State& s = S();
    int w = 0, h = 0;
    // A failed or empty measurement leaves the last known sizes and the frame texture as they are.
    if (SDL_GetRendererOutputSize(s.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (w != s.outputW || h != s.outputH) s.redraw = true;
    s.outputW = w;
    s.outputH = h;
    // Scaling only goes down: a render height at or above the output height takes the other
    // branch, which drops the frame. For a 1920x1080 output and 720 lines, the width is 1920 * 720
    // / 1080 = 1280, so the frame is 1280x720.
    if (s.renderHeight > 0 && s.renderHeight < h) {
        const int fh = s.renderHeight;
        const int fw = std::max(1, static_cast<int>(std::lround(double(w) * fh / h)));
        if (!s.frame || fw != s.frameW || fh != s.frameH) {
            DropFrameTexture();
            s.frame = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, fw, fh);
            if (s.frame) {
                SDL_SetTextureScaleMode(s.frame,
                                        s.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
                s.frameW = fw;
                s.frameH = fh;
            } else {
                Log::Warning(Str("Display: no ", fw, "x", fh, " frame texture (", SDL_GetError(),
                                 "); drawing at the window's size"));
                // Turns scaling off, so the failing creation is not tried and logged again every
                // frame. w and h still hold the output size, which then becomes the screen size.
                s.renderHeight = 0;
            }
        }
    } else if (s.frame) {
        DropFrameTexture();
    }
    if (s.frame) {
        w = s.frameW;
        h = s.frameH;
    }
    // Cameras and overlays lay themselves out in these pixels, so they must match the target
    // ScreenTarget() returns: the frame's size when there is one, else the output's.
    Screen::width = w;
    Screen::height = h;
}

// Where "the screen" is drawn: the scaled frame, or the window itself (null).
SDL_Texture* ScreenTarget() { return S().frame; }

// Override priority is needed because SDL lets an SDL_VIDEODRIVER environment variable win over a
// hint of normal priority. On failure the hint is taken back here, as Close resets hints only when
// videoInited is set.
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

// The order matters: textures go before the renderer that owns them, the renderer before its
// window or surface, and the surface before the pixels it points into. Also cleans up after a
// partly failed Init, so each SDL handle is checked first.
void Close() {
    State& s = S();
    picture_cache::ReleaseAll();
    Texture::ReleaseAll();
    DropFrameTexture();
    if (s.watcher) Input::RemoveEventWatcher(s.watcher);
    s.watcher = 0;
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.surface) SDL_FreeSurface(s.surface);
    // The surface was made over foreign memory, so SDL_FreeSurface leaves these pixels to be freed
    // here.
    std::free(s.pixels);
    s.renderer = nullptr;
    s.window = nullptr;
    s.surface = nullptr;
    s.pixels = nullptr;
    s.finish = nullptr;
    if (s.videoInited) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        s.videoInited = false;
    }
    s.open = false;
}

// The sort keys of one renderer, read once before sorting, so comparisons need no lookups of layer
// names or transforms. The renderer is not owned.
struct DrawItem {
    int layer;
    int order;
    float z;
    uint64_t serial;
    Renderer* r;
};

}  // namespace

// Opening an open display closes it first. Each mode only has to leave s.renderer set or null: a
// failed step breaks out of the switch, and the one check after it logs, cleans up and returns
// false.
bool Display::Init(const DisplayOptions& o) {
    if (IsOpen()) Shutdown();
    State& s = S();
    s.mode = Resolve(o.mode);
    s.linear = o.linearFiltering;
    drawEveryFrame = o.drawEveryFrame;
    // At least one pixel each way, so the allocation and the surface are never empty.
    const int w = std::max(o.width, 1), h = std::max(o.height, 1);
    switch (s.mode) {
        case DisplayMode::HeadlessSoftware:
            // Four bytes a pixel, matching the 32-bit ARGB format and the pitch of 4 * w below.
            s.pixels = std::calloc(static_cast<size_t>(w) * static_cast<size_t>(h), 4);
            if (s.pixels)
                s.surface = SDL_CreateRGBSurfaceWithFormatFrom(s.pixels, w, h, 32, 4 * w,
                                                               SDL_PIXELFORMAT_ARGB8888);
            if (s.surface) s.renderer = SDL_CreateSoftwareRenderer(s.surface);
            break;
        case DisplayMode::HeadlessGL:
            if (!InitVideo("offscreen")) break;
            // The GL driver is requested by name because glFinish is looked up from its context
            // below.
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
            s.window = SDL_CreateWindow(o.title.c_str(), 0, 0, w, h,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (s.window)
                s.renderer = SDL_CreateRenderer(
                    s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            // Null when the lookup fails; RenderFrame then presents without waiting.
            if (s.renderer) s.finish = std::bit_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
            break;
        case DisplayMode::Window:
        // Resolve has already replaced Auto, so this label just completes the switch.
        case DisplayMode::Auto:
            if (!InitVideo(nullptr)) break;
            s.window =
                SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                 h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (s.window) {
                Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
                if (o.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
                s.renderer = SDL_CreateRenderer(s.window, -1, flags);
                // Without an accelerated renderer the window still opens, with software drawing.
                // That is why s.software and s.vsync are read back from the renderer further down
                // instead of being taken from the mode and options.
                if (!s.renderer)
                    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
                // Uncovered, resized or moved to another screen: what was presented may
                // be gone, so a still screen is drawn again.
                s.watcher = Input::AddEventWatcher([](const SDL_Event& e) {
                    if (e.type == SDL_WINDOWEVENT &&
                        (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                         e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                         e.window.event == SDL_WINDOWEVENT_RESTORED ||
                         e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
                        Display::RequestRedraw();
                });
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
    // Decides how contexts draw: the software renderer snaps to pixels and may use shortcuts,
    // while the others batch quads.
    s.software = RendererName() == "software";
    {
        SDL_RendererInfo info;
        s.vsync = SDL_GetRendererInfo(s.renderer, &info) == 0 &&
                  (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    s.stillFrames = 0;
    s.skipped = 0;
    // lastSignature may still hold a value from an earlier display. Setting redraw and clearing
    // stillFrames keeps the first frame from being compared with it and skipped.
    s.redraw = true;
    s.outputW = s.outputH = 0;
    ++s.generation;
    // Needed before returning, so that Screen's size is right for code that runs ahead of the
    // first frame. It also applies a render height set while the display was closed.
    UpdateScreenSize();
    // Registered once and kept until Shutdown. The flag is tested inside the hook, so
    // drawEveryFrame can be switched while running.
    if (!s.hook)
        s.hook = World::Get().AddHook(FramePhase::Render, [] {
            if (drawEveryFrame) Display::RenderFrame(true);
        });
    Log::Debug(Str("Display: ", RendererName(), " ", Screen::width, "x", Screen::height));
    return true;
}

// The hook goes first, so the world no longer calls RenderFrame for a closed display.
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

// Init compares this with "software", the name SDL gives its own software renderer. Gives "none"
// without a renderer.
std::string Display::RendererName() {
    SDL_RendererInfo info;
    if (!S().renderer || SDL_GetRendererInfo(S().renderer, &info) != 0) return "none";
    return info.name;
}

// Returns false in the headless modes, even with the hidden GL window. The desktop variant keeps
// the monitor's video mode and resizes the window; the next UpdateScreenSize picks up the new
// output size.
bool Display::SetFullscreen(bool on) {
    State& s = S();
    if (!s.window || s.mode != DisplayMode::Window) return false;
    if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(Str("Display: cannot ", on ? "go fullscreen" : "leave fullscreen", ": ",
                         SDL_GetError()));
        return false;
    }
    s.redraw = true;
    Log::Debug(on ? "Display: fullscreen" : "Display: windowed");
    return true;
}

bool Display::IsFullscreen() {
    State& s = S();
    // SDL's desktop fullscreen flag contains this bit, so the test covers the mode SetFullscreen
    // uses.
    return s.window && (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Zero or less means no scaling. On an open display the screen size changes at once, not at the
// next frame; on a closed one the value waits for Init.
void Display::SetRenderHeight(int lines) {
    State& s = S();
    const int h = std::max(lines, 0);
    if (h == s.renderHeight) return;
    s.renderHeight = h;
    s.redraw = true;
    if (s.open) UpdateScreenSize();
}

int Display::RenderHeight() { return S().renderHeight; }

// Pixels of the renderer's output, whatever the render height. Falls back to the screen size until
// an output has been measured.
Vec2 Display::OutputSize() {
    const State& s = S();
    if (s.outputW > 0 && s.outputH > 0)
        return {static_cast<float>(s.outputW), static_cast<float>(s.outputH)};
    return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

bool Display::VSync() { return S().open && S().vsync; }
int Display::StillFrames() { return S().stillFrames; }
bool Display::IsStill() { return S().stillFrames >= kStillAfter; }
void Display::RequestRedraw() { S().redraw = true; }
long long Display::SkippedFrames() { return S().skipped; }

// In window coordinates, which can differ from pixels on high-density displays: an 800x600 window
// at double density has a 1600x1200 output.
Vec2 Display::WindowSize() {
    if (S().window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(S().window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

// Ids count up from 1 and are not reused, so a stale id cannot remove a newer overlay. The stable
// sort keeps overlays of equal order in the order they were added.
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

void Display::RenderCamera(Camera& cam) { RenderCamera(cam, nullptr, false); }

// Shared by direct calls and by DrawScreen. A dry run walks the same renderers in the same order
// but leaves the SDL target alone, so its signature can be compared with that of a real pass. A
// null signature means the caller wants no hash.
void Display::RenderCamera(Camera& cam, uint64_t* signature, bool dryRun) {
    State& s = S();
    if (!s.open) return;
    SDL_Texture* target = ScreenTarget();
    if (cam.targetTexture) {
        // A camera whose texture has no SDL handle is left out entirely; falling through would
        // draw its view onto the screen.
        target = cam.targetTexture->texture()->Handle();
        if (!target) return;
    }
    if (!dryRun) SDL_SetRenderTarget(s.renderer, target);
    RenderContext ctx;
    ctx.signature = signature;
    ctx.dryRun = dryRun;
    ctx.sdl = s.renderer;
    ctx.width = cam.pixelWidth();
    ctx.height = cam.pixelHeight();
    ctx.center = cam.transform().position().xy();
    // Pixels per world unit: a height of 720 with size 5 gives 720 / 10 = 72. A size of zero or
    // less falls back to 1, avoiding the division.
    ctx.scale = cam.orthographicSize > 0 ? ctx.height / (2 * cam.orthographicSize) : 1.f;
    ctx.cullingMask = cam.cullingMask;
    ctx.pixelSnap = s.software;
    // Not into a camera's texture: its transparent pixels would show a shortcut's rounding.
    ctx.software = s.software && Display::softwareShortcuts && !cam.targetTexture;
    ctx.batchQuads = !s.software;
    ctx.FoldValue(cam.targetTexture ? cam.targetTexture->texture()->contentSerial() : 0);
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        Color c = cam.backgroundColor;
        ctx.FoldValue(c);
        // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
        auto u = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.f + 0.5f); };
        if (!dryRun) {
            // The screen is cleared opaque; a texture keeps the background's alpha, so its empty
            // parts can stay see-through.
            SDL_SetRenderDrawColor(s.renderer, u(c.r), u(c.g), u(c.b),
                                   cam.targetTexture ? u(c.a) : 255);
            SDL_RenderClear(s.renderer);
        }
    }

    std::vector<DrawItem> items;
    items.reserve(Renderer::All().size());
    for (Renderer* r : Renderer::All()) {
        if (!r->DrawsInCameraPass() || !r->isActiveAndEnabled()) continue;
        const SceneObject& o = r->gameObject();
        // Layers outside 0 to 31 have no bit in the mask and are drawn by every camera; the range
        // test also keeps the shift valid.
        if (o.layer >= 0 && o.layer < 32 && !(ctx.cullingMask & (1u << o.layer))) continue;
        items.push_back({SortingLayers::OrderOf(r->sortingLayerName), r->sortingOrder,
                         r->transform().position().z, r->serial(), r});
    }
    // Layer, then order, then depth. std::sort is not stable, so the serial settles ties;
    // otherwise overlapping renderers with equal keys could swap places.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.serial < b.serial;
    });
    for (DrawItem& it : items) it.r->Draw(ctx);
    // Batched quads may still be waiting, so they must go out before the clip and target are reset
    // below.
    ctx.FlushQuads();
    if (!dryRun) {
        SDL_RenderSetClipRect(s.renderer, nullptr);
        // Hands the target back to the screen, so a camera that drew into a texture does not
        // redirect what follows.
        SDL_SetRenderTarget(s.renderer, ScreenTarget());
    }
}

namespace {

// Draws (or with dryRun only folds) every camera and overlay onto the screen target; the
// returned hash names what was drawn.
uint64_t DrawScreen(bool dryRun) {
    State& s = S();
    // One running hash is passed through all cameras and overlays, so it depends on the order of
    // drawing as well as on the content.
    uint64_t signature = kFnvBasis;
    const Color e = Display::emptyColor;
    RenderContext folder;
    folder.signature = &signature;
    // Folding the empty colour and the size makes a change in either count as a new picture even
    // when no camera or overlay draws.
    folder.FoldValue(e);
    folder.FoldValue(Screen::width);
    folder.FoldValue(Screen::height);
    if (!dryRun) {
        SDL_SetRenderTarget(s.renderer, ScreenTarget());
        SDL_SetRenderDrawColor(s.renderer, static_cast<Uint8>(Mathf::Clamp01(e.r) * 255),
                               static_cast<Uint8>(Mathf::Clamp01(e.g) * 255),
                               static_cast<Uint8>(Mathf::Clamp01(e.b) * 255), 255);
        SDL_RenderClear(s.renderer);
    }

    std::vector<Camera*> cams = Camera::allCameras();
    // Stable, so cameras of equal depth keep their creation order.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Cameras drawing into textures first, so the screen's cameras may show their pictures.
    for (Camera* c : cams)
        if (c->targetTexture) Display::RenderCamera(*c, &signature, dryRun);
    for (Camera* c : cams)
        if (!c->targetTexture) Display::RenderCamera(*c, &signature, dryRun);

    RenderContext screen = RenderContext::ForScreen(s.renderer, Screen::width, Screen::height);
    screen.pixelSnap = s.software;
    screen.software = s.software && Display::softwareShortcuts;
    screen.batchQuads = !s.software;
    screen.signature = &signature;
    screen.dryRun = dryRun;
    // Copy: an overlay may add or remove overlays.
    std::vector<Overlay> overlays = s.overlays;
    // Overlays run in dry runs too, and twice in a frame whose dry run finds a change, so a draw
    // callback should not advance its own state.
    for (Overlay& o : overlays) o.draw(screen);
    screen.FlushQuads();
    if (!dryRun) SDL_RenderSetClipRect(s.renderer, nullptr);
    return signature;
}

// The drawn screen onto the window: the scaled frame is stretched over it.
void CopyFrameToWindow() {
    State& s = S();
    // Without a frame texture the drawing already went to the output.
    if (!s.frame) return;
    // Leaves the output as the target, which the present and the pixel read-back after this call
    // both need.
    SDL_SetRenderTarget(s.renderer, nullptr);
    SDL_RenderCopy(s.renderer, s.frame, nullptr, nullptr);
}

}  // namespace

void Display::RenderFrame(bool present) {
    State& s = S();
    if (!s.open) return;
    UpdateScreenSize();
    const Uint64 now = SDL_GetTicks64();
    // The refresh time counts from the last real present, since skipped frames leave lastPresentMs
    // alone. A screen that never changes is thus still drawn about once a second.
    if (present && skipStillFrames && s.stillFrames >= kStillAfter && !s.redraw &&
        now - s.lastPresentMs < kStillRefreshMs) {
        // Still: fold the frame without drawing; draw only what changed.
        if (DrawScreen(true) == s.lastSignature) {
            ++s.stillFrames;
            ++s.skipped;
            return;
        }
    }
    // After a dry run that found a change, the frame is folded again while it is drawn, so the
    // stored signature belongs to what was really shown.
    const uint64_t signature = DrawScreen(false);
    picture_cache::EndFrame();
    // A frame that is not presented leaves the still count, signature and redraw request
    // untouched, so taking a screenshot does not disturb the skipping.
    if (!present) return;
    // A forced redraw that yields the same picture keeps the count growing; a different picture
    // starts it over, and kStillAfter equal frames are needed before skipping resumes.
    s.stillFrames = signature == s.lastSignature ? s.stillFrames + 1 : 0;
    s.lastSignature = signature;
    s.redraw = false;
    s.lastPresentMs = now;
    CopyFrameToWindow();
    SDL_RenderPresent(s.renderer);
    if (s.finish) s.finish();
}

Picture Display::ReadPixels() {
    State& s = S();
    if (!s.open) return {};
    // Drawn afresh because SDL does not keep the back buffer's content after a present. Passing
    // false also rules out the still-frame skip.
    RenderFrame(false);
    // What the window shows: the scaled frame stretched to the output.
    CopyFrameToWindow();
    // Sized after RenderFrame, which has just measured the output.
    Picture out(s.outputW > 0 ? s.outputW : Screen::width,
                s.outputH > 0 ? s.outputH : Screen::height);
    SDL_Surface* surf = out.surface();
    if (!surf || SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surf->pixels,
                                      surf->pitch) != 0) {
        Log::Warning(Str("Display: cannot read the screen: ", SDL_GetError()));
        return {};
    }
    return out;
}

// Returns false without a display, when the read-back gives an empty picture, or when saving
// fails.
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
