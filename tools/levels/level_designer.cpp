#include "tools/levels/level_designer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace levels {

using content::LevelData;
using content::PieceData;
using content::ZoneBox;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;
/// Half-cosine ease from 0 to 1.
float Ease(float u) { return 0.5f - 0.5f * std::cos(kPi * std::clamp(u, 0.f, 1.f)); }
float Snap(float len) {
    return std::max(LevelDesigner::kStep,
                    std::round(len / LevelDesigner::kStep) * LevelDesigner::kStep);
}

// The car is dropped at x = 15; the first metres stay flat so it lands calmly.
constexpr float kStartFlat = 40.f;
// It is dropped this far above the road, so it stands at the lights in the first frames
// (and the rivals, placed relative to it, come in on the road, not from the sky).
constexpr float kStartDropAbove = 2.5f;
// Around every checkpoint drop point (x = 200 k) the road is flat: a revived car falls
// there, and the flag stands just before it.
constexpr float kCalmBefore = 14.f;
constexpr float kCalmAfter = 12.f;
// Rock crash points: this wide and high, this far after the lip of their kicker.
constexpr float kRockWidth = 2.f, kRockHeight = 0.7f, kRockAhead = 5.5f;
// The widest gap, and the widest in the first 500 m, metres.
constexpr float kMaxGap = 7.5f, kMaxEarlyGap = 5.f;
// The steepest sustained slope of the road (31°): the base car still climbs it.
constexpr float kMaxSlope = 0.6f;
// Average slope the road may need to get back to its start height by the last piece.
constexpr float kReturnSlope = 0.2f;
// Pickups float this far above the surface.
constexpr float kCoinLift = 1.3f;
constexpr float kFuelLift = 1.0f;
constexpr float kCoinSpacing = 1.6f;
// The ramps that ease the road into the level ground around a gap, metres.
constexpr float kLevelRamp = 12.f;
// Length of the ramp with which a stretch arrives at a set height, metres.
constexpr float kArrival = 60.f;
// Level 0's two tutorial jumps: where their kickers start, and the flat run-up before each.
constexpr float kTutorialJumpAt[2] = {95.f, 330.f};
constexpr float kTutorialRunUp = 45.f;

}  // namespace

int LevelDesigner::PieceCount(int level) {
    return static_cast<int>(std::lround(10.0 + 40.0 * level / 23.0));
}

LevelDesigner::LevelDesigner(int level)
    : level_(level),
      theme_(level / 6),
      indexInTheme_(level % 6),
      d_(static_cast<float>(level % 6) / 5.f),
      global_(static_cast<float>(level) / 23.f),
      state_(0x9E3779B9u ^ (static_cast<uint32_t>(level + 1) * 0x85EBCA6Bu)),
      pieces_(PieceCount(level)),
      length_(kPieceWidth * static_cast<float>(PieceCount(level))) {
    if (state_ == 0) state_ = 1;
    h_.assign(static_cast<size_t>(std::lround(length_ / kStep)) + 1, 0.f);
}

float LevelDesigner::Uniform(float a, float b) {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return a + (b - a) * static_cast<float>(state_ >> 8) / 16777216.f;
}

int LevelDesigner::Pick(int n) {
    return std::min(n - 1, static_cast<int>(Uniform(0.f, static_cast<float>(n))));
}

// --- profile -------------------------------------------------------------------------------

void LevelDesigner::Emit(float len, const Shape& shape) {
    const float x0 = cursor_, y0 = y_;
    const size_t first = static_cast<size_t>(std::lround(x0 / kStep)) + 1;
    const size_t last =
        std::min(h_.size() - 1, static_cast<size_t>(std::lround((x0 + len) / kStep)));
    for (size_t i = first; i <= last; ++i) h_[i] = y0 + shape(static_cast<float>(i) * kStep - x0);
    cursor_ = x0 + len;
    y_ = y0 + shape(len);
}

float LevelDesigner::HeightAt(float x) const {
    const float f = std::clamp(x / kStep, 0.f, static_cast<float>(h_.size() - 1));
    const size_t i = static_cast<size_t>(std::floor(f));
    if (i + 1 >= h_.size()) return h_.back();
    const float t = f - static_cast<float>(i);
    return h_[i] + (h_[i + 1] - h_[i]) * t;
}

