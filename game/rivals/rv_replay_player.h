#pragma once
// The ghost: on the root of a car object of the race scene that re-enacts the player's
// last recorded run ("player.replay") frame by frame — car body, wheels and the driver's
// joints blended between samples — with no physics of its own. Without a record the
// ghost removes itself; at the end of the record it stays in its last pose.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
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
    /// Scene: the body materials a record may name (found by material name).
    std::vector<std::shared_ptr<engine::Material>> materials;

    /// Takes the driver's joints and starts the playback (once).
    void SetCharacter(RV_CharacterBody* character);
    /// Index of the segment being played (sample i to i + 1).
    size_t Segment() const { return segment_; }
    bool Playing() const { return playback_.IsRunning(); }

    /// Loads "player.replay", before any playback can start.
    void OnCreated() override;

  private:
    engine::Routine PlayGhostCar();
    /// Poses everything between sample i and i + 1 at blend t (0..1).
    void Apply(size_t i, float t);
    engine::RoutineHandle playback_;
    size_t segment_ = 0;
    engine::Vec2 frontWheelShown_;
};

}  // namespace game
