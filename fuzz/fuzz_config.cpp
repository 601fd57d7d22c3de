// The configuration asset GameData/Data.json: any text gives a configuration (its switches
// off where they cannot be read), never a crash or a stack overflow.
#include "engine/storage/json_file.h"
#include "fuzz/fuzz_support.h"
#include "game/shell/data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::Scratch() + "/Data.json";
    fuzz::WriteFile(path, data, size);
    if (auto d = game::Data::LoadFile(path)) d->ActiveSDK();
    return 0;
}
