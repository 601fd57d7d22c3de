#pragma once
// Designs the road of one level: the height profile of its pieces and the objects on
// them (coins, fuel cans, kill zones, crash points, trigger zones, set-piece slots and the
// finish marker). Deterministic: the same level always gives the same road.
//
// A road has a rhythm: every 100 m piece carries an event — a set piece, a pit or a rock
// jump — and the road between the events has the character of its theme: 0 rolling village
// hills with small kickers, 1 valleys to swoop through and climb out of, 2 mountains with
// long climbs, drops off ledges and spiked gaps, 3 jungle bumps and pits. The first 500 m
// (where a death offers no revive) carry only set pieces that do not kill. Roads grow from
// about 1 km (level 0) to 5 km (level 23) and get denser and steeper level by level. The
// milestone layout (checkpoints and fuel groups) is not decided here: the tool runs the
// game's own layout step on the result.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/levels/level_data.h"
#include "content/levels/set_piece_kinds.h"

namespace levels {

class LevelDesigner {
  public:
    explicit LevelDesigner(int level);

    /// The level's road, without the milestone layout.
    content::LevelData Design();

    /// Pieces of a level: about 10 (1 km) for level 0 growing to 50 (5 km) for level 23.
    static int PieceCount(int level);

    static constexpr float kPieceWidth = 100.f;
    /// Sampling step of the height profile, metres.
    static constexpr float kStep = 0.5f;
    /// Depth of a pit's floor below the road before its kicker, metres: shallow enough that
    /// the water, spikes or floor show above the HUD's gauges when the car comes near.
    static constexpr float kPitDepth = 3.4f;

  private:
    // --- random numbers with a mapping of our own, so the data does not depend on the
    // standard library's distributions ---
    float Uniform(float a, float b);
    int Pick(int n);  ///< 0 .. n-1
    bool Chance(float p) { return Uniform(0.f, 1.f) < p; }

    // --- the height profile, built left to right from the cursor ---
    using Shape = std::function<float(float t)>;  ///< offset from the start height at t
    /// Writes `len` metres of `shape` from the cursor and moves the cursor on.
    void Emit(float len, const Shape& shape);
    float HeightAt(float x) const;
    float SlopeAt(float x) const;
    float MinHeight(float x0, float x1) const;

    void Flat(float len);
    void Ramp(float len, float rise);
    void Roll(float len, float amp, int waves);
    void Valley(float len, float depth);
    void Bumps(float len, float amp, float wavelength);
    /// A kicker `kickLen` long rising `kick`, then the ground falls `drop` below the start
    /// over `landLen` (negative drop: a rise). Records the landing for crash points.
    void Jump(float kickLen, float kick, float landLen, float drop);
    /// Level 0's tilt-tutorial jump: a kicker over ground that falls away at once.
    void TutorialJump();
    /// A kicker, a gap `gap` wide and `depth` deep with a kill zone of `kind` on its floor,
    /// and a landing ramp back to the start height.
    void Pit(float kickLen, float kick, float gap, float depth, const std::string& kind);
    /// The big jump before a pit or rock jump: some 1.3 s in the air for a car at speed.
    void LeadJump();
    /// A kicker rising `kick` with low rocks (a crash point) a few metres after its lip.
    void RockJump(float kick);
    /// A ledge: the road ends `height` above a landing slope.
    void Ledge(float height, float landLen);
    /// A swoop down `drop` metres into a climb `rise` metres up at up to `steep`: the car
    /// that comes down fast is carried up; one that creeps in crawls.
    void MomentumClimb(float drop, float rise, float steep);

    /// One event on the road: a set piece, a pit or a rock jump, at a planned place.
    struct Event {
        enum Type { kSetPiece, kPit, kRocks } type;
        float start;       ///< where its run-in begins
        float length;      ///< metres of road it takes, run-in included
        std::string kind;  ///< the set piece's kind or the pit's kill zone
        /// A pit or rock jump that follows the landing of a big jump: a car that comes
        /// down on its roof or its tail has lost its speed when it gets there.
        bool afterJump = false;
    };
    /// Plans the level's events piece by piece.
    void PlanEvents();
    /// A set-piece event in piece `piece` if its kind fits there; false when not.
    bool PlanSetPiece(int piece, const std::string& kind, float from, float to);
    void EmitEvent(const Event& e);
    float EventLength(Event::Type type, const std::string& kind, bool afterJump = false) const;
    /// A pit, a rock jump or a set piece over a gap: a car that comes slowly may die there.
    static bool Hazard(const Event& e);

    /// Fills [cursor, end) with the theme's road and the events planned there and arrives
    /// at `endHeight` when `arrive`.
    void FillSegment(float end, bool arrive, float endHeight);
    /// One stretch of the theme's road at most `room` metres long.
    void Feature(float room, float endX, bool arrive, float endHeight);

    // --- objects, in world space ---
    void PlaceCoins();
    /// Cuts the gaps that bridges and platforms span into their flat pads.
    void CutGap(const content::SetPieceKind& kind, float x);
    bool Hazardous(float x0, float x1) const;
    bool Calm(float x0, float x1, float maxSlope) const;
    /// A car on the road a little before x is in the air at x.
    bool Airborne(float x) const;

    content::LevelData Split() const;

    int level_, theme_, indexInTheme_;
    float d_;       ///< difficulty within the theme, 0..1
    float global_;  ///< difficulty over the game, 0..1
    uint32_t state_;
    int pieces_;
    float length_;
    float startHeight_ = 0.f;
    float lo_ = -10.f, hi_ = 20.f;  ///< height band of the theme

    std::vector<float> h_;
    float cursor_ = 0.f;
    float y_ = 0.f;

    struct Span {
        float x0, x1;
    };
    std::vector<Span> hazards_;        ///< pits and their lips: no coins, no fuel
    std::vector<float> lips_;          ///< where jumps take off
    std::vector<float> tutorialLips_;  ///< level 0: the lips of the two tilt-tutorial jumps
    int jumps_ = 0, rocks_ = 0, pits_ = 0;

    std::vector<Event> events_;  ///< planned, in road order
    size_t nextEvent_ = 0;       ///< the first event not yet laid
    size_t setPieceTurn_ = 0;    ///< turns through the theme's kinds

    struct WorldKill {
        std::string kind;
        content::ZoneBox box;
    };
    std::vector<WorldKill> kills_;
    std::vector<content::ZoneBox> crashes_;
    std::vector<content::ZoneTriggerData> zones_;
    std::vector<content::SetPieceData> sets_;
    std::vector<std::vector<engine::Vec2>> coins_;
};

}  // namespace levels
