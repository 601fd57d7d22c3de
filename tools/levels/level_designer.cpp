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
// The widest gap, metres.
constexpr float kMaxGap = 7.5f;
// The steepest sustained slope of the road (31°): the base car still climbs it.
constexpr float kMaxSlope = 0.6f;
// The steepest climb out of a swoop (36°), where the car comes in with speed.
constexpr float kSteepest = 0.72f;
// Average slope the road may need to get back to its start height by the last piece.
constexpr float kReturnSlope = 0.2f;
// How far past a kicker's lip a car may still be in the air, metres.
constexpr float kFlight = 28.f;
// Pickups float this far above the surface.
constexpr float kCoinLift = 1.3f;
constexpr float kFuelLift = 1.0f;
constexpr float kCoinSpacing = 1.6f;
// Length of the ramp with which a stretch arrives at a set height, metres.
constexpr float kArrival = 60.f;
// Level 0's two tutorial jumps: where their kickers start, and the flat run-up before each.
constexpr float kTutorialJumpAt[2] = {95.f, 330.f};
constexpr float kTutorialRunUp = 45.f;
// The big jump before some pits and rock jumps: its kicker, its landing slope and the flat
// road from there to the hazard's own run-in, metres.
constexpr float kLeadKick = 9.f, kLeadLand = 20.f, kLeadFlat = 6.f;
constexpr float kLeadLength = kLeadKick + kLeadLand + kLeadFlat;
// Road between the last event and a big jump before a hazard, metres.
constexpr float kLeadRunUp = 30.f;
// The road is not climbing in the last metres before a hazard.
constexpr float kLevelBeforeHazard = 40.f;
// The fastest car on the road, m/s: a fuel can stands where not even it flies over.
constexpr float kFastest = 17.f;
// The share of the pits and rock jumps that follow one, on level 2 (growing to +0.3).
constexpr float kLeadShare = 0.35f;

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

