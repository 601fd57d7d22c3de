#pragma once
// A UI text: a string drawn in its object's rectangle.
//
// `fontSize` is in UI units (reference pixels); the text is rasterised at the pixel size it
// has on screen (font size x the canvas scale), so it stays sharp, and only again when the
// string, the style or that pixel size changes: an unchanged text costs one comparison per
// frame. Devanagari is shaped with its own font and script (see TextRaster). Lines wrap at
// the rectangle's width when `wrap` is on; the block is placed in the rectangle by
// `alignment` and may overflow it. An outline draws the glyphs' outline in `outlineColor`
// behind the text.

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_raster.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold };

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    /// Font family for non-Devanagari runs; empty: "DejaVu Sans".
    std::string font;
    float fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool outline = false;
    Color outlineColor = Color::black();
    float outlineWidth = 2;  ///< UI units

    /// Size of the text block in UI units at the current scale (unwrapped width when
    /// `wrap` is off). Measured again only when the string, the style or the scale changed
    /// (name tags ask for theirs every frame).
    Vec2 PreferredSize();
    /// Times the text was rasterised (a cache that works keeps this still).
    int rasterCount() const { return rasterCount_; }

    void DrawGraphic(RenderContext& ctx, float alpha) override;

  private:
    struct Key {
        std::string text;
        TextStyle style;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(float pixelsPerUnit) const;
    float PixelsPerUnit(const RenderContext* ctx) const;

    std::string text_;
    Key cached_;
    bool haveCache_ = false;
    Key measuredKey_;
    Vec2 measuredPx_;
    bool haveMeasure_ = false;
    std::shared_ptr<Texture> texture_, outlineTexture_;
    int rasterCount_ = 0;
};

}  // namespace engine
