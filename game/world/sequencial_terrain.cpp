/*
 * Keeps three ground pieces, left, middle and right, laid out around a followed transform. Pieces
 * wait in a container, are taken out by the two index walkers, and are handed to TerrainWindow,
 * which gets the container along with callbacks for fetching more. The pool must be filled on
 * creation, before the start routine lays the first three pieces, and frames do nothing until that
 * has succeeded.
 */
#include "game/world/sequencial_terrain.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/world/ground_piece.h"
#include "game/world/terrain_window.h"

namespace game {

void SequencialTerrain::OnCreated() {
    if (terrainCount <= 0 || !groundContainer || grounds.empty()) return;
    for (int i = 0; i < terrainCount && i < static_cast<int>(grounds.size()); ++i)
        engine::Instantiate(grounds[static_cast<size_t>(i)], groundContainer.get());
    // Any preset list is replaced by what the container really holds, including pieces that were
    // there before the copies were made.
    terrains.clear();
    for (GroundPiece* p : groundContainer->gameObject().GetComponentsInChildren<GroundPiece>(true))
        terrains.emplace_back(p);
    if (!terrains.empty()) startGround = terrains.front();
}

void SequencialTerrain::OnStarted() { StartRoutine(StartStrip()); }

// Moves a piece out of the container to this object and shows it; StartStrip() relies on that move
// to tell used pieces from spare ones.
GroundPiece* SequencialTerrain::Take(GroundPiece* piece) {
    if (!piece) return nullptr;
    piece->transform().SetParent(&transform(), true);
    piece->gameObject().SetActive(true);
    return piece;
}

GroundPiece* SequencialTerrain::NextPiece() {
    const int count = static_cast<int>(terrains.size());
    if (count == 0) return nullptr;
    rightTerrainIndex += 1;
    // Wraps to the start: with 8 pieces, index 7 is followed by 0.
    if (rightTerrainIndex >= count) rightTerrainIndex = 0;
    int index = rightTerrainIndex;
    // The lower bound is capped for short lists: 10 pieces start the pick at 6, but 4 pieces start
    // it at 3, the last valid index.
    if (!normalTerrains)
        index = engine::Random::Range(std::min(kFirstRandomPiece, count - 1), count);
    return Take(terrains[static_cast<size_t>(index)].get());
}

GroundPiece* SequencialTerrain::PreviousPiece() {
    const int count = static_cast<int>(terrains.size());
    if (count == 0) return nullptr;
    // Walking left wraps the other way: after index 0 the stored value is -1, which becomes the
    // last piece here.
    if (leftTerrainIndex < 0) leftTerrainIndex = count - 1;
    GroundPiece* piece =
        Take(terrains[static_cast<size_t>(std::min(leftTerrainIndex, count - 1))].get());
    leftTerrainIndex -= 1;
    return piece;
}

engine::Routine SequencialTerrain::StartStrip() {
    if (!TerrainWindow::Prepare(groundContainer.get(), 3, gameObject().name)) {
        SetEnabled(false);
        co_return;
    }
    // NextPiece() advances before it picks. With 3 pieces in list order and the first as start
    // piece, the middle is 0, the left 2 and the right 1.
    rightTerrainIndex = 0;
    leftTerrainIndex = static_cast<int>(terrains.size()) - 1;
    middleGround = startGround ? Take(startGround.get()) : NextPiece();
    leftGround = PreviousPiece();
    rightGround = NextPiece();
    const engine::Vec3 origin = transform().position();
    TerrainWindow::Lay(leftGround, middleGround, rightGround, origin);
    // The three pieces in use have left the container by now, so this hides only the spare ones.
    for (engine::Transform* c : std::vector<engine::Transform*>(groundContainer->children()))
        c->gameObject().SetActive(false);
    ready_ = leftGround && middleGround && rightGround;
    co_await engine::WaitSeconds(0.2f);
}

void SequencialTerrain::OnFrame() {
    if (!follow || !ready_) return;
    const engine::Vec3 f = follow->position();
    // A false result stops the strip for good, since the start routine runs only once.
    ready_ = TerrainWindow::Slide(
        leftGround, middleGround, rightGround, f.x, transform().position().y,
        [this] { return NextPiece(); }, [this] { return PreviousPiece(); }, groundContainer.get());
    // With both speeds 0.5, yOffset 2 and the target at (100, 10), the strip moves to (50, 3).
    if (parallaxScrolling) transform().SetPosition({f.x * xSpeed, f.y * ySpeed - yOffset, 0.f});
}

}  // namespace game