float LevelDesigner::SlopeAt(float x) const {
    return (HeightAt(x + kStep) - HeightAt(x - kStep)) / (2 * kStep);
}

float LevelDesigner::MinHeight(float x0, float x1) const {
    float m = HeightAt(x0);
    for (float x = x0; x <= x1; x += kStep) m = std::min(m, HeightAt(x));
    return std::min(m, HeightAt(x1));
}

void LevelDesigner::Flat(float len) {
    Emit(Snap(len), [](float) { return 0.f; });
}

void LevelDesigner::Ramp(float len, float rise) {
    len = Snap(len);
    Emit(len, [=](float t) { return rise * Ease(t / len); });
}

void LevelDesigner::Roll(float len, float amp, int waves) {
    len = Snap(len);
    const float w = static_cast<float>(std::max(1, waves));
    Emit(len, [=](float t) { return amp * 0.5f * (1.f - std::cos(2 * kPi * w * t / len)); });
}

void LevelDesigner::Valley(float len, float depth) {
    len = Snap(len);
    Emit(len, [=](float t) { return -depth * 0.5f * (1.f - std::cos(2 * kPi * t / len)); });
}

void LevelDesigner::Bumps(float len, float amp, float wavelength) {
    const float waves = std::max(1.f, std::round(len / wavelength));
    len = Snap(waves * wavelength);
    Emit(len, [=](float t) { return amp * 0.5f * (1.f - std::cos(2 * kPi * waves * t / len)); });
}

void LevelDesigner::Jump(float kickLen, float kick, float landLen, float drop) {
    kickLen = Snap(kickLen);
    landLen = Snap(landLen);
    lips_.push_back(cursor_ + kickLen);
    ++jumps_;
    Emit(kickLen + landLen, [=](float t) {
        if (t <= kickLen) return kick * (t / kickLen) * (t / kickLen);
        return kick - (kick + drop) * Ease((t - kickLen) / landLen);
    });
}

void LevelDesigner::TutorialJump() {
    // A kicker, then ground that falls away at once and levels out for the landing: the car
    // leaves the lip in the air whatever its speed, which is when the tilt hint shows.
    const float kickLen = 12.f, kick = 2.2f, landLen = 20.f, drop = 1.5f;
    lips_.push_back(cursor_ + kickLen);
    tutorialLips_.push_back(cursor_ + kickLen);
    ++jumps_;
    Emit(kickLen + landLen, [=](float t) {
        if (t <= kickLen) return kick * (t / kickLen) * (t / kickLen);
        return kick - (kick + drop) * std::sin(0.5f * kPi * (t - kickLen) / landLen);
    });
}

void LevelDesigner::RockJump(float kick) {
    // A kicker, then the road falls away steeply with low rocks in the dip: a car that
    // takes off flies high over them, a slow one rolls down into them.
    const float kickLen = 8.f, dropLen = 10.f, landLen = 14.f;
    const float drop = kick + 1.f;
    const float x0 = cursor_;
    const float lip = x0 + kickLen;
    lips_.push_back(lip);
    hazards_.push_back({lip - 4.f, lip + kRockAhead + 4.f});
    ++rocks_;
    Emit(kickLen + dropLen + landLen, [=](float t) {
        if (t <= kickLen) return kick * (t / kickLen) * (t / kickLen);
        return kick - drop * Ease((t - kickLen) / dropLen);
    });
    const float x = lip + kRockAhead, half = kRockWidth * 0.5f;
    const float ground = MinHeight(x - half, x + half);
    const float bottom = ground - 0.3f, top = ground + kRockHeight;
    crashes_.push_back(ZoneBox{{x, (bottom + top) * 0.5f}, {kRockWidth, top - bottom}});
}

