#pragma once
// A fast reader for the one kind of PNG the baked atlases are: 8 bits per channel, RGBA,
// not interlaced. Inflating the whole image at once (libdeflate) and undoing the row
// filters a pixel at a time takes about half the time of libpng's row-by-row reading, and
// decoding atlas pages is most of a scene's load. Every other kind of PNG, and any file
// this reader finds anything wrong with, is left to SDL_image as before (which then says
// what is wrong with it), so the pixels and the failures stay SDL_image's.

#include <cstddef>
#include <cstdint>

#include "engine/render/picture.h"

namespace engine::png {

/// True when the build has libdeflate (else DecodeRgba8 always declines).
bool Available();

/// The picture in `size` bytes of a PNG file; empty when the file is not an 8-bit RGBA,
/// non-interlaced PNG or is damaged in any way (signature, a chunk's length or CRC, the
/// zlib stream or its checksum, a row's filter type, the amount of pixel data).
Picture DecodeRgba8(const uint8_t* data, size_t size);

}  // namespace engine::png