void LevelDesigner::LeadJump() {
    // Steeper and higher than the road's own kickers, and a landing slope that falls away
    // under the car: the autopilot (or a player who levels the car in the air) comes down on
    // its wheels and keeps its speed; a car held on the throttle turns over backwards and
    // lands on its tail or its roof, and crawls into what follows.
    const float kick = Uniform(2.4f, 2.8f) + 0.6f * global_;
    Jump(kLeadKick, kick, kLeadLand, 1.f);
    Flat(kLeadFlat);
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

void LevelDesigner::MomentumClimb(float drop, float rise, float steep) {
    // Down at a gentle 0.45 at most, then up at `steep` at most: both eased, so the bottom
    // of the swoop is round and the car is pressed into it rather than thrown.
    const float down = Snap(std::max(8.f, drop * kPi / (2.f * 0.45f)));
    const float up = Snap(std::max(8.f, rise * kPi / (2.f * steep)));
    Ramp(down, -drop);
    Ramp(up, rise);
}

// --- events --------------------------------------------------------------------------------

namespace {

// The kinds a level's set-piece slots turn through, per theme: the ones that cannot kill, and
// the ones that span a gap (hazards in their own right).
const std::vector<std::string> kSafeKinds[4] = {
    {"pumpkin", "bottle", "statue", "truck", "coconut"},
    {"stoneFall", "fence", "bottle"},
    {"pipe", "ladder", "rockfall", "stoneFall"},
    {"trap", "coconut"},
};
const std::vector<std::string> kGapKinds[4] = {
    {},
    {"bridge"},
    {"bridgeDevide"},
    {"rope", "movingPlatform"},
};

// A death in the first 500 m offers no revive: nothing there may kill.
constexpr float kNoKillBefore = 505.f;
// A car revived at a checkpoint starts from rest at x = 200 k: the first hazard after it
// leaves it this long a run-up.
constexpr float kRunUpAfterDrop = 48.f;
// Level 8's climb out of its cave ends here, level with the outside road.
constexpr float kCaveExitTop = 330.f;
// Road a car that took off needs after its landing slope before an event, metres.
constexpr float kLanding = 15.f;
// Every event starts with this much flat road, so the car meets it level.
constexpr float kRunIn = 10.f;
// A set piece over a gap has this much more level road before and after its own stretch.
constexpr float kGapApproach = 4.f;
// Events stay this far inside their piece (clear of the flat checkpoint stretches).
constexpr float kEventMargin = 16.f;

}  // namespace

bool LevelDesigner::Hazard(const Event& e) {
    if (e.type != Event::kSetPiece) return true;
    const content::SetPieceKind* k = content::FindSetPieceKind(e.kind);
    return k && k->gapHalf > 0;
}

float LevelDesigner::EventLength(Event::Type type, const std::string& kind, bool afterJump) const {
    const float lead = afterJump ? kLeadLength : 0.f;
    switch (type) {
        case Event::kPit:
            return lead + kRunIn + 9.f + kMaxGap + 16.f;
        case Event::kRocks:
            return lead + kRunIn + 32.f;
        case Event::kSetPiece: {
            const content::SetPieceKind* k = content::FindSetPieceKind(kind);
            if (!k) return 0.f;
            const float ramps = k->gapHalf > 0 ? 2.f * kGapApproach : 0.f;
            return kRunIn + k->before + k->after + 4.f + ramps;
        }
    }
    return 0.f;
}

bool LevelDesigner::PlanSetPiece(int piece, const std::string& kind, float from, float to) {
    const float len = EventLength(Event::kSetPiece, kind);
    const float base = kPieceWidth * static_cast<float>(piece);
    const float a = std::max(from, base + kEventMargin),
                b = std::min(to, base + kPieceWidth - kEventMargin);
    if (len <= 0 || b - a < len) return false;
    events_.push_back({Event::kSetPiece, Snap(Uniform(a, b - len)), len, kind});
    return true;
}

void LevelDesigner::PlanEvents() {
    events_.clear();
    const float finalX = length_ - kPieceWidth;
    // The last events end before the road's arrival ramp to the finish.
    const float lastEnd = finalX - kArrival;
    float prevEnd = kStartFlat;
    // `early`: the first of two events in the piece, kept near its start to leave room.
    auto piecePlace = [&](int j, Event::Type type, const std::string& kind, float from,
                          bool early = false, bool afterJump = false) {
        const float base = kPieceWidth * static_cast<float>(j);
        const bool even = j % 2 == 0;
        // Clear of the flat stretch around the checkpoint drop at the start of an even piece
        // and the one before the flag at the end of an odd piece; a set piece stays inside
        // its piece. A hazard after a checkpoint keeps the revived car's run-up.
        float a = base + (even ? kCalmAfter + 2.f : 4.f),
              b = base + (even ? 98.f : 100.f - kCalmBefore - 1.f);
        if (type == Event::kSetPiece) a = std::max(a, base + 4.f), b = std::min(b, base + 96.f);
        // (A big jump before the hazard is harmless to a slow car: it may lie in the run-up.)
        if (type != Event::kSetPiece && even)
            a = std::max(a, base + kRunUpAfterDrop - (afterJump ? kLeadLength : 0.f));
        // A big jump wants a car at speed: room after the last event to pick it up again.
        a = std::max({a, from, prevEnd + (afterJump ? kLeadRunUp : 6.f)});
        b = std::min(b, lastEnd);
        const float len = EventLength(type, kind, afterJump);
        if (len <= 0 || b - a < len) return false;
        const float start = Uniform(a, early ? std::min(b - len, a + 8.f) : b - len);
        events_.push_back({type, Snap(start), len, kind, afterJump});
        prevEnd = events_.back().start + len;
        return true;
    };

    if (level_ == 0) {
        // The first road: its two tutorial jumps (95 m, 330 m), a few harmless pieces of the
        // village and one small pond past 500 m.
        piecePlace(1, Event::kSetPiece, "coconut", 140.f);
        piecePlace(2, Event::kSetPiece, "bottle", 200.f);
        piecePlace(4, Event::kSetPiece, "animal", 400.f);
        piecePlace(5, Event::kRocks, "", 510.f);
        piecePlace(6, Event::kPit, "water", 600.f);
        piecePlace(7, Event::kSetPiece, "pumpkin", 700.f);
        return;
    }

    const std::vector<std::string>& safe = kSafeKinds[theme_];
    const std::vector<std::string>& gaps = kGapKinds[theme_];
    size_t gapTurn = static_cast<size_t>(indexInTheme_);
    setPieceTurn_ = static_cast<size_t>(indexInTheme_);
    auto nextSafe = [&] { return safe[setPieceTurn_++ % safe.size()]; };
    // The hazard of a piece, by theme: water (village), water, pits and bridges (valleys),
    // spikes, rocks and splitting bridges (mountains), pits and rope bridges and platforms
    // (jungle); rocks on every theme.
    int hazards = 0, rocks = 0;  // laid so far
    auto hazard = [&](Event::Type& type, std::string& kind) {
        const float r = Uniform(0.f, 1.f);
        type = Event::kPit;
        // Every road has its rocks: after the first hazard, rocks until some are laid.
        if (hazards >= 1 && rocks == 0) {
            type = Event::kRocks;
            return;
        }
        switch (theme_) {
            case 0:
                if (r < 0.45f) type = Event::kRocks;
                kind = "water";
                break;
            case 1:
                if (r < 0.35f) {
                    type = Event::kRocks;
                } else if (r < 0.6f) {
                    type = Event::kSetPiece;
                    kind = gaps[gapTurn++ % gaps.size()];
                } else {
                    kind = Chance(0.5f) ? "water" : "pit";
                }
                break;
            case 2:
                if (r < 0.55f) {
                    type = Event::kRocks;
                } else if (r < 0.72f) {
                    type = Event::kSetPiece;
                    kind = gaps[gapTurn++ % gaps.size()];
                } else {
                    kind = "spikes";
                }
                break;
            default:
                if (r < 0.1f) {
                    type = Event::kRocks;
                } else if (r < 0.4f) {
                    type = Event::kSetPiece;
                    kind = gaps[gapTurn++ % gaps.size()];
                } else {
                    static const char* const kinds[] = {"pit", "spikes", "water"};
                    kind = kinds[Pick(3)];
                }
                break;
        }
    };

    const bool underground = level_ == 8;
    // The animals of the first four levels stand in their first set-piece slot.
    bool animal = level_ <= 3;
    for (int j = 1; j + 1 < pieces_; ++j) {
        const float base = kPieceWidth * static_cast<float>(j);
        // Level 8 climbs out of its cave between the first two checkpoints; its top is
        // level from 330 m.
        if (underground && j == 2) continue;
        if (underground && j == 3) {
            piecePlace(j, Event::kSetPiece, nextSafe(), kCaveExitTop);
            continue;
        }
        const bool killOk = base + kEventMargin >= kNoKillBefore;
        if (!killOk) {
            // Before 500 m: a harmless set piece every other piece, every piece on the
            // harder levels.
            if (j % 2 == 1 || global_ >= 0.4f) {
                const std::string kind = animal ? "animal" : nextSafe();
                if (piecePlace(j, Event::kSetPiece, kind, base)) animal = false;
            }
            continue;
        }
        // From 500 m every piece has a hazard and every other one a set piece; the harder
        // levels have a second hazard in many pieces.
        // (The mountains leave room for their long climbs.)
        const float both = std::clamp(0.5f * global_ - 0.1f, 0.f, 0.3f) * (theme_ == 2   ? 0.5f
                                                                           : theme_ == 3 ? 1.5f
                                                                                         : 1.f);
        auto addHazard = [&](bool early) {
            Event::Type type;
            std::string kind;
            hazard(type, kind);
            float from = base;
            // A trap's kick lands in the next 70 m: no hazard there.
            if (!events_.empty() && events_.back().kind == "trap")
                from = events_.back().start + events_.back().length + 70.f;
            // From level 2 some pits and rock jumps come right after a big jump's landing
            // (more on the harder levels): where a careless driver comes to grief.
            const bool lead =
                level_ >= 2 && type != Event::kSetPiece && Chance(kLeadShare + 0.3f * global_);
            if (!(lead && piecePlace(j, type, kind, from, early, true)) &&
                !piecePlace(j, type, kind, from, early))
                return false;
            ++hazards;
            rocks += type == Event::kRocks;
            return true;
        };
        if (j % 2 == level_ % 2) {
            // A piece after a checkpoint keeps its first metres for a set piece (its hazard
            // leaves the revived car its run-up); any other starts with its hazard.
            if (j % 2 == 0) {
                piecePlace(j, Event::kSetPiece, nextSafe(), base, true);
                addHazard(false);
            } else {
                addHazard(true);
                piecePlace(j, Event::kSetPiece, nextSafe(), base);
            }
        } else {
            const bool second = Chance(both);
            addHazard(second);
            if (second) addHazard(false);
        }
    }
    std::sort(events_.begin(), events_.end(),
              [](const Event& a, const Event& b) { return a.start < b.start; });
}

void LevelDesigner::EmitEvent(const Event& e) {
    if (e.afterJump) LeadJump();
    Flat(kRunIn);
    switch (e.type) {
        case Event::kPit: {
            const float gap =
                std::min(Snap(Uniform(4.f, 5.f) + 1.5f * d_ + 1.5f * global_), kMaxGap);
            Pit(9.f, 1.6f + 0.05f * gap, gap, kPitDepth + Uniform(-0.2f, 0.2f), e.kind);
            break;
        }
        case Event::kRocks:
            RockJump(Uniform(1.6f, 2.1f));
            break;
        case Event::kSetPiece: {
            const content::SetPieceKind* kind = content::FindSetPieceKind(e.kind);
            if (!kind) break;
            const float ramps = kind->gapHalf > 0 ? kGapApproach : 0.f;
            const float slot = cursor_ + ramps + 2.f + kind->before;
            sets_.push_back({kind->name, Vec2{slot, y_}});
            Flat(e.length - kRunIn);
            if (kind->gapHalf > 0) CutGap(*kind, slot);
            break;
        }
    }
    // Whatever the event laid, the road goes on from its end.
    if (cursor_ < e.start + e.length) Flat(e.start + e.length - cursor_);
}

// --- the theme's road between the events ---------------------------------------------------

void LevelDesigner::Feature(float room, float endX, bool arrive, float endHeight) {
    const float finalX = length_ - kPieceWidth;
    // How far the height may stray and still get back to where the road must arrive.
    auto clampRise = [&](float rise, float len) {
        const float xe = cursor_ + len;
        const float target = arrive ? endHeight : startHeight_;
        const float budget = kReturnSlope * std::max(0.f, (arrive ? endX : finalX) - xe);
        const float lo = std::max(lo_, target - budget), hi = std::min(hi_, target + budget);
        const float clamped = std::clamp(y_ + rise, std::min(lo, hi), std::max(lo, hi)) - y_;
        // Never steeper than the road may be, whatever the height still owed.
        const float most = kMaxSlope * len * 2.f / kPi;
        return std::clamp(clamped, -most, most);
    };
    auto fits = [&](float len) { return len <= room; };
    // A car that takes off lands some 20 m on: before an event the road that throws it
    // into the air ends that much earlier, so it meets the event on its wheels.
    const bool eventAhead = endX - cursor_ <= room + 0.5f && nextEvent_ < events_.size() &&
                            std::fabs(events_[nextEvent_].start - endX) < 0.5f;
    auto flies = [&](float len) { return fits(len + (eventAhead ? kLanding : 0.f)); };
    // A pit, a rock jump or a gap met from a climb is met slowly: the road in the last
    // metres before one does not climb (unless it must, to arrive where it has to).
    const bool hazardNext = nextEvent_ < events_.size() && Hazard(events_[nextEvent_]);
    auto intoHazard = [&](float len) {
        return hazardNext && cursor_ + len > events_[nextEvent_].start - kLevelBeforeHazard;
    };
    auto settle = [&](float rise, float len) {
        const float r = clampRise(rise, len);
        return intoHazard(len) ? std::min(r, clampRise(0.f, len)) : r;
    };

    // Level 0 teaches flying with two jumps, one for each tilt tutorial: each after a
    // straight run-up, so even the first car takes off, and far apart, so the hints come
    // one at a time (the first-race tutorial, then the first jump, then the second).
    if (level_ == 0 && tutorialLips_.size() < 2) {
        const float at = kTutorialJumpAt[tutorialLips_.size()];
        const float runUp = at - kTutorialRunUp;
        if (cursor_ < runUp) {
            // The ordinary road until the run-up starts.
            if (runUp - cursor_ < 20.f) {
                Flat(std::min(room, runUp - cursor_));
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

    enum Kind { kRoll, kRamp, kValley, kJump, kBumps, kLedge, kLongRamp, kSwoop };
    struct Weight {
        Kind kind;
        float w;
    };
    std::vector<Weight> table;
    const float g = global_;
    switch (theme_) {
        case 0:  // rolling village hills, small kickers
            table = {{kRoll, 0.5f},
                     {kRamp, 0.1f},
                     {kJump, 0.25f + 0.1f * d_},
                     {kBumps, indexInTheme_ >= 2 ? 0.12f * d_ + 0.03f : 0.f},
                     {kSwoop, indexInTheme_ >= 3 ? 0.1f : 0.f}};
            break;
        case 1:  // valleys: swoop down, climb out
            table = {
                {kValley, 0.25f}, {kSwoop, 0.25f}, {kRamp, 0.1f}, {kRoll, 0.1f}, {kJump, 0.35f}};
            break;
        case 2:  // mountains: long climbs and descents, ledges
            table = {{kLongRamp, 0.4f},
                     {kLedge, 0.14f + 0.1f * d_},
                     {kJump, 0.22f},
                     {kSwoop, 0.14f},
                     {kRoll, 0.08f}};
            break;
        default:  // jungle hills: bumps, short steep hills, jumps
            table = {
                {kBumps, 0.22f}, {kRoll, 0.16f}, {kJump, 0.35f}, {kValley, 0.12f}, {kSwoop, 0.12f}};
            break;
    }
    // The mountain roads climb: until they stand high above their start, mostly up.
    if (theme_ == 2 && y_ < startHeight_ + 30.f + 30.f * d_ + 20.f * g && room >= 30.f &&
        Chance(0.6f))
        table = {{kLongRamp, 1.f}};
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

    switch (kind) {
        case kRoll: {
            const float lambda = Uniform(28.f, 55.f) * (1.f - 0.25f * g);
            const int waves = std::max(1, static_cast<int>(std::min(room, 120.f) / lambda));
            const float len = waves * lambda;
            if (!fits(len)) break;
            const float amp = Uniform(1.2f, 2.6f) + (theme_ == 0 ? 1.5f : 2.5f) * d_ + 2.f * g;
            Roll(len, std::min(amp, lambda * kMaxSlope * 0.85f / kPi), waves);
            return;
        }
        case kRamp: {
            const float len = std::min(room, Uniform(30.f, 80.f));
            const float steep =
                std::min(kMaxSlope, theme_ == 1 ? 0.3f + 0.25f * d_ : 0.2f + 0.2f * d_);
            const float rise = (Chance(0.5f) ? 1.f : -1.f) * steep * len * 2.f / kPi;
            Ramp(len, settle(rise, len));
            return;
        }
        case kLongRamp: {
            if (room < 30.f) break;
            const float len = std::min(room, Uniform(80.f, 160.f));
            const float steep = std::min(kMaxSlope, 0.36f + 0.16f * d_ + 0.08f * g);
            float rise = steep * len * 2.f / kPi;
            // Mostly up: the mountain roads climb high and come down in the last stretch.
            if (y_ > hi_ - 0.5f * rise || (y_ > startHeight_ + 30.f && Chance(0.35f))) rise = -rise;
            Ramp(len, settle(rise, len));
            return;
        }
        case kValley: {
            const float len = Uniform(35.f, 70.f) * (1.f - 0.2f * d_);
            if (!fits(len)) break;
            const float steep = std::min(kMaxSlope, 0.35f + 0.25f * d_);
            const float depth = std::min(Uniform(4.f, 7.f) + 7.f * d_ + 3.f * g, len * steep / kPi);
            if (intoHazard(len)) break;
            Valley(len, depth);
            return;
        }
        case kSwoop: {
            // Down into a dip and up a climb steeper than any other on the road: taken
            // with speed it goes by; from a crawl the car pulls itself up slowly.
            const float steep = std::min(kSteepest, 0.5f + 0.15f * d_ + 0.1f * g);
            const float drop = Uniform(3.f, 6.f) + 3.f * g;
            float rise = Uniform(6.f, 10.f) + 8.f * d_ + 6.f * g;
            rise = clampRise(rise - drop, 4.f * rise) + drop;
            if (rise < 4.f) break;
            const float len =
                std::max(8.f, drop * kPi / 0.9f) + std::max(8.f, rise * kPi / (2.f * steep));
            if (!flies(len) || intoHazard(len)) break;
            MomentumClimb(drop, rise, steep);
            return;
        }
        case kJump: {
            const float kickLen = Uniform(8.f, 12.f), landLen = Uniform(18.f, 28.f);
            if (!flies(kickLen + landLen)) break;
            // A second in the air is enough for a car held on the throttle to come down on
            // its tail; the later roads throw it further.
            const float kick = Uniform(1.2f, 1.8f) + 0.8f * d_ + 0.5f * g;
            const float drop =
                settle(-(Uniform(-1.f, 2.5f) + 3.f * d_ + 2.5f * g), kickLen + landLen);
            Jump(kickLen, kick, landLen, -drop);
            return;
        }
        case kBumps: {
            const float len = Uniform(18.f, 36.f);
            if (!fits(len)) break;
            // Low enough that no car rests on its belly between two of them.
            Bumps(len, 0.25f + 0.12f * d_ + 0.1f * g, Uniform(6.f, 9.f));
            return;
        }
        case kLedge: {
            const float height = Uniform(3.f, 4.5f) + 4.f * d_;
            if (!flies(6.f + 30.f) || y_ - height < lo_ + 4.f) break;
            Ledge(height, 30.f);
            return;
        }
    }
    // Nothing of the theme fits: a short gentle stretch towards where the road must go.
    const float len = std::min(room, 20.f);
    Ramp(len, settle(Uniform(-1.5f, 1.5f), len));
}

void LevelDesigner::FillSegment(float end, bool arrive, float endHeight) {
    // Arriving at a set height keeps its last metres for a gentle ramp there.
    const float reserve = arrive ? kArrival : 0.f;
    for (;;) {
        const float limit = end - reserve;
        if (nextEvent_ < events_.size() && events_[nextEvent_].start < limit) {
            const Event& e = events_[nextEvent_];
            if (cursor_ >= e.start - 0.25f) {
                EmitEvent(e);
                ++nextEvent_;
                continue;
            }
            const float room = e.start - cursor_;
            if (room < 20.f)
                Flat(room);
            else
                Feature(room, e.start, false, y_);
            continue;
        }
        if (limit - cursor_ < 20.f) break;
        Feature(limit - cursor_, end, arrive, endHeight);
    }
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
            lo_ = -8.f, hi_ = 14.f;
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
    PlanEvents();
    nextEvent_ = 0;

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
            Ramp(kCaveExitTop - cursor_, -y_);
            FillSegment(calm0, false, 0.f);
        } else {
            const bool last = drop + 200.f - kCalmBefore >= finalX && drop + kCalmAfter >= finalX;
            FillSegment(calm0, last, startHeight_);
        }
        const float calm1 = std::min(drop + kCalmAfter, finalX);
        Flat(calm1 - cursor_);
    }
    FillSegment(finalX, true, startHeight_);
    Flat(kPieceWidth);
    if (nextEvent_ < events_.size())
        std::fprintf(stderr, "Level%d: %zu planned events were not laid\n", level_,
                     events_.size() - nextEvent_);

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

void LevelDesigner::CutGap(const content::SetPieceKind& kind, float x) {
    const float top = HeightAt(x), floorY = top - kind.gapDepth;
    const float a = x - kind.gapHalf, b = x + kind.gapHalf;
    // The gap between steep walls in the slot's flat pad.
    for (size_t i = 0; i < h_.size(); ++i) {
        const float t = static_cast<float>(i) * kStep;
        if (t > a && t < b) h_[i] = floorY;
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

bool LevelDesigner::Airborne(float x) const {
    // Thrown from any point of the last metres along the road's slope there, at the fastest
    // car's speed: still a metre above the road at x?
    for (float p = x - kFlight; p < x - 0.25f; p += kStep) {
        const float slope = SlopeAt(p);
        const float vx = kFastest / std::sqrt(1.f + slope * slope), vy = slope * vx;
        const float t = (x - p) / vx;
        if (HeightAt(p) + vy * t - 4.9f * t * t > HeightAt(x) + 1.f) return true;
    }
    return false;
}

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
        // One fuel can per piece; the milestone layout decides which pieces show it. Not
        // where a car that took off from a kicker flies over it (it would miss a tank).
        auto flownOver = [&](float x) {
            for (float lip : lips_)
                if (x >= lip - 2.f && x <= lip + kFlight) return true;
            return Airborne(x);
        };
        for (float lx : {50.f, 60.f, 40.f, 70.f, 30.f, 80.f, 20.f, 55.f, 45.f, 65.f, 35.f, 75.f}) {
            const float x = base + lx;
            if (Hazardous(x - 2.f, x + 2.f) || !Calm(x - 1.f, x + 1.f, 0.5f) || flownOver(x))
                continue;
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