void LevelDesigner::Pit(float kickLen, float kick, float gap, float depth,
                        const std::string& kind) {
    kickLen = Snap(kickLen);
    gap = Snap(gap);
    const float landLen = 16.f;
    const float landing = kick - 1.f;  // below the lip, so a jump carries over
    const float x0 = cursor_, y0 = y_;
    lips_.push_back(x0 + kickLen);
    ++pits_;
    hazards_.push_back({x0 + kickLen - 6.f, x0 + kickLen + gap + 4.f});
    Emit(kickLen + gap + landLen, [=](float t) {
        if (t <= kickLen) return kick * (t / kickLen) * (t / kickLen);
        if (t < kickLen + gap) return -depth;
        return landing * (1.f - Ease((t - kickLen - gap) / landLen));
    });
    // The kill zone covers the whole floor, from wall to wall.
    const float floorY = y0 - depth;
    kills_.push_back(
        {kind, ZoneBox{{x0 + kickLen + gap * 0.5f, floorY + 0.75f}, {gap - 0.2f, 1.5f}}});
}

void LevelDesigner::Ledge(float height, float landLen) {
    const float top = 6.f;
    landLen = Snap(landLen);
    Emit(top + landLen, [=](float t) {
        if (t <= top) return 0.f;
        return -height - 1.5f * Ease((t - top) / landLen);
    });
}

// --- features by theme ---------------------------------------------------------------------

