#pragma once
// The kinds of interactive scenery a level slot can hold, and what each needs of the road
// around its slot. The level tool places slots by this table (and cuts the gaps that
// bridges and platforms span); the set-piece builder fills them by the same table.

#include <cstdint>
#include <string>

namespace content {

struct SetPieceKind {
    const char* name;
    /// Bit t set: the kind belongs to theme t.
    uint32_t themes;
    /// Metres of calm road the piece needs before and after its slot.
    float before, after;
    /// Above 0: the road under the slot is cut into a gap this wide each side, this deep,
    /// with a kill zone of `gapKill` on its floor ("water", "pit" or "spikes").
    float gapHalf = 0, gapDepth = 0;
    const char* gapKill = "";
    /// Metres after the slot that must stay free of hazards (a trap's kick lands there).
    float clearAhead = 0;
};

inline constexpr SetPieceKind kSetPieceKinds[] = {
    // Theme 0: the village.
    {"pumpkin", 0b0001, 5, 5},
    {"statue", 0b0001, 4, 6},
    {"truck", 0b0001, 7, 16},
    {"animal", 0b0001, 3, 3},
    {"bottle", 0b0011, 3, 3},
    {"coconut", 0b1001, 3, 3},
    // Theme 1: the valleys.
    {"bridge", 0b0010, 10, 10, 4.f, 3.4f, "water"},
    {"fence", 0b0010, 6, 5},
    {"stoneFall", 0b0110, 4, 12},
    // Theme 2: the mountains.
    {"pipe", 0b0100, 4, 8},
    {"ladder", 0b0100, 4, 4},
    {"bridgeDevide", 0b0100, 12, 12, 5.f, 3.4f, "spikes"},
    {"rockfall", 0b0100, 4, 34},
    // Theme 3: the jungle hills.
    {"trap", 0b1000, 5, 8, 0, 0, "", 70.f},
    {"rope", 0b1000, 12, 12, 6.f, 3.6f, "pit"},
    {"movingPlatform", 0b1000, 14, 16, 7.f, 3.6f, "pit"},
};

/// The kind named `name`; null when there is none.
inline const SetPieceKind* FindSetPieceKind(const std::string& name) {
    for (const SetPieceKind& k : kSetPieceKinds)
        if (name == k.name) return &k;
    return nullptr;
}

}  // namespace content
