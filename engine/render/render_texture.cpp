/*
 * Creates the target texture that the accessors, read-back and sprites share.
 */
#include "engine/render/render_texture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : texture_(Texture::CreateTarget(width, height, "render texture")) {}

}  // namespace engine
