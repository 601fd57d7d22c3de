#pragma once
// Sprites by name from the baked texture atlases in assets/art/atlases/.
//
// Every atlas is <atlas>.json next to its page PNGs (<atlas>.png, <atlas>_1.png, ...):
//   { "atlas": "cars", "pages": [{"file": "cars.png", "size": [2048, 2048]}, ...],
//     "sprites": { "car0_body": { "page": 0, "rect": [x, y, w, h], "pivot": [px, py],
//                                 "ppu": 128, "slice": [left, top, right, bottom], ... } } }
// rect is in page pixels from the top-left; pivot is normalised from the bottom-left, y up;
// "slice" (optional) gives the 9-slice insets in pixels. Other fields (surface_px,
// wheel_px, ...) are the art's notes for content code, read with Info().
//
// All atlas indexes in the folder are read on the first look-up; page textures load when
// a sprite of theirs is first asked for. A name no atlas holds logs one line
// ("Sprites: no sprite named ...") and gives a magenta placeholder box, so a missing
// picture is plain to see on screen.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

class Sprites {
  public:
    /// The sprite named `name`, or the placeholder (with a log line once per name).
    static Sprite Get(const std::string& name);
    /// True when some atlas holds `name`.
    static bool Has(const std::string& name);
    /// The atlas entry of `name` (all its fields); null JSON when missing.
    static nlohmann::json Info(const std::string& name);
    /// Every sprite name of every atlas, sorted.
    static std::vector<std::string> Names();
    /// The magenta stand-in: 1 x 1 world units, pivot in the middle.
    static Sprite Placeholder();

    /// The page files of the atlas named `atlas` (its index's "atlas" field), in page
    /// order; empty when there is no such atlas.
    static std::vector<std::string> PagesOf(const std::string& atlas);
    /// The textures of those pages, the ones its sprites show (sizes known, pixels not read
    /// until drawn or decoded ahead).
    static std::vector<std::shared_ptr<Texture>> PageTextures(const std::string& atlas);

    /// Starts decoding the pages that hold these sprites on worker threads (see
    /// Texture::DecodeAhead): for a first frame that will show them, while other start-up
    /// work goes on. Names no atlas holds are passed over.
    static void DecodeAhead(const std::vector<std::string>& names);

    /// Reads atlases from `folder` from now on (default: assets/art/atlases); forgets
    /// what was read before.
    static void SetFolder(std::string folder);
    /// Forgets the indexes read so far (they are read again on the next look-up).
    static void Reset();
};

}  // namespace engine