void LevelDesigner::Feature(float room, float endX, bool arrive, float endHeight) {
    const float finalX = length_ - kPieceWidth;
    // How far the height may stray and still get back to where the road must arrive.
    auto clampRise = [&](float rise, float len) {
        const float xe = cursor_ + len;
        const float target = arrive ? endHeight : startHeight_;
        const float budget = kReturnSlope * std::max(0.f, (arrive ? endX : finalX) - xe);
        const float lo = std::max(lo_, target - budget), hi = std::min(hi_, target + budget);
        return std::clamp(y_ + rise, std::min(lo, hi), std::max(lo, hi)) - y_;
    };
    auto fits = [&](float len) { return len <= room; };

    // Level 0 teaches flying with two jumps, one for each tilt tutorial: each after a
    // straight run-up, so even the first car takes off, and far apart, so the hints come
    // one at a time (the first-race tutorial, then the first jump, then the second).
    if (level_ == 0 && tutorialLips_.size() < 2) {
        const float at = kTutorialJumpAt[tutorialLips_.size()];
        const float runUp = at - kTutorialRunUp;
        if (cursor_ < runUp) {
            // The ordinary road until the run-up starts.
            if (runUp - cursor_ < 20.f) {
                Flat(runUp - cursor_);
                return;
            }
            room = std::min(room, runUp - cursor_);
        } else if (cursor_ < at) {
            Flat(std::min(room, at - cursor_));
            return;
        } else if (fits(32.f)) {
            TutorialJump();
            return;
        }
    }
    // Every level has its share of hazards, spread along the road, so a careless run can
    // end anywhere; the first 200 m stay clear.
    const float along = (cursor_ - 200.f) / std::max(1.f, finalX - 300.f);
    const int needRocks = level_ == 0 ? 1 : 2 + static_cast<int>(3.f * global_);
    const int needPits =
        level_ == 0 ? 1 : 1 + static_cast<int>(4.f * global_ * (theme_ == 2 ? 0.5f : 1.f));
    if (cursor_ > 200.f && rocks_ < needRocks &&
        along > (static_cast<float>(rocks_) + 0.5f) / static_cast<float>(needRocks) && fits(32.f)) {
        RockJump(Uniform(1.6f, 2.f));
        return;
    }
    if (cursor_ > 200.f && pits_ < needPits &&
        along > (static_cast<float>(pits_) + 0.75f) / static_cast<float>(needPits) && fits(40.f)) {
        const float gap = level_ == 0 ? 4.f : std::min(Uniform(4.f, 5.5f) + 3.f * d_, kMaxGap);
        Pit(9.f, 1.6f + 0.05f * gap, gap, Uniform(6.f, 8.f),
            theme_ <= 1   ? "water"
            : theme_ == 2 ? "spikes"
                          : "pit");
        return;
    }

    enum Kind { kRoll, kRamp, kValley, kJump, kPit, kBumps, kLedge, kLongRamp, kRockJump };
    struct Weight {
        Kind kind;
        float w;
    };
    std::vector<Weight> table;
    switch (theme_) {
        case 0:
            table = {{kRoll, 0.55f},
                     {kRamp, 0.12f},
                     {kJump, 0.18f},
                     {kRockJump, level_ >= 1 ? 0.04f + 0.06f * d_ : 0.f},
                     {kBumps, indexInTheme_ >= 2 ? 0.1f * d_ + 0.03f : 0.f},
                     {kPit, indexInTheme_ >= 1 ? 0.06f + 0.06f * d_ : 0.f}};
            break;
        case 1:
            table = {{kValley, 0.35f},          {kRamp, 0.2f}, {kRoll, 0.15f},
                     {kPit, 0.12f + 0.1f * d_}, {kJump, 0.1f}, {kRockJump, 0.06f + 0.06f * d_}};
            break;
        case 2:
            table = {{kLongRamp, 0.4f}, {kLedge, 0.1f + 0.08f * d_}, {kRoll, 0.15f},
                     {kJump, 0.1f},     {kPit, 0.04f + 0.08f * d_},  {kValley, 0.1f}};
            break;
        default:
            table = {{kPit, 0.22f + 0.12f * d_},
                     {kBumps, 0.2f},
                     {kRoll, 0.2f},
                     {kJump, 0.15f},
                     {kValley, 0.15f}};
            break;
    }
    float total = 0;
    for (const Weight& w : table) total += w.w;
    float r = Uniform(0.f, total);
    Kind kind = table.front().kind;
    for (const Weight& w : table) {
        if (r < w.w) {
            kind = w.kind;
            break;
        }
        r -= w.w;
    }

    const float g = global_;
    switch (kind) {
        case kRoll: {
            const float lambda = Uniform(28.f, 55.f) * (1.f - 0.25f * g);
            const int waves = std::max(1, static_cast<int>(std::min(room, 120.f) / lambda));
            const float len = waves * lambda;
            if (!fits(len)) break;
            const float amp = Uniform(1.2f, 2.6f) + (theme_ == 0 ? 1.5f : 2.5f) * d_ + 1.5f * g;
            Roll(len, std::min(amp, lambda * kMaxSlope * 0.8f / kPi), waves);
            return;
        }
        case kRamp: {
            const float len = std::min(room, Uniform(30.f, 80.f));
            const float steep =
                std::min(kMaxSlope, theme_ == 1 ? 0.3f + 0.25f * d_ : 0.2f + 0.15f * d_);
            const float rise = (Chance(0.5f) ? 1.f : -1.f) * steep * len * 2.f / kPi;
            Ramp(len, clampRise(rise, len));
            return;
        }
        case kLongRamp: {
            if (room < 60.f) break;
            const float len = std::min(room, Uniform(90.f, 174.f));
            const float steep = std::min(kMaxSlope, 0.22f + 0.2f * d_ + 0.05f * g);
            float rise = steep * len * 2.f / kPi;
            if (y_ > hi_ - 0.5f * rise || Chance(0.3f)) rise = -rise;
            Ramp(len, clampRise(rise, len));
            return;
        }
        case kValley: {
            const float len = Uniform(35.f, 70.f) * (1.f - 0.2f * d_);
            if (!fits(len)) break;
            const float steep = std::min(kMaxSlope, 0.35f + 0.25f * d_);
            const float depth = std::min(Uniform(4.f, 7.f) + 7.f * d_ + 3.f * g, len * steep / kPi);
            Valley(len, depth);
            return;
        }
        case kJump: {
            const float kickLen = Uniform(8.f, 12.f), landLen = Uniform(18.f, 28.f);
            if (!fits(kickLen + landLen)) break;
            const float kick = Uniform(1.2f, 1.8f) + 0.8f * d_;
            const float drop = clampRise(-(Uniform(-1.f, 2.5f) + 3.f * d_), kickLen + landLen);
            Jump(kickLen, kick, landLen, -drop);
            return;
        }
        case kRockJump: {
            if (!fits(32.f) || cursor_ < 200.f) break;
            RockJump(Uniform(1.6f, 2.1f));
            return;
        }
        case kPit: {
            const float kickLen = Uniform(8.f, 10.f);
            const float gap = std::min(std::round(Uniform(3.5f, 4.5f) + 2.5f * d_ + 1.5f * g),
                                       cursor_ < 500.f ? kMaxEarlyGap : kMaxGap);
            if (!fits(kickLen + gap + 16.f)) break;
            const char* kinds[] = {"water", "pit", "spikes"};
            std::string kindName = theme_ == 0   ? "water"
                                   : theme_ == 1 ? (Chance(0.5f) ? "water" : "pit")
                                   : theme_ == 2 ? "spikes"
                                                 : kinds[Pick(3)];
            if (cursor_ < 200.f) break;
            Pit(kickLen, 1.8f + 0.08f * gap, gap, Uniform(6.f, 9.f), kindName);
            return;
        }
        case kBumps: {
            const float len = Uniform(18.f, 36.f);
            if (!fits(len)) break;
            Bumps(len, 0.3f + 0.3f * d_, Uniform(5.f, 8.f));
            return;
        }
        case kLedge: {
            const float height = Uniform(3.f, 4.5f) + 4.f * d_;
            if (!fits(6.f + 30.f) || y_ - height < lo_ + 4.f) break;
            Ledge(height, 30.f);
            return;
        }
    }
    // Nothing of the theme fits: a short gentle stretch towards where the road must go.
    const float len = std::min(room, 20.f);
    Ramp(len, clampRise(Uniform(-1.5f, 1.5f), len));
}

