#pragma once
// Designs the road of one level: the height profile of its pieces and the objects on
// them (coins, fuel cans, kill zones, crash points, trigger zones, set-piece slots and the
// finish marker). Deterministic: the same level always gives the same road.
//
// Each theme has its own terrain character — 0 rolling village hills, 1 valleys with
// steeper climbs and gaps, 2 mountains with long climbs and ledges, 3 jungle with pits —
// and the roads get longer (about 1 km to 5 km) and harder level by level. The milestone
// layout (checkpoints and fuel groups) is not decided here: the tool runs the game's own
// layout step on the result.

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
    /// A kicker, a gap `gap` wide and `depth` deep with a kill zone of `kind` on its floor,
    /// and a landing ramp back to the start height.
    void Pit(float kickLen, float kick, float gap, float depth, const std::string& kind);
    /// Level 0's tilt-tutorial jump: a kicker over ground that falls away at once.
    void TutorialJump();
    /// A kicker rising `kick` with low rocks (a crash point) a few metres after its lip.
    void RockJump(float kick);
    /// A ledge: the road ends `height` above a landing slope.
    void Ledge(float height, float landLen);

    /// Fills [cursor, end) with the theme's features and arrives at `endHeight` when set.
    void FillSegment(float end, bool arrive, float endHeight);
    /// One feature of the theme at most `room` metres long.
    void Feature(float room, float endX, bool arrive, float endHeight);

    // --- objects, in world space ---
    void PlaceCoins();
    /// Set-piece slots of the theme's kinds, spread along the road; cuts the gaps that
    /// bridges and platforms span.
    void PlaceSetPieces();
    bool FitsSetPiece(const content::SetPieceKind& kind, float x,
                      const std::vector<float>& placed) const;
    void CutGap(const content::SetPieceKind& kind, float x);
    bool Hazardous(float x0, float x1) const;
    bool Calm(float x0, float x1, float maxSlope) const;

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
