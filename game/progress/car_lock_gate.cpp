/*
 * Keeps the table of garage gates and finds a car's row in it.
 */
#include "game/progress/car_lock_gate.h"

#include <array>

namespace game {

namespace {
// Row i is car i + 1: "SelectedLevel20", "SelectedLevel40", "SelectedLevel61", ...
constexpr std::array<CarLockGate, 12> kGates{{
    {2, 0, 1, 2},
    {4, 0, 1, 4},
    {6, 1, 1, 6},
    {8, 1, 2, 2},
    {10, 1, 2, 4},
    {12, 2, 2, 6},
    {14, 2, 3, 2},
    {16, 2, 3, 4},
    {18, 3, 3, 6},
    {20, 3, 4, 2},
    {22, 3, 4, 4},
    {23, 3, 4, 6},
}};
}  // namespace

const CarLockGate* CarLockGateOf(int index) {
    // Tested while still signed, so 0 and negatives cannot wrap; car 3 then reads row 2, level 6.
    if (index < 1 || index > static_cast<int>(kGates.size())) return nullptr;
    return &kGates[static_cast<size_t>(index - 1)];
}

}  // namespace game
