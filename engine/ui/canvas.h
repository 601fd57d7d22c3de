#pragma once
// A canvas: the root of a UI tree. Everything below it that has a RectTransform is laid
// out against it, and its images and texts draw in hierarchy order (parents first, then
// children, siblings in order).
//
// Screen-space overlay canvases draw over every camera, in increasing `sortingOrder`.
// Their root is scaled from `referenceResolution`: the scale blends the width ratio and
// the height ratio by `matchWidthOrHeight` (0 width, 1 height) in log space, so a layout
// made for 1920 x 1080 fits any screen; one UI unit is then one reference pixel and the
// canvas rectangle is the screen's size divided by the scale.
// World-space canvases (name tags, road signs) sit in the world like sprites: their
// transform places and scales them, and they sort with the sprites by sorting layer and
// order. Pointers reach overlay canvases only.
//
// A canvas below another canvas is part of that one's tree (it does not scale). Disabling
// the canvas component stops its drawing and its pointers.

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class Graphic;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

/// How an overlay root scales from its reference resolution.
enum class CanvasScaleMode {
    MatchWidthOrHeight,  ///< blend the width and height ratios by `matchWidthOrHeight`
    /// The smaller ratio: the whole reference rectangle always fits on the screen, and a
    /// screen of another shape only adds room (a desktop window of any size).
    Expand,
};

class Canvas : public Renderer {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;

    Canvas();
    ~Canvas() override;

    /// UI units to screen pixels for an overlay root (1 for world-space canvases).
    float scaleFactor() const;
    /// Not below another canvas.
    bool isRootCanvas() const;

    /// Scales an overlay root to the screen and lays out the tree (the event system and
    /// the drawing do it every frame; call it after building UI to read positions at once).
    /// The tree's walk is skipped while no layout input changed since this canvas's last
    /// one (see RectTransform::LayoutStamp): it would move nothing.
    void UpdateLayout();
    /// Draws the tree into the pass.
    void DrawTree(RenderContext& ctx);
    /// Raycast targets of the tree in drawing order.
    std::vector<Graphic*> RaycastTargets() const;

    void Draw(RenderContext& ctx) override;
    bool DrawsInCameraPass() const override;
    void OnCreated() override;

    /// Active, enabled overlay roots, in drawing order (the topmost last).
    static std::vector<Canvas*> RootOverlays();
    /// Lays out every active root canvas.
    static void UpdateAllLayouts();

  private:
    /// The layout inputs' stamps when this tree was last laid out.
    struct Stamps {
        unsigned long long layout = ~0ull, hierarchy = ~0ull, activation = ~0ull;
        bool operator==(const Stamps&) const = default;
    };
    static Stamps Now();
    Stamps laidOut_;
    /// isRootCanvas() as last worked out, valid while the hierarchy and the set of canvases
    /// are as they were then.
    mutable bool root_ = false;
    mutable unsigned long long rootAt_ = ~0ull, rootCanvasesAt_ = ~0ull;
};

}  // namespace engine
