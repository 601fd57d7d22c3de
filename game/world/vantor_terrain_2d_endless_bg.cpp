/*
 * Keeps up to three randomly drawn background pieces laid end to end around the followed car. The
 * start step draws them from the pool; after that a frame compares the car's x with the pieces'
 * left edges, shifts the window by at most one piece and then moves the whole layer. A piece in
 * play hangs under the layer instead of the pool, so it cannot be drawn a second time. Without a
 * follow target the frame step does nothing.
 */
#include "game/world/vantor_terrain_2d_endless_bg.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/race/game_manager.h"
#include "game/world/ground_piece.h"
#include "game/world/terrain_window.h"

namespace game {

// Re-parenting takes the piece out of the pool, so the next draw has one fewer to pick from.
// Returns null for an empty pool, and also when the child picked has no GroundPiece; that child
// stays in the pool.
GroundPiece* VantorTerrain2DEndlessBG::RandomPiece() {
    if (!groundContainer || groundContainer->childCount() == 0) return nullptr;
    const int index = engine::Random::Range(0, groundContainer->childCount());
    engine::Transform* child = groundContainer->GetChild(index);
    auto* piece = child->gameObject().GetComponent<GroundPiece>();
    if (!piece) return nullptr;
    child->SetParent(&transform(), true);
    child->gameObject().SetActive(true);
    return piece;
}

void VantorTerrain2DEndlessBG::Park(GroundPiece* piece) {
    if (!piece) return;
    TerrainWindow::Return(piece, groundContainer.get());
    engine::Transform& t = piece->transform();
    t.SetPosition({kParkedAt, kParkedAt, t.position().z});
}

void VantorTerrain2DEndlessBG::OnStarted() {
    if (!TerrainWindow::Prepare(groundContainer.get(), 1, gameObject().name)) {
        SetEnabled(false);
        return;
    }
    const engine::Vec3 origin = transform().position();
    if (startGround) {
        startGround->transform().SetParent(&transform(), true);
        startGround->gameObject().SetActive(true);
        middleGround = startGround;
    } else {
        middleGround = RandomPiece();
    }
    // If the middle took the last piece, both sides stay null; if one was left, only the right
    // does. OnAfterFrame copes with both.
    if (middleGround) {
        leftGround = RandomPiece();
        rightGround = RandomPiece();
    }
    TerrainWindow::Lay(leftGround, middleGround, rightGround, origin);
    for (engine::Transform* child : std::vector<engine::Transform*>(groundContainer->children()))
        child->gameObject().SetActive(false);
    ready_ = middleGround != nullptr;
    if (hideOnLowFPS && GameManager::instance && GameManager::instance->isLowFPS())
        gameObject().SetActive(false);
}

void VantorTerrain2DEndlessBG::OnAfterFrame() {
    if (!follow || !ready_ || !middleGround) return;
    const engine::Vec3 f = follow->position();
    const float y = transform().position().y;
    auto place = [y](GroundPiece* piece, float x) {
        if (!piece) return;
        engine::Transform& t = piece->transform();
        t.SetPosition({x, y, t.position().z});
    };
    const float mx = middleGround->transform().position().x;
    if (!leftGround && !rightGround) {
        // A pool of one piece: the pick always returns it, so it leapfrogs the car.
        GroundPiece* only = middleGround;
        const float w = only->Width();
        if (f.x >= mx + w || f.x <= mx) {
            Park(only);
            middleGround = RandomPiece();
            place(middleGround, f.x >= mx + w ? mx + w : mx - w);
        }
    } else if (f.x >=
               (rightGround ? rightGround->transform().position().x : mx + middleGround->Width())) {
        // Parked before the draw below, so a small pool can hand the same piece out again. With
        // the middle at 0 and the right piece at 20, a car at 21 makes that right piece the
        // middle.
        Park(leftGround);
        leftGround = middleGround;
        middleGround = rightGround;
        if (!middleGround) {  // a small pool: the piece just parked comes round again
            middleGround = RandomPiece();
            place(middleGround, mx + leftGround->Width());
        }
        rightGround = RandomPiece();
        if (middleGround)
            place(rightGround, middleGround->transform().position().x + middleGround->Width());
    } else if (f.x <= mx) {
        Park(rightGround);
        rightGround = middleGround;
        middleGround = leftGround;
        if (!middleGround) {
            middleGround = RandomPiece();
            // A piece's x is its left edge, so going left subtracts the new piece's own width: one
            // 12 wide goes to -12 when the old middle is at 0.
            if (middleGround) place(middleGround, mx - middleGround->Width());
        }
        leftGround = RandomPiece();
        if (leftGround && middleGround)
            place(leftGround, middleGround->transform().position().x - leftGround->Width());
    }
    if (!middleGround) {
        // Nothing left to stand on (the pool ran dry): keep what there is in the middle.
        middleGround = leftGround ? leftGround : rightGround;
    }
    transform().SetPosition({f.x * xSpeed, f.y * ySpeed - yOffset, 0.f});
}

}  // namespace game
