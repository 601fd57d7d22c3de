#include "game/world/sequencial_terrain.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/world/ground_piece.h"

namespace game {

void SequencialTerrain::OnCreated() {
    if (terrainCount <= 0 || !groundContainer || grounds.empty()) return;
    for (int i = 0; i < terrainCount && i < static_cast<int>(grounds.size()); ++i)
        engine::Instantiate(grounds[static_cast<size_t>(i)], groundContainer.get());
    terrains.clear();
    for (GroundPiece* p : groundContainer->gameObject().GetComponentsInChildren<GroundPiece>(true))
        terrains.emplace_back(p);
    if (!terrains.empty()) startGround = terrains.front();
}

void SequencialTerrain::OnStarted() { StartRoutine(StartStrip()); }

GroundPiece* SequencialTerrain::Take(GroundPiece* piece) {
    if (!piece) return nullptr;
    piece->transform().SetParent(&transform(), true);
    piece->gameObject().SetActive(true);
    return piece;
}

void SequencialTerrain::Leave(GroundPiece* piece) {
    if (!piece) return;
    piece->transform().SetParent(
        piece->parentAtStart ? piece->parentAtStart.get() : groundContainer.get(), true);
    piece->gameObject().SetActive(false);
}

GroundPiece* SequencialTerrain::NextPiece() {
    const int count = static_cast<int>(terrains.size());
    if (count == 0) return nullptr;
    rightTerrainIndex += 1;
    if (rightTerrainIndex >= count) rightTerrainIndex = 0;
    int index = rightTerrainIndex;
    if (!normalTerrains)
        index = engine::Random::Range(std::min(kFirstRandomPiece, count - 1), count);
    return Take(terrains[static_cast<size_t>(index)].get());
}

GroundPiece* SequencialTerrain::PreviousPiece() {
    const int count = static_cast<int>(terrains.size());
    if (count == 0) return nullptr;
    if (leftTerrainIndex < 0) leftTerrainIndex = count - 1;
    GroundPiece* piece =
        Take(terrains[static_cast<size_t>(std::min(leftTerrainIndex, count - 1))].get());
    leftTerrainIndex -= 1;
    return piece;
}

engine::Routine SequencialTerrain::StartStrip() {
    if (groundContainer)
        for (GroundPiece* p :
             groundContainer->gameObject().GetComponentsInChildren<GroundPiece>(true))
            p->parentAtStart = p->transform().parent();
    if (!groundContainer || groundContainer->childCount() <= 2) {
        engine::Log::Error(engine::Str(
            gameObject().name, " Not enough terrains in container to generate endless terrain."));
        SetEnabled(false);
        co_return;
    }
    rightTerrainIndex = 0;
    leftTerrainIndex = static_cast<int>(terrains.size()) - 1;
    middleGround = startGround ? Take(startGround.get()) : NextPiece();
    leftGround = PreviousPiece();
    rightGround = NextPiece();
    const engine::Vec3 origin = transform().position();
    if (middleGround) {
        engine::Transform& m = middleGround->transform();
        m.SetPosition({origin.x, origin.y, m.position().z});
        if (leftGround)
            leftGround->transform().SetPosition({m.position().x - leftGround->Width(), origin.y,
                                                 leftGround->transform().position().z});
        if (rightGround)
            rightGround->transform().SetPosition({m.position().x + middleGround->Width(), origin.y,
                                                  rightGround->transform().position().z});
    }
    for (engine::Transform* c : std::vector<engine::Transform*>(groundContainer->children()))
        c->gameObject().SetActive(false);
    ready_ = leftGround && middleGround && rightGround;
    co_await engine::WaitSeconds(0.2f);
}

void SequencialTerrain::OnFrame() {
    if (!follow || !ready_) return;
    const engine::Vec3 f = follow->position();
    const float y = transform().position().y;
    if (f.x >= rightGround->transform().position().x) {
        Leave(leftGround);
        leftGround = middleGround;
        middleGround = rightGround;
        rightGround = NextPiece();
        if (rightGround)
            rightGround->transform().SetPosition(
                {middleGround->transform().position().x + middleGround->Width(), y,
                 rightGround->transform().position().z});
    } else if (f.x <= middleGround->transform().position().x) {
        Leave(rightGround);
        rightGround = middleGround;
        middleGround = leftGround;
        leftGround = PreviousPiece();
        if (leftGround)
            leftGround->transform().SetPosition(
                {middleGround->transform().position().x - leftGround->Width(), y,
                 leftGround->transform().position().z});
    }
    ready_ = leftGround && middleGround && rightGround;
    if (parallaxScrolling) transform().SetPosition({f.x * xSpeed, f.y * ySpeed - yOffset, 0.f});
}

}  // namespace game
