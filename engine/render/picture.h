#pragma once
// A picture in main memory: RGBA, 8 bits per channel, rows from the top. Screenshots,
// render-texture read-backs and rasterised text are Pictures; a Texture can be made from
// one to show it. Saves to PNG (IMG_SavePNG) and JPEG (IMG_SaveJPG).

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

/// One pixel, 8 bits per channel.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

class Picture {
  public:
    Picture() = default;
    /// A transparent picture of w x h pixels.
    Picture(int w, int h);
    /// Takes ownership of `surface`, converting it to RGBA32 when needed (null: empty).
    explicit Picture(SDL_Surface* surface);
    Picture(Picture&&) noexcept = default;
    Picture& operator=(Picture&&) noexcept = default;
    ~Picture();

    /// Loads a PNG (or any format SDL2_image reads); empty with a log line on failure.
    static Picture Load(const std::string& path);

    bool empty() const { return !surface_; }
    int width() const;
    int height() const;
    /// Transparent black outside the picture.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 c);
    /// Fills the whole picture.
    void Fill(Rgba8 c);
    /// Bytes of row y (width() * 4 bytes, RGBA order).
    const uint8_t* Row(int y) const;
    Picture Clone() const;
    /// A grey copy: luma (0.299 r + 0.587 g + 0.114 b) in all three channels, alpha kept.
    Picture Greyscale() const;

    /// PNG when the path ends in ".png", JPEG for ".jpg" / ".jpeg"; false with a log line
    /// when it cannot be written.
    bool Save(const std::string& path, int jpegQuality = 90) const;
    bool SavePng(const std::string& path) const;
    /// JPEG has no alpha: the picture is flattened onto black.
    bool SaveJpg(const std::string& path, int quality = 90) const;

    /// The RGBA32 surface (owned by this picture); null when empty.
    SDL_Surface* surface() const { return surface_.get(); }

  private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
};

}  // namespace engine
