#pragma once
// The pose record of a run: where the car body, both wheels and the driver's joints were,
// sampled every `frameInterval` seconds. It drives the ghost of the player's last run.
//
// JSON: one object, fields in declaration order under their own names; vectors are
// {"x", "y"}, rotations unit quaternions {"x", "y", "z", "w"} about the screen axis. The
// two wheel sprites are stored by sprite name ("" when unknown): the ghost shows its own
// wheels when a name no longer resolves. The body material is the paint's name.
//
// The last four fields say where and with what the run was driven, and when it went live;
// records written before they existed lack them and read with the defaults below (level
// unknown, car unknown, start found from the samples).

#include <functional>
#include <string>
#include <string_view>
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
    /// Global level 0..23 the run was driven on; -1 when the record does not say.
    int level = -1;
    /// Driver character 0..3 of the run; -1 when the record does not say.
    int selectedCharacterIndex = -1;
    /// Car of the run: the hero car id for characters 0..2, the rival-group car id for
    /// character 3; -1 when the record does not say.
    int selectedCarIndex = -1;
    /// Seconds from the first sample to the moment the run went live (the start lights went
    /// out, or the first-race tutorial was acknowledged); below 0 when the record does not
    /// say (see StartTime).
    float startTime = -1;

    /// Samples every list holds: the playable length (the shortest list decides).
    size_t SampleCount() const;
    /// Seconds from the first sample to the run going live: `startTime` when recorded
    /// (clamped to the samples), else the time of the last sample before the car body first
    /// moved 0.25 m along the road (the car stood at the lights until then).
    float StartTime() const;

    /// Where a moment of the record falls: between sample `i` and `i + 1`, `t` (0..1) of the
    /// way from the one to the other.
    struct SamplePoint {
        size_t i = 0;
        float t = 0;
        bool operator==(const SamplePoint&) const = default;
    };
    /// The point `seconds` after the first sample (sample k is at k * frameInterval). Before
    /// the first sample: sample 0; from the last one on: the last. Several samples at the
    /// same moment (an interval of 0): the latest of them. Needs 2 samples ({0, 0} else).
    SamplePoint PointAt(double seconds) const;

    /// The record as JSON text.
    std::string ToJson() const;
    /// The same text handed to `out` in pieces, in order, on the calling thread (a long
    /// record's pieces are made on a few threads at once).
    void ToJson(const std::function<void(std::string_view)>& out) const;
    /// Parses `text` into `out`. False, with `error` saying why, when the text is not JSON,
    /// not an object, or a field has the wrong shape; `out` is then left as it was.
    static bool FromJson(const std::string& text, RV_CarData& out, std::string* error = nullptr);

    bool operator==(const RV_CarData& o) const;
};

}  // namespace game
