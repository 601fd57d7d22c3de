#pragma once
// Turns a string into a picture with SDL_ttf (HarfBuzz shaping), fonts found through
// fontconfig.
//
// The text is cut into runs by script: Devanagari runs use "Noto Sans Devanagari" with the
// HarfBuzz script "Deva" (conjuncts and vowel signs are shaped), other runs the chosen
// family ("DejaVu Sans" by default) with "Latn"; spaces, digits and punctuation join the
// run they stand in. Lines break at '\n' and, with a wrap width, between words.
//
// The picture is a white mask (alpha = coverage): the caller tints it. `shape = false`
// places glyphs one by one at their advances, as text looks without shaping (tests compare
// the two).

#include <string>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace engine {

struct TextStyle {
    std::string family;  ///< empty: "DejaVu Sans"
    int pixelSize = 32;
    bool bold = false;
    int wrapWidth = 0;  ///< pixels; 0: no wrapping
    int align = 0;      ///< lines: 0 left, 1 centre, 2 right
    int outline = 0;    ///< pixels: the picture of the glyphs' outline, grown by this
    bool shape = true;
    bool operator==(const TextStyle&) const = default;
};

class TextRaster {
  public:
    static constexpr const char* kLatinFamily = "DejaVu Sans";
    static constexpr const char* kDevanagariFamily = "Noto Sans Devanagari";

    /// The text as a white mask; empty for empty text or when no font can be opened.
    static Picture Render(const std::string& utf8, const TextStyle& style);
    /// Width and height in pixels of the picture Render would make.
    static Vec2 Measure(const std::string& utf8, const TextStyle& style);
    /// The font file fontconfig picks for a family (empty when none).
    static std::string FontFile(const std::string& family, bool bold);
    /// Starts fontconfig's set-up (it reads its configuration files: a few milliseconds) on
    /// a helper thread, so that the first FontFile, a while later, finds it done.
    static void WarmUp();
    /// True when the text holds a Devanagari letter.
    static bool HasDevanagari(const std::string& utf8);
    /// Closes every open font (they reopen on demand).
    static void CloseFonts();
};

}  // namespace engine
