#include "game/world/terrain_2d_endless.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/world/ground_piece.h"

namespace game {

GroundPiece* Terrain2DEndless::RandomPiece() {
    if (!groundContainer || groundContainer->childCount() == 0) return nullptr;
    engine::Transform* child =
        groundContainer->GetChild(engine::Random::Range(0, groundContainer->childCount()));
    child->SetParent(&transform(), true);
    child->gameObject().SetActive(true);
    return child->gameObject().GetComponent<GroundPiece>();
}

void Terrain2DEndless::Leave(GroundPiece* piece) {
    if (!piece) return;
    piece->transform().SetParent(
        piece->parentAtStart ? piece->parentAtStart.get() : groundContainer.get(), true);
    piece->gameObject().SetActive(false);
}

void Terrain2DEndless::OnStarted() {
    if (groundContainer)
        for (GroundPiece* p :
             groundContainer->gameObject().GetComponentsInChildren<GroundPiece>(true))
            p->parentAtStart = p->transform().parent();
    if (!groundContainer || groundContainer->childCount() <= 2) {
        engine::Log::Error(engine::Str(
            gameObject().name, " Not enough terrains in container to generate endless terrain."));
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
    ready_ = middleGround && leftGround && rightGround;
}

void Terrain2DEndless::OnFrame() {
    if (!follow || !ready_) return;
    const engine::Vec3 f = follow->position();
    const float y = transform().position().y;
    if (f.x >= rightGround->transform().position().x) {
        Leave(leftGround);
        leftGround = middleGround;
        middleGround = rightGround;
        rightGround = RandomPiece();
        if (rightGround)
            rightGround->transform().SetPosition(
                {middleGround->transform().position().x + middleGround->Width(), y,
                 rightGround->transform().position().z});
    } else if (f.x <= middleGround->transform().position().x) {
        Leave(rightGround);
        rightGround = middleGround;
        middleGround = leftGround;
        leftGround = RandomPiece();
        if (leftGround)
            leftGround->transform().SetPosition(
                {middleGround->transform().position().x - leftGround->Width(), y,
                 leftGround->transform().position().z});
    }
    ready_ = leftGround && middleGround && rightGround;
    if (parallaxScrolling) transform().SetPosition({f.x * xSpeed, f.y * ySpeed - yOffset, 0.f});
}

}  // namespace game
