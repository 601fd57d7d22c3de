#pragma once
// The display: a window with SDL's accelerated renderer, or headless an offscreen target,
// and the frame's drawing (the World's Render hook).
//
// A scene on screen and in a PNG in a few lines:
//
//   Display::Init({.mode = DisplayMode::Auto, .width = 1280, .height = 720});
//   SceneObject* camObj = SceneObject::Create("Main Camera");
//   camObj->tag = "MainCamera";
//   camObj->transform().SetPosition({0, 0, -15});
//   Camera* cam = camObj->AddComponent<Camera>();
//   cam->orthographicSize = 6;                       // half the view height, world units
//   cam->backgroundColor = Color::Hex(0x8fd3ff);
//   SceneObject* car = SceneObject::Create("Car");
//   car->AddComponent<SpriteRenderer>()->sprite = Sprites::Get("car0_body");
//   // UI (engine/ui): UiFactory::CreateCanvas("HUD"), UiFactory::CreateText(...), ...
//   World::Get().RunFrame(1.0 / 60);                 // draws through the Render hook
//   Display::SaveScreenshot("shot.png");             // .png or .jpg
//   Display::Shutdown();
//
// Modes:
//   Window            SDL window (resizable) with the accelerated renderer.
//   HeadlessGL        SDL's "offscreen" video driver with the OpenGL renderer (Mesa);
//                     Init returns false when no GL context can be made.
//   HeadlessSoftware  SDL's software renderer drawing into a surface in memory: needs no
//                     video driver at all (as SDL_VIDEODRIVER=dummy would) and gives the
//                     same bytes on every machine, for screenshot tests.
//   Auto              Window unless Application::headless; headless it is HeadlessGL when
//                     SDL_VIDEODRIVER=offscreen, else HeadlessSoftware.
//
// The screen size (Screen::width/height) is the renderer's output in pixels; cameras take
// their aspect from it and canvases scale from it. Each frame: every active camera without
// a target texture, by depth, clears and draws its renderers; cameras with a target draw
// into it; then the overlays (screen-space UI) draw over everything; then it presents.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/picture.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Camera;
class RenderContext;

enum class DisplayMode { Auto, Window, HeadlessGL, HeadlessSoftware };

struct DisplayOptions {
    DisplayMode mode = DisplayMode::Auto;
    int width = 1280;  ///< pixels (window size, or the offscreen target's size)
    int height = 720;
    std::string title = "Hillvex";
    bool vsync = false;
    /// Smooth scaling of textures. Off, the software renderer draws about a third faster
    /// (nearest pixel), at the cost of jagged scaled pictures.
    bool linearFiltering = true;
    /// Draw in every frame's Render hook. Off, nothing is drawn until a screenshot or a
    /// read-back asks (a headless run that only wants its last frame).
    bool drawEveryFrame = true;
};

class Display {
  public:
    /// Opens the display (an open one is closed first) and registers the Render hook.
    /// False, with a log line, when it cannot be opened.
    static bool Init(const DisplayOptions& options = {});
    /// Closes the window or target, drops GPU textures and removes the hook.
    static void Shutdown();
    static bool IsOpen();
    /// The mode actually opened (never Auto).
    static DisplayMode Mode();
    /// SDL's name of the renderer ("software", "opengl", ...).
    static std::string RendererName();

    /// False: the frame loop's Render hook draws nothing (headless runs that only need the
    /// picture of their last frame; SaveScreenshot draws the frame it saves).
    static inline bool drawEveryFrame = true;
    /// The software renderer's shortcuts for the screen's passes: scaled pictures and baked
    /// mesh tiles kept between frames, opaque flat shapes filled without blending. They draw
    /// the same pixels as plain SDL calls do (tests turn them off to compare).
    static inline bool softwareShortcuts = true;

    /// Draws every camera and overlay now; presents when asked. The Render hook calls it
    /// once a frame with present = true.
    static void RenderFrame(bool present = true);
    /// The pixels of the screen as RenderFrame(false) draws them now.
    static Picture ReadPixels();
    /// Draws the current frame and writes it: PNG, or JPEG for ".jpg" / ".jpeg".
    static bool SaveScreenshot(const std::string& path, int jpegQuality = 90);

    /// Adds a drawing pass over every camera (screen-space UI); lower orders draw first.
    /// Returns an id for RemoveOverlay.
    static int AddOverlay(int order, std::function<void(RenderContext&)> draw);
    static void RemoveOverlay(int id);

    /// Whether textures scale smoothly (DisplayOptions::linearFiltering).
    static bool LinearFiltering();

    /// Colour of the screen where no camera draws.
    static inline Color emptyColor = Color::black();

    /// Size of the window in window coordinates (pointer events use them); the screen
    /// size when there is no window.
    static Vec2 WindowSize();

    // --- the desktop window ---
    /// Fills the desktop (SDL's borderless "fullscreen desktop", so no mode change and
    /// the desktop's own size) or goes back to the window. False when there is no window
    /// or SDL refuses.
    static bool SetFullscreen(bool on);
    static bool IsFullscreen();
    /// Lines drawn per frame: the frame is drawn at this height (the window's aspect) into
    /// a texture that is scaled to the window, so a large window costs what this many lines
    /// cost. 0, or a value at or above the window's own height, draws at the window's size
    /// (never more: a picture scaled down costs more and shows no more on that screen).
    static void SetRenderHeight(int lines);
    static int RenderHeight();
    /// The window's drawable size in pixels (the screen size when there is no window).
    static Vec2 OutputSize();
    /// Whether presenting waits for the display's vertical blank (asked for with
    /// DisplayOptions::vsync and granted by the renderer).
    static bool VSync();

    // --- still frames ---
    /// On, the Render hook notices a screen that stopped changing: once the last
    /// kStillAfter frames drew the same picture, a frame is first folded without drawing
    /// and drawn and presented only when it differs (or a redraw is due). Off by default:
    /// tests and benchmarks draw every frame they ask for.
    static inline bool skipStillFrames = false;
    static constexpr int kStillAfter = 20;
    /// Frames in a row that drew the same picture as the one before (0 after a change).
    static int StillFrames();
    /// StillFrames() >= kStillAfter: nothing on screen moves.
    static bool IsStill();
    /// The next frame is drawn and presented even if still (the window was uncovered,
    /// resized or its settings changed).
    static void RequestRedraw();
    /// Frames the Render hook left undrawn because they were still, since Init.
    static long long SkippedFrames();

    // --- engine-internal ---
    static SDL_Renderer* SdlRenderer();
    static SDL_Window* SdlWindow();
    /// Bumped on every Init: textures made for an older renderer upload again.
    static uint64_t Generation();
    /// Draws one camera into its target texture, or the screen when it has none.
    static void RenderCamera(Camera& camera);
    /// As RenderCamera, folding what it draws into `signature`; `dryRun` draws nothing.
    static void RenderCamera(Camera& camera, uint64_t* signature, bool dryRun);
};

}  // namespace engine
