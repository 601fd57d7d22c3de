#pragma once
// The designer data of one level road, as stored in assets/levels/LevelN.json: a fixed
// sequence of ground pieces, each with its surface curve and the objects standing on it.
// Everything on a piece is in the piece's local space: x from 0 (its left end) to the
// piece width, y up, metres. See assets/levels/README.md for the file format.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace content {

/// An axis-aligned box on a piece: centre and full size, metres.
struct ZoneBox {
    engine::Vec2 center;
    engine::Vec2 size;
};

/// A kill zone (tag "DestroyZone"): the bottom of a water pond, a pit or a spike bed.
struct KillZoneData {
    std::string kind;  ///< "water", "pit" or "spikes"
    ZoneBox box;
};

/// A trigger zone that is neither a pickup nor a hazard.
struct ZoneTriggerData {
    /// "underground" (flag = the stretch starts here) or "tiltTutorial" (flag = the last one).
    std::string kind;
    ZoneBox box;
    bool flag = false;
};

/// A place for a piece of interactive scenery, filled by the scenery builder.
struct SetPieceData {
    std::string kind;
    engine::Vec2 position;
};

/// The milestone layout's verdict for a piece that shows a checkpoint.
struct CheckpointData {
    int triggerID = 0;  ///< 1, 2, 3, ... in road order
    std::string label;  ///< the distance label, "200", "400", ...
};

struct PieceData {
    std::string name;
    /// Cave art instead of open ground.
    bool underground = false;
    /// Top surface, left to right, from x = 0 to x = the piece width.
    std::vector<engine::Vec2> surface;
    /// x of the checkpoint group (flag, label and trigger) that every piece carries.
    float checkpointX = 96.f;
    /// Set by the milestone layout on the pieces that show their checkpoint.
    std::optional<CheckpointData> checkpoint;
    /// Set by the milestone layout: the piece shows its fuel group.
    bool fuel = false;
    /// Fuel cans of the piece's fuel group.
    std::vector<engine::Vec2> fuelCans;
    /// Coin groups; each coin's position.
    std::vector<std::vector<engine::Vec2>> coins;
    std::vector<KillZoneData> killZones;
    /// Crash points (tag "CrashPoint", rocks).
    std::vector<ZoneBox> crashPoints;
    std::vector<ZoneTriggerData> zones;
    std::vector<SetPieceData> setPieces;
    /// The finish marker "ThemeComplete" (the last piece only): its foot on the surface.
    std::optional<engine::Vec2> finish;

    /// Surface height at local x (clamped to the ends); 0 without a surface.
    float HeightAt(float x) const;
};

struct LevelData {
    int level = 0;
    int theme = 0;
    std::string name;  ///< "Level0" ...
    float pieceWidth = 100.f;
    /// The car is dropped at x = 15 from this height at the start (-10 underground).
    float startDropHeight = 20.f;
    bool undergroundStart = false;
    std::vector<PieceData> pieces;

    /// Road length, metres.
    float Length() const { return pieceWidth * static_cast<float>(pieces.size()); }
    /// World x of the finish marker; -1 when there is none.
    float FinishX() const;
};

}  // namespace content
