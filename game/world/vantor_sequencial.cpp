/*
 * Lays a road from an ordered list of pieces and moves a left, middle and right window forward as
 * the followed object advances. OnCreated resets the stored race state, OnStarted records the pool
 * parents, and StartLevel builds the window either from the start or from a saved road index.
 * OnAfterFrame then recycles the piece behind, fetches the next by index and, at checkpoints,
 * stores the index that GenRoad reads back for a revive. All of this shares the terrain indices,
 * so their order of update matters.
 */
#include "game/world/vantor_sequencial.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/rivals/start_point.h"
#include "game/shell/persistent.h"
#include "game/world/ground_piece.h"
#include "game/world/particle_spawner.h"
#include "game/world/score_item.h"

namespace game {

namespace {

constexpr const char* kCheckpointGroup = "RoadObjects/HightScore";
constexpr const char* kCheckpointTrigger = "RoadObjects/HightScore/ParticleTrigger";
// Coins closer than this ahead of the best distance keep their collected state.
constexpr float kRearmAhead = 100.f;
// Rival-group car of the random upgrade table, drawn on the ghost's sorting layer.
constexpr int kRivalCarIndex = 18;

void SetCheckpointGroup(GroundPiece* piece, bool on) {
    if (!piece) return;
    if (engine::Transform* hs = piece->transform().Find(kCheckpointGroup))
        hs->gameObject().SetActive(on);
}

// Prefers the registered instance and falls back to a tag search; callers must handle null.
StartPoint* RaceGrid() {
    if (StartPoint::instance) return StartPoint::instance;
    engine::SceneObject* o = engine::SceneObject::FindWithTag("StartPoint");
    return o ? o->GetComponent<StartPoint>() : nullptr;
}

}  // namespace

bool VantorSequencial::SceneIsForAnotherLevel() const {
    return Keys::SelectedLevel.Get() != thisTheme;
}

engine::Transform* VantorSequencial::PoolTransform() const { return groundContainer.get(); }

void VantorSequencial::OnCreated() {
    thisTransform = &transform();
    if (SceneIsForAnotherLevel()) {
        // Without a follow target OnAfterFrame returns at once, so no road is advanced while
        // another level is selected.
        follow.reset();
        if (engine::SceneObject* o = engine::SceneObject::FindWithTag("LoadingCanvas"))
            if (auto* loader = o->GetComponent<Persistent>()) loader->LoadFresh();
        return;
    }
    // Cleared before StartLevel runs, which reads NextRoadCar to position the block wall.
    Keys::CurrentLevel.Set(0);
    Keys::NextRoad.Set(0);
    Keys::NextRoadCar.Set(0);
    Keys::CarBackFlips.Set(0);
    if (GameManager* gm = GameManager::instance) {
        gm->SetFriendsCarActive(false);
        gm->ClearCollections();
    }
    Invoke("ActiveScreen", 2.f, [this] { ActiveScreen(); });
    rightTerrainIndex = 0;
    triggerID = 0;
}

void VantorSequencial::OnStarted() {
    if (SceneIsForAnotherLevel()) {
        follow.reset();
        return;
    }
    characterID = Keys::CharacterID.Get();
    engine::Transform* pool = PoolTransform();
    // Parents must be recorded before StartLevel starts moving pieces under this object.
    if (pool)
        for (GroundPiece* piece : pool->gameObject().GetComponentsInChildren<GroundPiece>(true))
            piece->parentAtStart = piece->transform().parent();
    if (!pool || pool->childCount() < 3) {
        SetEnabled(false);  // no road is laid; nothing to report
        return;
    }
    if (GameManager* gm = GameManager::instance) gm->SetAIsDeactivated(false);
    isRevive = false;
    StartLevel();
}

void VantorSequencial::GenRoad(int l) {
    if (loadingBackGround) loadingBackGround->SetActive(true);
    // Here -1 means a fresh start and other values a revive: GenRoad(4) sets isRevive and
    // currentlevel 4, GenRoad(-1) clears isRevive and sets 0.
    isRevive = l != -1;
    currentlevel = l == -1 ? 0 : l;
    rightTerrainIndex = Keys::NextRoad.Get(0);
    // OnAfterFrame ignores positions at or below this value, so it has to drop back before the car
    // can advance the road from an earlier point.
    DistanceTemp = 0.f;
    engine::Transform* pool = PoolTransform();
    // Counted down because each reparented child shifts the indices of those after it.
    for (int i = 2; i >= 0; --i)
        if (pool && i < thisTransform->childCount())
            thisTransform->GetChild(i)->SetParent(pool, true);
    StartLevel();
}

void VantorSequencial::StartLevel() {
    // GetGround falls back to index 0 and reads the last entry, so the list must not be empty.
    if (terrains.empty() || !PoolTransform()) return;
    const engine::Vec3 origin = thisTransform->position();
    blockWall = engine::SceneObject::Find("/ControlGRP/BlockWall");
    if (blockWall) {
        if (auto* box = blockWall->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
        engine::Transform& wall = blockWall->transform();
        wall.SetPosition(
            {static_cast<float>(Keys::NextRoadCar.Get(0)), origin.y, wall.position().z});
    }
    auto place = [&](GroundPiece* piece, float x) {
        if (!piece) return;
        const float z = piece->transform().position().z;
        piece->transform().SetPosition({x, origin.y, z});
    };

    if (!isRevive) {
        if (GameManager* gm = GameManager::instance) gm->ClearCollections();
        triggerID = 0;
        // GetPreviousGround lowers the index once more and wraps: starting at 0 it goes to -1,
        // then -2, then to the last piece. With ten pieces the window becomes 9, 0, 1.
        leftTerrainIndex = rightTerrainIndex - 1;
        leftGround = GetPreviousGround();
        middleGround = GetGround(rightTerrainIndex);
        if (!middleGround) return;
        middleGround->transform().SetParent(thisTransform, true);
        middleGround->transform().SetPosition(
            {origin.x, origin.y, middleGround->transform().position().z});
        rightTerrainIndex += 1;
        rightGround = GetGround(rightTerrainIndex);
        // Read after the middle piece has been set on the origin, because both neighbours are
        // placed from it.
        const float mx = middleGround->transform().position().x;
        place(leftGround, mx - (leftGround ? leftGround->Width() : 0.f));
        place(rightGround, mx + middleGround->Width());
        Invoke("ActiveScreen", 0.7f, [this] { ActiveScreen(); });
    } else {
        ReturnToPool(leftGround);
        const int count = static_cast<int>(terrains.size());
        // A saved index of 3 gives pieces 2, 3 and 4. Otherwise the index is set to the count,
        // which GetPreviousGround lowers to the last piece.
        if (currentlevel != 0 && rightTerrainIndex != 0) {
            leftTerrainIndex = rightTerrainIndex - 1;
            leftGround = GetGround(leftTerrainIndex);
        } else {
            leftTerrainIndex = count;
            leftGround = GetPreviousGround();
        }
        middleGround = GetGround(rightTerrainIndex);
        if (!middleGround) return;
        middleTerrainIndex = rightTerrainIndex;
        rightTerrainIndex += 1;
        rightGround = GetGround(rightTerrainIndex);
        // The middle piece is not repositioned on a revive; its x is the anchor for the right one.
        place(rightGround, middleGround->transform().position().x + middleGround->Width());
        if (GameManager* gm = GameManager::instance) gm->DeathReviveReady();
        Invoke("ActiveScreen", 0.2f, [this] { ActiveScreen(); });
    }
    GetCollectable(true);
}

GroundPiece* VantorSequencial::GetGround(int index) {
    const int count = static_cast<int>(terrains.size());
    // An index outside the list yields piece 0: with ten pieces, index 10 gives piece 0. The
    // caller's own index is left unchanged.
    if (index < 0 || index >= count) index = 0;
    GroundPiece* piece = terrains[static_cast<size_t>(index)].get();
    if (!piece) {
        engine::Log::Warning(engine::Str("VantorSequencial: road piece ", index, " is missing"));
        return nullptr;
    }
    // The local pose is kept instead of the world pose, so a caller that needs a certain place
    // must set it afterwards.
    piece->transform().SetParent(thisTransform, false);
    // Undoes GetPreviousGround, which hides the checkpoint of a piece laid behind the start.
    if (piece == terrains.back().get()) SetCheckpointGroup(piece, true);
    GetCollectable(false);
    return piece;
}

GroundPiece* VantorSequencial::GetPreviousGround() {
    const int count = static_cast<int>(terrains.size());
    // Lowered before use, so callers pass an index one above the piece they want.
    leftTerrainIndex -= 1;
    if (leftTerrainIndex < 0) leftTerrainIndex = count - 1;
    if (leftTerrainIndex >= count) leftTerrainIndex = count - 1;
    GroundPiece* piece = terrains[static_cast<size_t>(leftTerrainIndex)].get();
    if (!piece) return nullptr;
    SetCheckpointGroup(piece, false);
    piece->transform().SetParent(thisTransform, true);
    return piece;
}

void VantorSequencial::ReturnToPool(GroundPiece* piece) {
    if (!piece) return;
    engine::Transform& t = piece->transform();
    if (piece->parentAtStart) t.SetParent(piece->parentAtStart, true);
    // Applied last, so the pool is the final parent whenever there is one. The piece keeps its
    // world pose and is not hidden.
    if (engine::Transform* pool = PoolTransform()) t.SetParent(pool, true);
}

void VantorSequencial::GetCollectable(bool atStart) {
    const float best = GameManager::instance ? GameManager::instance->DistanceTemp : 0.f;
    for (engine::SceneObject* o : engine::SceneObject::FindAllWithTag("Collectable")) {
        // With a best distance of 250, objects before x 350 are skipped; at the start none are.
        // Without a GameManager the best distance counts as 0.
        if (!atStart && o->transform().position().x < best + kRearmAhead) continue;
        if (auto* box = o->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
        if (auto* item = o->GetComponent<ScoreItem>()) item->CoinFadeOff();
    }
}

void VantorSequencial::OnAfterFrame() {
    if (!follow) return;
    const engine::Vec3 target = follow->position();
    // The negated test also returns when x is not a number.
    if (!(target.x > DistanceTemp)) return;  // the road only ever advances
    DistanceTemp = target.x;

    // One step per frame at most: indices 9, 0, 1 become 0, 1, 2 once the target reaches the left
    // edge of piece 1.
    if (rightGround && middleGround && target.x >= rightGround->transform().position().x) {
        ReturnToPool(leftGround);
        leftGround = middleGround;
        middleGround = rightGround;
        // Takes the old right index, so it must come before the increment.
        middleTerrainIndex = rightTerrainIndex;
        rightTerrainIndex += 1;
        rightGround = GetGround(rightTerrainIndex);
        if (rightGround) {
            engine::Transform& r = rightGround->transform();
            r.SetPosition({middleGround->transform().position().x + middleGround->Width(),
                           thisTransform->position().y, r.position().z});
        }

        // Refreshed on each step, to null where the piece has no trigger; both car methods below
        // take their x from it.
        particleTrigger = middleGround->transform().Find(kCheckpointTrigger);
        GameManager* gm = GameManager::instance;
        if (gm && gm->targetV >= 100 && characterID < 3 && particleTrigger) GetMogwitsCar();

        engine::Transform* group = middleGround->transform().Find(kCheckpointGroup);
        if (particleTrigger && group && group->gameObject().activeSelf()) {
            auto* spawner = particleTrigger->gameObject().GetComponent<ParticleSpawner>();
            const int t = spawner ? spawner->triggerID : 0;
            // The spawner's own number wins; without one, the last number passed is reused, and 0
            // means there is none yet.
            const int number = t != 0 ? t : triggerID;
            if (number != 0) {
                // At middle index 3 with checkpoint number 2 this stores road 2 and car value 1,
                // so a revive has the piece before the checkpoint as its middle.
                Keys::NextRoad.Set(middleTerrainIndex - 1);
                Keys::NextRoadCar.Set(number - 1);
                if (!isRevive) getFriendCar();
                if (t != 0) triggerID = t;
            }
        }
        // Cleared by the first step after a revive, with or without a checkpoint, so friend cars
        // are held back for that step alone.
        isRevive = false;
    }

    if (parallaxScrolling) {
        const engine::Vec3 own = thisTransform->position();
        // The road pieces are children of this object and move with it.
        thisTransform->SetPosition({target.x * xSpeed, target.y * ySpeed - yOffset, own.z});
    }
}

void VantorSequencial::getFriendCar() {
    GameManager* gm = GameManager::instance;
    if (gm && gm->isLowFPS()) return;
    StartPoint* grid = RaceGrid();
    if (!grid || !particleTrigger) return;
    grid->friendsX = particleTrigger->position().x;
    grid->ResetCarList(false);
    engine::Log::Debug("friendsCarSpawned");
    if (gm) gm->SetFriendsCarActive(true);
}

void VantorSequencial::GetMogwitsCar() {
    StartPoint* grid = RaceGrid();
    if (!grid || !particleTrigger) return;
    grid->friendsX = particleTrigger->position().x;
    // An existing rival is kept; in that case just friendsX is updated.
    if (!grid->enemyCarInstance) grid->GetEnemyCar(kRivalCarIndex, "GhostVehicle", false);
}

void VantorSequencial::SavePosition() {
    // Stores the left edge of the middle piece, not the car's position.
    if (middleGround) Keys::RoadSpawnposition.Set(middleGround->transform().position().x);
}

// Reached from several timers and from a focus change, so it must tolerate repeated calls; each
// one schedules another low-frame-rate check a second later.
void VantorSequencial::ActiveScreen() {
    if (loadingBackGround) loadingBackGround->SetActive(false);
    Invoke("HideOnLowFPS", 1.f, [this] { HideOnLowFPS(); });
}

void VantorSequencial::HideOnLowFPS() {
    if (hideOnLowFPSBG1 && GameManager::instance && GameManager::instance->isLowFPS())
        hideOnLowFPSBG1->SetActive(false);
}

void VantorSequencial::OnAppFocus(bool focused) {
    // Regaining focus with the loading screen still up hides it at once instead of waiting for a
    // pending timer.
    if (focused && loadingBackGround && loadingBackGround->activeSelf()) ActiveScreen();
}

}  // namespace game
