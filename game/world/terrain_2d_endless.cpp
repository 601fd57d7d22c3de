/*
 * Keeps three ground pieces around a followed object, drawing replacements at random from a
 * container. The start step prepares the container and lays the window out; each frame then lets
 * TerrainWindow slide it by at most one piece.
 */
#include "game/world/terrain_2d_endless.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/world/ground_piece.h"
#include "game/world/terrain_window.h"

namespace game {

GroundPiece* Terrain2DEndless::RandomPiece() {
    if (!groundContainer || groundContainer->childCount() == 0) return nullptr;
    engine::Transform* child =
        groundContainer->GetChild(engine::Random::Range(0, groundContainer->childCount()));
    // Leaving the container takes the piece out of the draw, so it cannot be picked twice while it
    // is in the window.
    child->SetParent(&transform(), true);
    child->gameObject().SetActive(true);
    return child->gameObject().GetComponent<GroundPiece>();
}

void Terrain2DEndless::OnStarted() {
    if (!TerrainWindow::Prepare(groundContainer.get(), 3, gameObject().name)) {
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
    leftGround = RandomPiece();
    rightGround = RandomPiece();
    TerrainWindow::Lay(leftGround, middleGround, rightGround, origin);
    // After the draws, what is left in the container is hidden; RandomPiece shows a piece again
    // when it is drawn.
    for (engine::Transform* c : std::vector<engine::Transform*>(groundContainer->children()))
        c->gameObject().SetActive(false);
    // Slide dereferences the middle and right pieces, so OnFrame must not run it with a gap in the
    // window.
    ready_ = middleGround && leftGround && rightGround;
}

void Terrain2DEndless::OnFrame() {
    if (!follow || !ready_) return;
    const engine::Vec3 f = follow->position();
    const auto pick = [this] { return RandomPiece(); };
    ready_ = TerrainWindow::Slide(leftGround, middleGround, rightGround, f.x,
                                  transform().position().y, pick, pick, groundContainer.get());
    if (parallaxScrolling) transform().SetPosition({f.x * xSpeed, f.y * ySpeed - yOffset, 0.f});
}

}  // namespace game
