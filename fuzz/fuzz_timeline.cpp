// The --input timeline: any text is a list of events or refused with a reason.
#include <cstdlib>

#include "app/input_timeline.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    app::InputTimeline t;
    std::string error;
    if (!t.Parse(fuzz::Text(data, size), error) && error.empty()) std::abort();
    for (const auto& e : t.events())
        if (e.frame < 1) std::abort();
    return 0;
}