void LevelDesigner::FillSegment(float end, bool arrive, float endHeight) {
    // Arriving at a set height keeps its last metres for a gentle ramp there.
    const float reserve = arrive ? kArrival : 0.f;
    while (end - reserve - cursor_ >= 20.f)
        Feature(end - reserve - cursor_, end, arrive, endHeight);
    const float rest = end - cursor_;
    if (rest > 0.25f) {
        if (arrive)
            Ramp(rest, endHeight - y_);
        else
            Flat(rest);
    }
    // Land exactly on the segment end so calm zones line up with the checkpoints.
    cursor_ = end;
}

// --- the level -----------------------------------------------------------------------------

LevelData LevelDesigner::Design() {
    const bool underground = level_ == 8;
    startHeight_ = underground ? -16.f : 0.f;
    switch (theme_) {
        case 0:
            lo_ = -8.f, hi_ = 18.f;
            break;
        case 1:
            lo_ = -25.f, hi_ = 25.f;
            break;
        case 2:
            lo_ = -10.f, hi_ = 95.f;
            break;
        default:
            lo_ = -15.f, hi_ = 18.f;
            break;
    }
    if (underground) lo_ = -24.f;
    y_ = startHeight_;
    cursor_ = 0.f;
    std::fill(h_.begin(), h_.end(), startHeight_);

    const float finalX = length_ - kPieceWidth;
    Flat(kStartFlat);
    for (int k = 1;; ++k) {
        const float drop = 200.f * static_cast<float>(k);
        const float calm0 = drop - kCalmBefore;
        if (calm0 >= finalX) break;
        if (underground && k == 1) {
            // The cave: low roof, so the road stays down.
            const float hi = hi_;
            hi_ = startHeight_ + 3.f;
            FillSegment(calm0, false, startHeight_);
            hi_ = hi;
        } else if (underground && k == 2) {
            // Level 8 climbs out of the cave before the second checkpoint.
            Roll(40.f, 1.5f, 1);
            Ramp(calm0 - cursor_, -y_);
        } else {
            const bool last = drop + 200.f - kCalmBefore >= finalX && drop + kCalmAfter >= finalX;
            FillSegment(calm0, last, startHeight_);
        }
        const float calm1 = std::min(drop + kCalmAfter, finalX);
        Flat(calm1 - cursor_);
    }
    FillSegment(finalX, true, startHeight_);
    Flat(kPieceWidth);

    // Trigger zones.
    if (underground) {
        zones_.push_back({"underground", ZoneBox{{22.f, startHeight_ + 5.f}, {4.f, 14.f}}, true});
        const float exitX = 420.f;
        zones_.push_back(
            {"underground", ZoneBox{{exitX, HeightAt(exitX) + 5.f}, {4.f, 14.f}}, false});
    }
    if (level_ == 0) {
        for (size_t i = 0; i < tutorialLips_.size(); ++i) {
            const float x = tutorialLips_[i] - 2.f;
            zones_.push_back(
                {"tiltTutorial", ZoneBox{{x, HeightAt(x) + 4.f}, {8.f, 12.f}}, i == 1});
        }
    }
    PlaceCoins();
    PlaceSetPieces();
    return Split();
}

