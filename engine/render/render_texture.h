#pragma once
// An off-screen picture a camera can draw into (Camera::targetTexture), read back to main
// memory or saved as PNG / JPEG. Needs an open display to hold pixels.

#include <memory>
#include <string>

#include "engine/render/picture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

class RenderTexture {
  public:
    RenderTexture(int width, int height);
    static std::shared_ptr<RenderTexture> Create(int width, int height) {
        return std::make_shared<RenderTexture>(width, height);
    }

    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    /// The pixels drawn so far (empty without a display).
    Picture ReadPixels() const { return texture_->ReadPixels(); }
    /// PNG, or JPEG for ".jpg" / ".jpeg".
    bool Save(const std::string& path, int jpegQuality = 90) const {
        return ReadPixels().Save(path, jpegQuality);
    }
    /// A sprite showing the whole picture (e.g. a captured frame shown in a UI image).
    Sprite ToSprite(Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100) const {
        return Sprite::Create(texture_, {}, pivot, pixelsPerUnit);
    }

  private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
