#pragma once
// The pose record of a run: where the car body, both wheels and the driver's joints were,
// sampled every `frameInterval` seconds. It drives the ghost of the player's last run.
//
// JSON: one object, fields in declaration order under their own names; vectors are
// {"x", "y"}, rotations unit quaternions {"x", "y", "z", "w"} about the screen axis. The
// two wheel sprites are stored by sprite name ("" when unknown): the ghost shows its own
// wheels when a name no longer resolves.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct RV_CarData {
    float frameInterval = 0.1f;  ///< seconds between two samples
    std::string carBodyMaterial;
    std::string frontWheelSprite;
    std::string rearWheelSprite;
    engine::Vec2 carRootPosition;
    std::vector<engine::Vec2> carBodyPosition;
    std::vector<engine::Quat> carBodyRotation;
    std::vector<engine::Vec2> frontWheelPosition;
    std::vector<engine::Quat> frontWheelRotation;
    std::vector<engine::Vec2> rearWheelPosition;
    std::vector<engine::Quat> rearWheelRotation;
    /// Local rotations of the driver's joints, one entry per sample.
    std::vector<engine::Quat> hip, head, shoulder, elbow, wrist, thigh, knee, foot;

    /// Samples every list holds: the playable length (the shortest list decides).
    size_t SampleCount() const;

    /// The record as JSON text.
    std::string ToJson() const;
    /// Parses `text` into `out`. False, with `error` saying why, when the text is not JSON,
    /// not an object, or a field has the wrong shape; `out` is then left as it was.
    static bool FromJson(const std::string& text, RV_CarData& out, std::string* error = nullptr);

    bool operator==(const RV_CarData& o) const;
};

}  // namespace game
