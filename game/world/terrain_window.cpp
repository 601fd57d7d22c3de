/*
 * Places and recycles the pieces of a three-piece strip. Prepare records where pieces belong, Lay
 * sets the first window, and Slide hands one end piece back through Return before asking the
 * caller's pick for a new one. It holds no state of its own: the caller owns the three references
 * and passes them in.
 */
#include "game/world/terrain_window.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/world/ground_piece.h"

namespace game {

bool TerrainWindow::Prepare(engine::Transform* container, int minPieces,
                            const std::string& streamer) {
    if (container)
        for (GroundPiece* p : container->gameObject().GetComponentsInChildren<GroundPiece>(true))
            p->parentAtStart = p->transform().parent();
    if (container && container->childCount() >= minPieces) return true;
    engine::Log::Error(
        engine::Str(streamer, " Not enough terrains in container to generate endless terrain."));
    return false;
}

void TerrainWindow::PlaceRightOf(GroundPiece* piece, const GroundPiece& of, float y) {
    if (!piece) return;
    engine::Transform& t = piece->transform();
    // A piece's x is its left edge, so the width of the left-hand neighbour counts: from 100 with
    // width 40, the next piece starts at 140.
    t.SetPosition({of.transform().position().x + of.Width(), y, t.position().z});
}

void TerrainWindow::PlaceLeftOf(GroundPiece* piece, const GroundPiece& of, float y) {
    if (!piece) return;
    engine::Transform& t = piece->transform();
    // Here the moved piece's own width counts: width 30 beside a piece at 100 puts it at 70.
    t.SetPosition({of.transform().position().x - piece->Width(), y, t.position().z});
}

void TerrainWindow::Lay(GroundPiece* left, GroundPiece* middle, GroundPiece* right,
                        engine::Vec3 origin) {
    if (!middle) return;
    engine::Transform& m = middle->transform();
    m.SetPosition({origin.x, origin.y, m.position().z});
    PlaceLeftOf(left, *middle, origin.y);
    PlaceRightOf(right, *middle, origin.y);
}

void TerrainWindow::Return(GroundPiece* piece, engine::Transform* container) {
    if (!piece) return;
    piece->transform().SetParent(piece->parentAtStart ? piece->parentAtStart.get() : container,
                                 true);
    piece->gameObject().SetActive(false);
}

bool TerrainWindow::Slide(engine::Ref<GroundPiece>& left, engine::Ref<GroundPiece>& middle,
                          engine::Ref<GroundPiece>& right, float followX, float y,
                          const Pick& pickRight, const Pick& pickLeft,
                          engine::Transform* container) {
    // With the middle piece at 100 and the right one at 140, x 145 slides right, x 95 slides left
    // and x 120 changes nothing.
    if (followX >= right->transform().position().x) {
        // Returned before the pick, so a pool with all its pieces in the window has one to offer
        // again.
        Return(left, container);
        left = middle;
        middle = right;
        right = pickRight();
        PlaceRightOf(right, *middle, y);
    } else if (followX <= middle->transform().position().x) {
        Return(right, container);
        right = middle;
        middle = left;
        left = pickLeft();
        PlaceLeftOf(left, *middle, y);
    }
    return left && middle && right;
}

}  // namespace game
