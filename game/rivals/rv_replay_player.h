#pragma once
// The ghost: on the root of a car object of the race scene that re-enacts the player's
// last recorded run on this level ("Level" + L + "_player.replay") — car body, wheels and
// the driver's joints blended between samples — with no physics of its own.
//
// The ghost keeps the race's clock: it stands where the recorded car stood when its run
// went live while the player waits at the start lights, and from the moment this run goes
// live it shows the record at the same time into the run, blending the two samples around
// that time (game time: a pause holds it). At the end of the record it stays in its last
// pose. Without a record of this level it removes itself (RV_GhostSlot builds a new ghost
// when the race restarts in the scene).

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "game/rivals/rv_car_data.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class RV_CharacterBody;

class RV_ReplayPlayer : public engine::Component {
  public:
    // --- fields, in declaration order (scene data unless said) ---
    engine::Ref<engine::Transform> carRoot, carBody;
    /// The wheels; their sprite renderers show the recorded wheel sprites.
    engine::Ref<engine::Transform> carFrontWheel, carRearWheel;
    /// Renderer of the ghost body; takes the recorded body material.
    engine::Ref<engine::SpriteRenderer> bodySprite;
    /// The ghost driver's joints, given by the ghost character spawner.
    engine::Ref<RV_CharacterBody> body;
    /// The loaded record; none until loaded, or when there is no usable file.
    std::optional<RV_CarData> carData;
    int dataIndex = 0;  ///< not used
    /// Scene: the body materials a record may name (found by material name); a second body
    /// part (`bodyExtra`) wears the same material.
    std::vector<std::shared_ptr<engine::Material>> materials;
    engine::Ref<engine::SpriteRenderer> bodyExtra;
    /// Scene: the global level of the race scene, whose record the ghost plays.
    int level = -1;

    /// Reads the record of `raceLevel` into `carData` (before the playback starts). A file
    /// whose record names another level is not played; nor is the single record of older
    /// versions ("player.replay"), whose level is unknown.
    void Load(int raceLevel);
    /// Takes the driver's joints and starts the playback (once).
    void SetCharacter(RV_CharacterBody* character);
    /// Index of the segment being played (sample i to i + 1).
    size_t Segment() const { return segment_; }
    /// Seconds into the record shown now.
    double Clock() const { return clock_; }
    bool Playing() const { return playback_.IsRunning(); }

    void OnStarted() override;

  private:
    engine::Routine PlayGhostCar();
    /// Poses everything at `seconds` into the record (clamped to its samples).
    void ShowAt(double seconds);
    /// Poses everything between sample i and i + 1 at blend t (0..1).
    void Apply(size_t i, float t);
    engine::RoutineHandle playback_;
    size_t segment_ = 0;
    double clock_ = 0;
};

}  // namespace game
