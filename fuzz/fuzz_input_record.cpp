// The input record of a run (the rivals' replays): parsing any text never crashes, and a
// record that parses writes out as text that parses again.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/rivals/rv_input_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    game::RV_InputData record;
    if (!game::RV_InputData::FromJson(fuzz::Text(data, size), record)) return 0;
    game::RV_InputData again;
    if (!game::RV_InputData::FromJson(record.ToJson(), again)) std::abort();
    return 0;
}
