#pragma once
// The level layout step, run when a level is authored (the level tool runs it; the game
// never does): decides which road pieces show a checkpoint and a fuel group, numbers the
// checkpoints and fills their distance labels. Its result is stored with the level.
//
// Rule: every odd road index i = 1, 3, 5, ... gets its checkpoint group switched on,
// numbered 1, 2, 3, ... and labelled 200, 400, 600, ...; even pieces get it switched off.
// Fuel groups are switched on exactly on the pieces i != 0 with i mod (fuelGapValue - 1)
// == 0 (7, 14, 21, ... with the default). So checkpoint k stands on piece 2k - 1.
//
// On the object that holds the level's pieces.

#include <vector>

#include "engine/core/component.h"

namespace game {

class GroundPiece;
class MilestoneValueCalculate;

class UpdateMilestone : public engine::Component {
  public:
    /// One per road piece, in road order (filled by the layout step).
    std::vector<engine::Ref<MilestoneValueCalculate>> milestones;
    /// Running checkpoint number.
    int triggarStartID = 0;
    /// Label of the first checkpoint, metres.
    int milestoneStartValue = 200;
    /// Fuel groups stand on every (fuelGapValue - 1)-th piece.
    int fuelGapValue = 8;
    /// The pieces under this object that carry MilestoneValueCalculate.
    std::vector<engine::Ref<GroundPiece>> mainTerrains;

    /// Label step between two checkpoints, metres.
    static constexpr int kMilestoneStep = 200;

    /// Lays out checkpoints and fuel groups on the road of the generator named
    /// "MainTerrain" (see the rule above).
    void UpdateMilestonesFules();

    /// The rule for one road index, for readers that only need the verdict.
    static bool HasCheckpoint(int roadIndex) { return roadIndex % 2 == 1; }
    static bool HasFuel(int roadIndex, int fuelGapValue = 8);
};

}  // namespace game