// --- objects -------------------------------------------------------------------------------

bool LevelDesigner::Hazardous(float x0, float x1) const {
    for (const Span& s : hazards_)
        if (x1 >= s.x0 && x0 <= s.x1) return true;
    return false;
}

bool LevelDesigner::Calm(float x0, float x1, float maxSlope) const {
    for (float x = x0; x <= x1; x += 1.f)
        if (std::fabs(SlopeAt(x)) > maxSlope) return false;
    return true;
}

void LevelDesigner::PlaceCoins() {
    const int perPiece = 2 + (theme_ >= 2 ? 1 : 0);
    for (int p = 0; p < pieces_ - 1; ++p) {
        const float base = kPieceWidth * static_cast<float>(p);
        for (int attempt = 0, placed = 0; attempt < 12 && placed < perPiece; ++attempt) {
            const int count = 6 + Pick(7);
            const float span = kCoinSpacing * static_cast<float>(count - 1);
            const float x0 = base + Uniform(4.f, 90.f - span);
            const float x1 = x0 + span;
            if (x0 < 25.f || Hazardous(x0 - 2.f, x1 + 2.f) || !Calm(x0, x1, 0.5f)) continue;
            // Not on top of the checkpoint flag of the piece.
            if (x1 > base + 88.f) continue;
            bool overlaps = false;
            for (const auto& g : coins_)
                if (!g.empty() && x1 + 3.f >= g.front().x && x0 - 3.f <= g.back().x)
                    overlaps = true;
            if (overlaps) continue;
            std::vector<Vec2> group;
            for (int c = 0; c < count; ++c) {
                const float x = x0 + kCoinSpacing * static_cast<float>(c);
                group.push_back({x, HeightAt(x) + kCoinLift});
            }
            coins_.push_back(std::move(group));
            ++placed;
        }
    }
}

void LevelDesigner::PlaceSetPieces() {
    // Each theme has its own scenery; a level takes 2 to 4 of its theme's kinds, starting at
    // its place in the theme, so the six levels of a theme show every kind.
    static const std::vector<std::string> kThemeKinds[4] = {
        {"pumpkin", "bottle", "statue", "truck", "coconut"},
        {"bridge", "stoneFall", "fence", "bottle"},
        {"pipe", "bridgeDevide", "ladder", "rockfall", "stoneFall"},
        {"trap", "rope", "coconut", "movingPlatform"},
    };
    const auto& kinds = kThemeKinds[theme_];
    std::vector<std::string> wanted;
    if (level_ == 0) {
        wanted = {"coconut"};  // the first road stays gentle
    } else {
        const int count = 2 + static_cast<int>(std::lround(2.f * d_));
        for (int i = 0; i < count; ++i)
            wanted.push_back(kinds[static_cast<size_t>(indexInTheme_ + i) % kinds.size()]);
    }
    // The animals of the first four levels (their calls: cows, dogs, deer, bears).
    if (level_ <= 3) wanted.push_back("animal");

    const float first = 150.f, last = length_ - 2 * kPieceWidth;
    std::vector<float> placed;
    for (size_t i = 0; i < wanted.size(); ++i) {
        // Spread along the road: look for the spot nearest to this piece's share of it.
        const float target = first + (last - first) * (static_cast<float>(i) + 0.5f) /
                                         static_cast<float>(wanted.size());
        // The wanted kind, else another of the theme where the road has no room for it.
        std::vector<std::string> tries{wanted[i]};
        for (const auto& k : kinds)
            if (k != wanted[i] && std::find(wanted.begin(), wanted.end(), k) == wanted.end())
                tries.push_back(k);
        const content::SetPieceKind* kind = nullptr;
        float best = -1.f;
        for (size_t n = 0; n < tries.size() && best < 0; ++n) {
            kind = content::FindSetPieceKind(tries[n]);
            if (!kind) continue;
            for (float dx = 0; dx <= last - first && best < 0; dx += 1.f)
                for (float x : {target + dx, target - dx})
                    if (best < 0 && x >= first && x <= last && FitsSetPiece(*kind, x, placed))
                        best = x;
        }
        if (best < 0 || !kind) {
            std::fprintf(stderr, "Level%d: no place for a %s\n", level_, wanted[i].c_str());
            continue;
        }
        placed.push_back(best);
        const float y = HeightAt(best);
        if (kind->gapHalf > 0) CutGap(*kind, best);
        sets_.push_back({kind->name, Vec2{best, y}});
    }
}

