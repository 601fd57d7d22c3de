#pragma once
// The level road generator. The road of a level is a fixed sequence of ground pieces
// (`terrains`); only three consecutive ones are in play at a time — behind, under and
// ahead of the followed car — as children of this object. The others wait in the pool
// (`groundContainer`). Pieces are never created or destroyed during a run: the generator
// only re-parents and re-positions them.
//
// It also restarts the road from a checkpoint on a revive (`GenRoad`), tracks the
// checkpoint reached (keys "NextRoad" and "NextRoadCar"), re-arms the coins ahead,
// brings in the rival-group and friends' cars at checkpoints, and covers the screen with
// a loading picture while the road is laid.
//
// On the object tagged "RoadSpawner" and named "MainTerrain".

#include <vector>

#include "engine/core/component.h"

namespace game {

class GroundPiece;

class VantorSequencial : public engine::Component {
  public:
    // --- fields, in declaration order ---
    /// Set on the scene object: parent of every piece not in play (needs >= 3 children).
    engine::Ref<engine::Transform> groundContainer;
    /// The followed car; set by the car controller when the player's car spawns.
    engine::Ref<engine::Transform> follow;
    /// Set on the scene object: the level's pieces in road order.
    std::vector<engine::Ref<GroundPiece>> terrains;
    /// Loading cover shown while the road is (re)laid.
    engine::Ref<engine::SceneObject> loadingBackGround;
    /// Optional background decoration hidden on slow devices.
    engine::Ref<engine::SceneObject> hideOnLowFPSBG1;
    /// The invisible wall behind the car ("/ControlGRP/BlockWall", the race manager's).
    engine::Ref<engine::SceneObject> blockWall;
    engine::Ref<GroundPiece> leftGround, middleGround, rightGround;
    /// Set on the scene object: move the generator with the follow target.
    bool parallaxScrolling = false;
    float xSpeed = 1.f, ySpeed = 1.f;
    float yOffset = 0.f;
    int leftTerrainIndex = 0, middleTerrainIndex = 0, rightTerrainIndex = 0;
    /// Set on the scene object: the level index this road belongs to.
    int thisTheme = -1;
    /// True from a revive build until the first window shift after it.
    bool isRevive = false;
    /// Argument of the last regeneration (200 m milestones passed; 0 for a fresh start).
    int currentlevel = 0;
    /// Largest follow-target x seen since the last build, metres.
    float DistanceTemp = 0.f;
    /// Number of the last checkpoint found on a middle piece; 0 when none yet.
    int triggerID = 0;
    /// The checkpoint trigger of the current middle piece, if any.
    engine::Ref<engine::Transform> particleTrigger;
    /// "CharacterID" read at start (0..2 hero group, 3 and up rival group).
    int characterID = 0;
    /// Own transform, cached when created; parent of the pieces in play.
    engine::Ref<engine::Transform> thisTransform;

    // --- operations ---
    /// Lays the road again: l = -1 for a fresh start of the level, otherwise the stored
    /// "CurrentLevel" of a revive build (ends by calling the race manager's
    /// DeathReviveReady()).
    void GenRoad(int l);
    /// Stores the x of the middle piece in "RoadSpawnposition".
    void SavePosition();
    /// Hides the loading cover (delayed call "ActiveScreen").
    void ActiveScreen();
    /// Hides `hideOnLowFPSBG1` on slow devices (delayed call "HideOnLowFPS").
    void HideOnLowFPS();

    void OnCreated() override;
    void OnStarted() override;
    void OnAfterFrame() override;
    void OnAppFocus(bool focused) override;

  private:
    void StartLevel();
    /// The piece at `index` (0 when out of range), attached keeping its local offset.
    GroundPiece* GetGround(int index);
    /// Steps `leftTerrainIndex` back (wrapping) and attaches that piece keeping its world
    /// position, with its checkpoint group switched off.
    GroundPiece* GetPreviousGround();
    /// Re-arms coins: all when `atStart`, else those >= 100 m ahead of the best distance.
    void GetCollectable(bool atStart);
    void getFriendCar();
    void GetMogwitsCar();
    /// Puts a piece leaving play back to its recorded parent, then into the pool.
    void ReturnToPool(GroundPiece* piece);
    bool SceneIsForAnotherLevel() const;
    engine::Transform* PoolTransform() const;
};

}  // namespace game
