// The command line: arguments (the input split at NUL bytes) are options or refused with a
// message; the limits they set are finite.
#include <cmath>
#include <cstdlib>

#include "app/options.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    std::string error;
    auto o = app::ParseOptions(args, error);
    if (!o) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!std::isfinite(o->seconds) || o->seconds > 1e7) std::abort();
    if (o->level > 23) std::abort();
    return 0;
}
