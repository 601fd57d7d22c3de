// The sound index (assets/audio/sounds.json): any text gives an index whose look-ups name
// files inside the sound folder or nothing, and never throw.
#include <cstdlib>

#include "content/sound_library.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::Scratch() + "/sounds.json";
    fuzz::WriteFile(path, data, size);
    const auto index = content::ReadSoundIndex(path);
    for (const char* name : {"coin", "engine", "crash"}) {
        const std::string file = content::SoundFile(index, name);
        if (file.find("..") != std::string::npos) std::abort();
    }
    for (const char* set : {"gumbolVoices", "music"}) content::SoundSetNames(index, set);
    return 0;
}
