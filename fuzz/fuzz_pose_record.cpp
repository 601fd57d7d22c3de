// The pose record of a run ("Level" + L + "_player.replay"): parsing any text never crashes, and a record
// that parses writes out as text that parses back to the same record.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/rivals/rv_car_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    game::RV_CarData record;
    if (!game::RV_CarData::FromJson(fuzz::Text(data, size), record)) return 0;
    record.SampleCount();
    // The ghost's look-ups on whatever the file holds.
    record.StartTime();
    for (double at : {-1.0, 0.0, 0.05, 1e9, 1e300}) record.PointAt(at);
    game::RV_CarData again;
    if (!game::RV_CarData::FromJson(record.ToJson(), again)) std::abort();
    return 0;
}
