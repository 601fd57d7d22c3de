/*
 * Replaces an index outside its table by a clamped fallback and logs the replacement.
 */
#include "game/progress/stored_index.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

using engine::Log;
using engine::Str;

int StoredIndex(int index, size_t size, const std::string& what, int fallback) {
    if (size == 0) {
        Log::Warning(Str(what, " ", index, ": the table is empty"));
        return -1;
    }
    if (InTable(index, size)) return index;
    // With size 4, a fallback of 9 becomes 3, so the result fits the table.
    const int safe = std::clamp(fallback, 0, static_cast<int>(size) - 1);
    Log::Warning(Str(what, " ", index, " is outside its table of ", size, "; using ", safe));
    return safe;
}

}  // namespace game
