/*
 * Lays text out and draws it into one picture, using fonts cached for the whole process. Measure
 * and Render both go through Layout, which splits the text into lines, cuts each line into runs by
 * script and asks Open for the font of each run. Open gets the path from FontFile and keeps one
 * handle per combination of file, size, outline and script. Positions come from the fonts without
 * outline, so a fill and its outline, rendered separately, line up.
 */
#include "engine/ui/text_raster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

// The open map owns the handles; files also remembers families for which nothing was found, as an
// empty path, so a look-up and its messages happen once per family and weight.
struct Fonts {
    std::map<std::string, FontPtr> open;       // file|px|outline|script
    std::map<std::string, std::string> files;  // family|bold -> file
    std::set<std::string> warned;
};
Fonts& F() {
    static Fonts f;
    return f;
}

/// fontconfig's set-up begun by WarmUp; FontFile waits for it before its own look-up.
std::future<void>& FontconfigSetUp() {
    static std::future<void> setUp;
    return setUp;
}

// Returns a borrowed pointer, valid until CloseFonts, or null when SDL_ttf does not start or the
// font cannot be found or opened.
TTF_Font* Open(const std::string& family, bool bold, int px, int outline, bool deva) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(Str("Text: SDL_ttf does not start: ", TTF_GetError()));
        return nullptr;
    }
    std::string file = TextRaster::FontFile(family, bold);
    if (file.empty()) return nullptr;
    // Outline and script are set on the handle itself, so they belong in the key: sharing one
    // handle would change the font under its other users.
    std::string key = Str(file, '|', px, '|', outline, '|', deva);
    Fonts& f = F();
    if (auto it = f.open.find(key); it != f.open.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFont(file.c_str(), std::max(px, 1));
    if (!font) {
        // Failed fonts are not cached and each call tries again; the set keeps the log to one
        // message per file.
        if (f.warned.insert(file).second)
            Log::Error(Str("Text: cannot open ", file, ": ", TTF_GetError()));
        return nullptr;
    }
    TTF_SetFontKerning(font, 1);
    TTF_SetFontOutline(font, outline);
    // HarfBuzz shapes by script: Devanagari needs its own shaper to form conjuncts and
    // to put the short i sign before its consonant.
    TTF_SetFontScriptName(font, deva ? "Deva" : "Latn");
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    f.open.emplace(key, FontPtr(font));
    return font;
}

