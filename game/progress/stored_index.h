#pragma once
// Checks an index read from the progress store before it indexes a table: a value outside
// the table is logged and replaced, and the stored value is left as it is (nothing saved
// is lost because of a bad read).

#include <cstddef>
#include <string>

namespace game {

/// `index` when 0 <= index < size; otherwise a log line naming `what` and `fallback`
/// (itself clamped into the table). -1, with a log line, when the table is empty.
int StoredIndex(int index, size_t size, const std::string& what, int fallback = 0);

/// True when 0 <= index < size.
inline bool InTable(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

}  // namespace game
