#pragma once
// The three-piece window a terrain streamer keeps around the object it follows (its
// leftGround, middleGround and rightGround): laying it out at the start, sliding it one piece
// along as the object passes a piece's edge, and handing pieces back to their container.
// Terrain2DEndless, SequencialTerrain and the background's VantorTerrain2DEndlessBG share it;
// they differ only in which piece comes in next.

#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace game {

class GroundPiece;

class TerrainWindow {
  public:
    using Pick = std::function<GroundPiece*()>;

    /// Every piece under `container` remembers its parent, where Return puts it back. False
    /// (with the streamer's error line) when the container holds fewer than `minPieces`.
    static bool Prepare(engine::Transform* container, int minPieces, const std::string& streamer);
    /// The middle piece at `origin` (x and y; each piece keeps its z), the others beside it.
    static void Lay(GroundPiece* left, GroundPiece* middle, GroundPiece* right,
                    engine::Vec3 origin);
    /// Puts `piece` right of `of` (or left of it) at height `y`, keeping its z.
    static void PlaceRightOf(GroundPiece* piece, const GroundPiece& of, float y);
    static void PlaceLeftOf(GroundPiece* piece, const GroundPiece& of, float y);
    /// Back under the parent it had at start (else `container`), hidden.
    static void Return(GroundPiece* piece, engine::Transform* container);
    /// One slide for the followed x: at or past the right piece's left edge the window moves
    /// right (the left piece is returned, `pickRight` comes in beyond the middle), at or left
    /// of the middle piece's left edge it moves left. Needs all three pieces; true when all
    /// three are there afterwards.
    static bool Slide(engine::Ref<GroundPiece>& left, engine::Ref<GroundPiece>& middle,
                      engine::Ref<GroundPiece>& right, float followX, float y,
                      const Pick& pickRight, const Pick& pickLeft, engine::Transform* container);
};

}  // namespace game
