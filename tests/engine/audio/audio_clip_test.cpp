// Clips from WAV files written here, in the encodings the sound tool and editors produce.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/audio/audio_fixture.h"

namespace engine::test {
namespace {

// A minimal PCM WAV: `frames` frames whose every sample is `sample` (8-bit files store
// unsigned samples, 16-bit signed).
std::string WriteWav(const std::string& name, int bits, int channels, int rate, int frames,
                     int sample) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream f(path, std::ios::binary);
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
    const uint32_t data = block * static_cast<uint32_t>(frames);
    f.write("RIFF", 4);
    put(36 + data, 4);
    f.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate) * block, 4);
    put(block, 2);
    put(static_cast<uint32_t>(bits), 2);
    f.write("data", 4);
    put(data, 4);
    for (int i = 0; i < frames * channels; ++i) put(static_cast<uint32_t>(sample), bits / 8);
    return path;
}

struct WavCase {
    const char* name;
    int bits, channels, rate, frames, stored;
    int16_t expected;  ///< the stored sample as 16-bit
};

class ClipLoading : public AudioTest, public ::testing::WithParamInterface<WavCase> {};

TEST_P(ClipLoading, ReadsFormatLengthAndSamples) {
    const WavCase c = GetParam();
    const std::string path = WriteWav(std::string("hillvex_") + c.name + ".wav", c.bits, c.channels,
                                      c.rate, c.frames, c.stored);
    auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), std::string("hillvex_") + c.name);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->samples(), c.frames);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / c.rate);
    ASSERT_EQ(clip->data().size(), static_cast<size_t>(c.frames * c.channels));
    // SDL's converter may round the last bit differently in its vector and scalar paths.
    EXPECT_NEAR(clip->data().front(), c.expected, 1);
    EXPECT_NEAR(clip->data().back(), c.expected, 1);
    EXPECT_EQ(AudioClip::Load(path), clip) << "cached by path";

    // A loaded clip times like any other.
    AudioSource* s = Source(clip);
    s->Play();
    Frames(static_cast<int>(std::lround(clip->length() * 60)) - 1);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Wav, ClipLoading,
                         ::testing::Values(WavCase{"mono8", 8, 1, 22050, 11025, 0xC0, 0x4000},
                                           WavCase{"stereo16", 16, 2, 44100, 22050, 0xF000, -4096}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, UnreadableWavGivesNullAndALogLine) {
    EXPECT_EQ(AudioClip::Load("/nonexistent/engine.wav"), nullptr);
    EXPECT_TRUE(Log::Contains("cannot load /nonexistent/engine.wav"));

    const std::string junk = (std::filesystem::temp_directory_path() / "hillvex_junk.wav").string();
    std::ofstream(junk) << "not a wave file";
    EXPECT_EQ(AudioClip::Load(junk), nullptr);
    std::remove(junk.c_str());
}

}  // namespace
}  // namespace engine::test