// The blocks Devanagari, Vedic Extensions and Devanagari Extended.
bool IsDevanagari(uint32_t cp) {
    return (cp >= 0x0900 && cp <= 0x097F) || (cp >= 0x1CD0 && cp <= 0x1CFF) ||
           (cp >= 0xA8E0 && cp <= 0xA8FF);
}
/// Spaces, digits, punctuation, joiners: they belong to the run they stand in.
bool IsNeutral(uint32_t cp) {
    // Setting bit 0x20 folds ASCII capitals onto small letters ('A' 0x41 becomes 'a' 0x61), so one
    // range test covers both cases.
    if (cp < 0x80) return !((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z');
    return cp == 0xA0 || (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0x20A0 && cp <= 0x20CF) ||
           cp == 0x25CC;
}

/// Decodes one UTF-8 sequence at s[i]; advances i. Bad bytes read as U+FFFD.
uint32_t Next(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xE0 >> 4 is 14, so three bytes. A
    // continuation byte in lead position matches nothing and gives 0.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A bad lead byte or a sequence cut off by the end still advances by one byte, so the callers'
    // loops end.
    if (n == 0 || i + n > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte, 0x0F for three bytes. E0 A4 95 goes 0,
    // 0x24, 0x915, which is U+0915.
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return cp;
}

struct Run {
    std::string text;
    bool deva;
};

// Cuts a line into runs that, joined again, give back the same bytes. "12 ab " followed by
// Devanagari letters becomes "12 ab " and then the Devanagari run: leading neutrals wait for the
// first letter, later ones stay with the run before them.
std::vector<Run> Runs(const std::string& s) {
    std::vector<Run> runs;
    std::string pendingNeutral;  // neutral text before the first letter
    for (size_t i = 0; i < s.size();) {
        size_t start = i;
        uint32_t cp = Next(s, i);
        std::string bytes = s.substr(start, i - start);
        if (IsNeutral(cp)) {
            if (runs.empty())
                pendingNeutral += bytes;
            else
                runs.back().text += bytes;
            continue;
        }
        bool deva = IsDevanagari(cp);
        if (runs.empty() || runs.back().deva != deva) runs.push_back({pendingNeutral, deva});
        pendingNeutral.clear();
        runs.back().text += bytes;
    }
    // Text with no letters at all, such as "42", becomes one run in the chosen family.
    if (runs.empty() && !pendingNeutral.empty()) runs.push_back({pendingNeutral, false});
    return runs;
}

// Holds the style by reference, so the style must outlive it; Measure and Render keep it only for
// the length of their call.
struct Layout {
    const TextStyle& style;
    std::string latinFamily;

    TTF_Font* FontFor(bool deva, int outline) const {
        return Open(deva ? TextRaster::kDevanagariFamily : latinFamily, style.bold, style.pixelSize,
                    outline, deva);
    }
    int RunWidth(const Run& r) const {
        // Measured without outline: this is the distance the pen moves, and callers add the
        // outline margin once for the whole picture.
        TTF_Font* f = FontFor(r.deva, 0);
        if (!f || r.text.empty()) return 0;
        if (style.shape) {
            int w = 0, h = 0;
            TTF_SizeUTF8(f, r.text.c_str(), &w, &h);
            return w;
        }
        int w = 0;
        for (size_t i = 0; i < r.text.size();) {
            uint32_t cp = Next(r.text, i);
            int minx, maxx, miny, maxy, adv = 0;
            if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) w += adv;
        }
        return w;
    }
    int Width(const std::string& line) const {
        int w = 0;
        for (const Run& r : Runs(line)) w += RunWidth(r);
        return w;
    }
    // Gives at least one line, even for empty text, and a final newline adds an empty one.
    // Wrapping is greedy: words join the line while it fits, and a word wider than wrapWidth stays
    // whole on a line of its own.
    std::vector<std::string> Lines(const std::string& text) const {
        std::vector<std::string> lines;
        size_t start = 0;
        for (;;) {
            size_t nl = text.find('\n', start);
            std::string para =
                text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (style.wrapWidth <= 0) {
                lines.push_back(para);
            } else {
                std::string line;
                size_t p = 0;
                // The end position is included so that a trailing space yields one last empty
                // word, which keeps that space on the line.
                while (p <= para.size()) {
                    size_t sp = para.find(' ', p);
                    std::string word =
                        para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
                    // The whole candidate is measured rather than summing word widths, since
                    // shaping and kerning depend on neighbouring glyphs.
                    std::string candidate = line.empty() ? word : line + " " + word;
                    if (!line.empty() && Width(candidate) > style.wrapWidth) {
                        lines.push_back(line);
                        line = word;
                    } else {
                        line = candidate;
                    }
                    if (sp == std::string::npos) break;
                    p = sp + 1;
                }
                lines.push_back(line);
            }
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        return lines;
    }
    // Line metrics over the fonts the text uses.
    void Metrics(bool anyDeva, int& skip, int& ascent) const {
        // Takes the largest skip and ascent of the fonts, so lines of mixed script share one
        // baseline and spacing. Both stay 0 when no font opens, which Render uses as its sign to
        // give up.
        skip = ascent = 0;
        for (bool deva : {false, true}) {
            if (deva && !anyDeva) continue;
            if (TTF_Font* f = FontFor(deva, 0)) {
                skip = std::max(skip, TTF_FontLineSkip(f));
                ascent = std::max(ascent, TTF_FontAscent(f));
            }
        }
    }
};

// Takes ownership of src and frees it. A null src, which SDL_ttf returns on failure, draws
// nothing.
void Blit(SDL_Surface* src, Picture& dst, int x, int y) {
    if (!src) return;
    // Blending keeps the transparent parts of one run or glyph from erasing a neighbour it
    // overlaps.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_Rect at{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst.surface(), &at);
    SDL_FreeSurface(src);
}

}  // namespace

std::string TextRaster::FontFile(const std::string& family, bool bold) {
    Fonts& f = F();
    std::string key = family + (bold ? "|bold" : "|regular");
    if (auto it = f.files.find(key); it != f.files.end()) return it->second;
    std::string file;
#ifdef __EMSCRIPTEN__
    // The browser has no fontconfig: the page's file system holds the files of the two
    // families the game draws with (tools/web/build.sh packs them into /fonts).
    const bool deva = family == kDevanagariFamily;
    if (!deva && family != kLatinFamily)
        Log::Warning(Str("Text: no font '", family, "'; using '", kLatinFamily, "'"));
    file = deva ? (bold ? "/fonts/NotoSansDevanagari-Bold.ttf"
                        : "/fonts/NotoSansDevanagari-Regular.ttf")
                : (bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
#else
    // get() waits for the helper thread and leaves the future invalid, so later look-ups skip
    // this.
    if (std::future<void>& setUp = FontconfigSetUp(); setUp.valid()) setUp.get();
    if (FcInit()) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
        // Both substitutions must come before the match: they apply the configured aliases and
        // fill in the properties the pattern leaves open.
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result;
        if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
            FcChar8* path = nullptr;
            FcChar8* got = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
                file = reinterpret_cast<const char*>(path);
            // fontconfig answers with the closest font rather than failing, so a missing family
            // shows only as a different name.
            if (FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
                family != reinterpret_cast<const char*>(got))
                Log::Warning(Str("Text: no font '", family, "'; using '",
                                 reinterpret_cast<const char*>(got), "'"));
            // path and got point into match; file already holds a copy of the path by now.
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
#endif
    if (file.empty()) Log::Error(Str("Text: fontconfig finds no font for '", family, "'"));
    f.files[key] = file;
    return file;
}

void TextRaster::WarmUp() {
#ifndef __EMSCRIPTEN__
    std::future<void>& setUp = FontconfigSetUp();
    // Starts at most once: a valid future means set-up is pending, and a filled files map means a
    // look-up has already been through it.
    if (!setUp.valid() && F().files.empty())
        setUp = std::async(std::launch::async, [] { FcInit(); });
#endif
}

bool TextRaster::HasDevanagari(const std::string& s) {
    for (size_t i = 0; i < s.size();)
        if (IsDevanagari(Next(s, i))) return true;
    return false;
}

// Destroys the handles, so pointers obtained from Open must not be kept across this call. The
// paths found stay cached.
void TextRaster::CloseFonts() { F().open.clear(); }

Vec2 TextRaster::Measure(const std::string& text, const TextStyle& style) {
    Layout lay{style, style.family.empty() ? std::string(kLatinFamily) : style.family};
    std::vector<std::string> lines = lay.Lines(text);
    int skip, ascent;
    lay.Metrics(HasDevanagari(text), skip, ascent);
    int w = 0;
    for (const auto& l : lines) w = std::max(w, lay.Width(l));
    // The outline margin counts on both sides: two lines with a skip of 38 and an outline of 2 are
    // 80 pixels high.
    return {static_cast<float>(w + 2 * style.outline),
            static_cast<float>(static_cast<int>(lines.size()) * skip + 2 * style.outline)};
}

Picture TextRaster::Render(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    Layout lay{style, style.family.empty() ? std::string(kLatinFamily) : style.family};
    std::vector<std::string> lines = lay.Lines(text);
    int skip, ascent;
    lay.Metrics(HasDevanagari(text), skip, ascent);
    if (skip <= 0) return {};
    std::vector<int> widths;
    int maxW = 0;
    for (const auto& l : lines) {
        widths.push_back(lay.Width(l));
        maxW = std::max(maxW, widths.back());
    }
    const int o = style.outline;
    Picture out(maxW + 2 * o, static_cast<int>(lines.size()) * skip + 2 * o);
    if (out.empty()) return out;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < lines.size(); ++li) {
        // Lines align within the widest one: with maxW 100, a line of 60 starts at 20 when centred
        // and at 40 when right aligned.
        int x = style.align == 1   ? (maxW - widths[li]) / 2
                : style.align == 2 ? maxW - widths[li]
                                   : 0;
        const int top = static_cast<int>(li) * skip;
        for (const Run& r : Runs(lines[li])) {
            TTF_Font* f = lay.FontFor(r.deva, o);
            if (!f || r.text.empty()) continue;
            // Lowers a run whose font has the smaller ascent onto the common baseline: with
            // ascents of 34 and 30, the second starts 4 pixels down.
            const int y = top + ascent - TTF_FontAscent(lay.FontFor(r.deva, 0));
            if (style.shape) {
                Blit(TTF_RenderUTF8_Blended(f, r.text.c_str(), white), out, x, y);
                // Advances by the width without outline, the same as in the fill picture;
                // otherwise the two would drift apart with every run.
                x += lay.RunWidth(r);
                continue;
            }
            TTF_Font* plain = lay.FontFor(r.deva, 0);
            for (size_t i = 0; i < r.text.size();) {
                uint32_t cp = Next(r.text, i);
                int minx, maxx, miny, maxy, adv = 0;
                // A glyph without metrics is skipped and takes no room, which matches RunWidth.
                if (TTF_GlyphMetrics32(plain, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) continue;
                Blit(TTF_RenderGlyph32_Blended(f, cp, white), out, x, y);
                x += adv;
            }
        }
    }
    // A white mask: blending onto transparent black darkened the colour at the edges.
    for (int y = 0; y < out.height(); ++y) {
        // Only the three colour bytes of each pixel are overwritten; the fourth, alpha, keeps the
        // coverage.
        uint8_t* p = const_cast<uint8_t*>(out.Row(y));
        for (int x = 0; x < out.width(); ++x, p += 4) p[0] = p[1] = p[2] = 255;
    }
    return out;
}

}  // namespace engine