bool LevelDesigner::FitsSetPiece(const content::SetPieceKind& kind, float x,
                                 const std::vector<float>& placed) const {
    const float x0 = x - kind.before, x1 = x + kind.after;
    const bool gap = kind.gapHalf > 0;
    // Inside one piece, clear of the flat checkpoint stretches at the piece ends (a gap's
    // piece also keeps room for the ramps that level the ground around it).
    const float base = kPieceWidth * std::floor(x / kPieceWidth);
    const float margin = 16.f + (gap ? kLevelRamp : 0.f);
    if (x0 < base + margin || x1 > base + kPieceWidth - margin) return false;
    for (float p : placed)
        if (std::fabs(p - x) < 45.f) return false;
    if (Hazardous(x0 - 4.f - (gap ? kLevelRamp : 0.f),
                  x1 + 4.f + kind.clearAhead + (gap ? kLevelRamp : 0.f)))
        return false;
    if (!gap) return Calm(x0, x1, 0.12f);
    // A gap is cut into ground that is levelled first: it must not stray far from level.
    if (!Calm(x0 - kLevelRamp, x1 + kLevelRamp, 0.3f)) return false;
    float lo = HeightAt(x0), hi = lo;
    for (float t = x0 - kLevelRamp; t <= x1 + kLevelRamp; t += kStep)
        lo = std::min(lo, HeightAt(t)), hi = std::max(hi, HeightAt(t));
    return hi - lo <= 3.f;
}

void LevelDesigner::CutGap(const content::SetPieceKind& kind, float x) {
    const float top = HeightAt(x), floorY = top - kind.gapDepth;
    const float a = x - kind.gapHalf, b = x + kind.gapHalf;
    const float x0 = x - kind.before, x1 = x + kind.after;
    // Level ground at the slot's height over the piece's stretch, eased into the road
    // around it, and the gap between with steep walls.
    for (size_t i = 0; i < h_.size(); ++i) {
        const float t = static_cast<float>(i) * kStep;
        if (t > a && t < b) {
            h_[i] = floorY;
        } else if (t >= x0 && t <= x1) {
            h_[i] = top;
        } else if (t > x0 - kLevelRamp && t < x0) {
            h_[i] += (top - h_[i]) * Ease((t - (x0 - kLevelRamp)) / kLevelRamp);
        } else if (t > x1 && t < x1 + kLevelRamp) {
            h_[i] += (top - h_[i]) * Ease((x1 + kLevelRamp - t) / kLevelRamp);
        }
    }
    hazards_.push_back({a - 6.f, b + 4.f});
    kills_.push_back(
        {kind.gapKill, ZoneBox{{x, floorY + 0.75f}, {2.f * kind.gapHalf - 1.2f, 1.5f}}});
}

// --- pieces --------------------------------------------------------------------------------

