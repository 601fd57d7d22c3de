/*
 * Holds an image as one SDL surface, with loading, pixel access, greyscale conversion and saving.
 * The constructors bring the surface to RGBA32, four bytes per pixel in the order r, g, b, a, and
 * the pixel code relies on that layout. A failed load or allocation leaves an empty picture with
 * no surface and size 0 by 0, so loops over its size do nothing and callers test for emptiness
 * instead of catching errors.
 */
#include "engine/render/picture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/internal/png_rgba8.h"
#include "engine/storage/whole_file.h"

namespace engine {

namespace {
bool EndsWith(std::string s, const char* suffix) {
    // Only the path is lowercased, so the suffix must be passed in lower case. The unsigned char
    // parameter matters: tolower is undefined for negative values, which bytes of non-ASCII paths
    // could give.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}
}  // namespace

void Picture::SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

Picture::Picture(int w, int h) {
    if (w <= 0 || h <= 0) return;
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface_) SDL_FillRect(surface_.get(), nullptr, 0);
}

// Takes ownership of the surface: it is either kept as it is or converted and freed, so the caller
// must not use or free it afterwards. If the conversion fails, the picture is empty.
Picture::Picture(SDL_Surface* surface) {
    if (!surface) return;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        surface_.reset(surface);
        return;
    }
    surface_.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(surface);
}

Picture::~Picture() = default;

Picture Picture::Load(const std::string& path) {
    // The atlases' kind of PNG by the fast reader; everything else, and whatever it
    // declines, by SDL_image.
    if (png::Available() && EndsWith(path, ".png")) {
        std::string bytes;
        if (WholeFile::Read(path, bytes)) {
            Picture p =
                png::DecodeRgba8(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            // An empty result is not an error yet; the file gets a second try through SDL_image,
            // and only a failure there is logged.
            if (!p.empty()) return p;
        }
    }
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Warning(Str("Picture: cannot read '", path, "': ", IMG_GetError()));
        return {};
    }
    return Picture(s);
}

int Picture::width() const { return surface_ ? surface_->w : 0; }
int Picture::height() const { return surface_ ? surface_->h : 0; }

const uint8_t* Picture::Row(int y) const {
    // Steps by pitch, since SDL may pad rows beyond width times 4. There is no check here: the
    // picture must not be empty and y must be in range.
    return static_cast<const uint8_t*>(surface_->pixels) +
           static_cast<ptrdiff_t>(y) * surface_->pitch;
}

Rgba8 Picture::GetPixel(int x, int y) const {
    // Outside the picture, or with no surface, reading gives a default Rgba8 and SetPixel does
    // nothing.
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return {};
    const uint8_t* p = Row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Picture::SetPixel(int x, int y, Rgba8 c) {
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return;
    uint8_t* p = const_cast<uint8_t*>(Row(y)) + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Picture::Fill(Rgba8 c) {
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) SetPixel(x, y, c);
}

Picture Picture::Clone() const {
    if (!surface_) return {};
    // The copy has the same format, so the constructor adopts it without converting.
    return Picture(SDL_DuplicateSurface(surface_.get()));
}

Picture Picture::Greyscale() const {
    Picture out = Clone();
    for (int y = 0; y < out.height(); ++y) {
        uint8_t* p = const_cast<uint8_t*>(out.Row(y));
        for (int x = 0; x < out.width(); ++x, p += 4) {
            // Integer luma weights that add up to 1000, with 500 added to round to nearest: pure
            // red gives (76245 + 500) / 1000 = 76. Alpha is left as it was.
            int l = (299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000;
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::min(l, 255));
        }
    }
    return out;
}

bool Picture::Save(const std::string& path, int jpegQuality) const {
    // Any other extension, or none, is written as PNG, and the quality is then ignored.
    if (EndsWith(path, ".jpg") || EndsWith(path, ".jpeg")) return SaveJpg(path, jpegQuality);
    return SavePng(path);
}

bool Picture::SavePng(const std::string& path) const {
    if (!surface_) {
        Log::Warning(Str("Picture: nothing to save to '", path, "'"));
        return false;
    }
    if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
        Log::Warning(Str("Picture: cannot write '", path, "': ", IMG_GetError()));
        return false;
    }
    return true;
}

bool Picture::SaveJpg(const std::string& path, int quality) const {
    if (!surface_) {
        Log::Warning(Str("Picture: nothing to save to '", path, "'"));
        return false;
    }
    // Flatten onto black: JPEG has no alpha and SDL_image would drop it unblended.
    SDL_Surface* rgb =
        SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 24, SDL_PIXELFORMAT_RGB24);
    if (!rgb) return false;
    SDL_FillRect(rgb, nullptr, 0);
    SDL_BlendMode mode;
    // The blit blends by the source surface's own mode, so that mode is switched for the copy and
    // put back afterwards, although the method is const. Over black, each colour ends up scaled by
    // its alpha.
    SDL_GetSurfaceBlendMode(surface_.get(), &mode);
    SDL_SetSurfaceBlendMode(surface_.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(surface_.get(), nullptr, rgb, nullptr);
    SDL_SetSurfaceBlendMode(surface_.get(), mode);
    int rc = IMG_SaveJPG(rgb, path.c_str(), std::clamp(quality, 1, 100));
    // Freed before the result is checked, so both outcomes release the temporary surface.
    SDL_FreeSurface(rgb);
    if (rc != 0) {
        Log::Warning(Str("Picture: cannot write '", path, "': ", IMG_GetError()));
        return false;
    }
    return true;
}

}  // namespace engine