namespace {

/// Keeps the samples that matter: Douglas–Peucker within `tolerance`, and no segment
/// longer than `maxLen` so the collider follows long gentle curves closely.
std::vector<Vec2> Simplify(const std::vector<Vec2>& pts, float tolerance, float maxLen) {
    std::vector<bool> keep(pts.size(), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<size_t, size_t>> stack{{0, pts.size() - 1}};
    while (!stack.empty()) {
        auto [a, b] = stack.back();
        stack.pop_back();
        if (b <= a + 1) continue;
        const Vec2 pa = pts[a], pb = pts[b];
        const Vec2 dir = pb - pa;
        const float len = dir.magnitude();
        float worst = 0;
        size_t at = a;
        for (size_t i = a + 1; i < b; ++i) {
            const Vec2 v = pts[i] - pa;
            const float dist = len > 0 ? std::fabs(v.x * dir.y - v.y * dir.x) / len : v.magnitude();
            if (dist > worst) worst = dist, at = i;
        }
        if (worst > tolerance || len > maxLen) {
            if (worst <= tolerance) at = (a + b) / 2;
            keep[at] = true;
            stack.push_back({a, at});
            stack.push_back({at, b});
        }
    }
    std::vector<Vec2> out;
    for (size_t i = 0; i < pts.size(); ++i)
        if (keep[i]) out.push_back(pts[i]);
    return out;
}

}  // namespace

LevelData LevelDesigner::Split() const {
    LevelData d;
    d.level = level_;
    d.theme = theme_;
    d.name = "Level" + std::to_string(level_);
    d.pieceWidth = kPieceWidth;
    d.undergroundStart = level_ == 8;
    d.startDropHeight = d.undergroundStart ? -10.f : startHeight_ + kStartDropAbove;
    const size_t perPiece = static_cast<size_t>(std::lround(kPieceWidth / kStep));
    for (int p = 0; p < pieces_; ++p) {
        PieceData piece;
        const float base = kPieceWidth * static_cast<float>(p);
        char name[32];
        std::snprintf(name, sizeof name, "Ground%02d", p);
        piece.name = name;
        piece.underground = d.undergroundStart && base < 400.f;
        std::vector<Vec2> samples;
        for (size_t i = 0; i <= perPiece; ++i)
            samples.push_back(
                {static_cast<float>(i) * kStep, h_[static_cast<size_t>(p) * perPiece + i]});
        piece.surface = Simplify(samples, 0.02f, 4.f);
        piece.surface.front().x = 0.f;
        piece.surface.back().x = kPieceWidth;
        auto local = [&](Vec2 w) { return Vec2{w.x - base, w.y}; };
        auto inPiece = [&](float x) {
            return x >= base && (x < base + kPieceWidth || (p == pieces_ - 1 && x <= length_));
        };
        // One fuel can per piece; the milestone layout decides which pieces show it.
        for (float lx : {50.f, 60.f, 40.f, 70.f, 30.f, 80.f, 20.f}) {
            const float x = base + lx;
            if (Hazardous(x - 2.f, x + 2.f) || !Calm(x - 1.f, x + 1.f, 0.5f)) continue;
            piece.fuelCans.push_back(local({x, HeightAt(x) + kFuelLift}));
            break;
        }
        if (piece.fuelCans.empty())
            piece.fuelCans.push_back(local({base + 50.f, HeightAt(base + 50.f) + kFuelLift}));
        for (const auto& g : coins_) {
            std::vector<Vec2> group;
            for (Vec2 c : g)
                if (inPiece(c.x)) group.push_back(local(c));
            if (!group.empty()) piece.coins.push_back(std::move(group));
        }
        for (const auto& k : kills_)
            if (inPiece(k.box.center.x))
                piece.killZones.push_back({k.kind, ZoneBox{local(k.box.center), k.box.size}});
        for (const auto& c : crashes_)
            if (inPiece(c.center.x)) piece.crashPoints.push_back(ZoneBox{local(c.center), c.size});
        for (const auto& z : zones_)
            if (inPiece(z.box.center.x))
                piece.zones.push_back({z.kind, ZoneBox{local(z.box.center), z.box.size}, z.flag});
        for (const auto& s : sets_)
            if (inPiece(s.position.x)) piece.setPieces.push_back({s.kind, local(s.position)});
        if (p == pieces_ - 1) piece.finish = Vec2{15.f, HeightAt(base + 15.f)};
        d.pieces.push_back(std::move(piece));
    }
    return d;
}

}  // namespace levels
