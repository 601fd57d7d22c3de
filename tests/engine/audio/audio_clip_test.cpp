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

// A 16-bit PCM file put together piece by piece: samples 0, 1, 2, … (interleaved), an
// optional chunk before the data, a data size that may claim more than is written.
struct PcmFile {
    const char* name;
    int channels = 1;
    int frames = 100;
    int extraChunk = 0;  ///< bytes of a "LIST" chunk before the data (odd: with a pad byte)
    int claimed = 0;     ///< data bytes the header claims (0: what is written)
    int16_t firstSample = 0;
};

std::string WritePcm(const PcmFile& c) {
    const std::string path =
        (std::filesystem::temp_directory_path() / (std::string("hillvex_") + c.name + ".wav"))
            .string();
    std::string bytes;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const uint32_t data = static_cast<uint32_t>(2 * c.channels * c.frames);
    bytes += "RIFF";
    put(0, 4);  // filled in below
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(c.channels), 2);
    put(22050, 4);
    put(22050u * 2 * static_cast<uint32_t>(c.channels), 4);
    put(2 * static_cast<uint32_t>(c.channels), 2);
    put(16, 2);
    if (c.extraChunk > 0) {
        bytes += "LIST";
        put(static_cast<uint32_t>(c.extraChunk), 4);
        bytes.append(static_cast<size_t>(c.extraChunk + (c.extraChunk & 1)), 'x');
    }
    bytes += "data";
    put(c.claimed ? static_cast<uint32_t>(c.claimed) : data, 4);
    for (int i = 0; i < c.frames * c.channels; ++i)
        put(static_cast<uint16_t>(c.firstSample + i), 2);
    const uint32_t riff = static_cast<uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((riff >> (8 * i)) & 0xFF);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

class PcmLoading : public AudioTest, public ::testing::WithParamInterface<PcmFile> {};

// The header alone gives the clip its shape; the samples read later are the file's, as
// SDL gives them (a cut file: the whole frames it holds).
TEST_P(PcmLoading, ShapeFromTheHeaderSamplesFromTheFile) {
    const PcmFile c = GetParam();
    const std::string path = WritePcm(c);
    auto clip = AudioClip::Load(path);
    ASSERT_TRUE(clip);
    const int frames = c.claimed && c.claimed < 2 * c.channels * c.frames
                           ? c.claimed / (2 * c.channels)
                           : c.frames;  // a claim beyond the file: what is there
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), frames);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(frames) / 22050);
    const std::vector<int16_t>& pcm = clip->data();
    ASSERT_EQ(pcm.size(), static_cast<size_t>(frames * c.channels));
    for (size_t i = 0; i < pcm.size(); ++i)
        ASSERT_EQ(pcm[i], static_cast<int16_t>(c.firstSample + static_cast<int>(i))) << i;
    EXPECT_FALSE(Log::Contains("changed since it was loaded"));
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Wav, PcmLoading,
                         ::testing::Values(PcmFile{"plain_mono", 1, 300},
                                           PcmFile{"plain_stereo", 2, 257, 0, 0, -20000},
                                           PcmFile{"odd_chunk_first", 1, 64, 7},
                                           PcmFile{"even_chunk_first", 2, 64, 12},
                                           PcmFile{"claims_more_than_written", 1, 80, 0, 400},
                                           PcmFile{"claims_less_than_written", 2, 80, 0, 100},
                                           PcmFile{"claims_half_a_frame_more", 2, 80, 0, 322}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that changes after Load (removed, or cut shorter): the clip keeps the length it
// was timed with, and a backend that asks for the samples gets that many, with a log line.
TEST_F(AudioTest, ClipWhoseFileChangedAfterLoadKeepsItsLength) {
    for (const bool removed : {true, false}) {
        Log::Clear();
        PcmFile c{"changes", 1, 500, 0, 0, 7};
        const std::string path = WritePcm(c);
        auto clip = AudioClip::Load(path);
        ASSERT_TRUE(clip);
        if (removed) {
            std::remove(path.c_str());
        } else {
            c.frames = 200;
            WritePcm(c);
        }
        const std::vector<int16_t>& pcm = clip->data();
        EXPECT_EQ(clip->samples(), 500) << removed;
        ASSERT_EQ(pcm.size(), 500u) << removed;
        EXPECT_EQ(pcm[0], removed ? 0 : 7) << removed;
        EXPECT_EQ(pcm[499], 0) << removed;
        EXPECT_TRUE(Log::Contains("changed since it was loaded")) << removed;
        AudioClip::ClearCache();
        std::remove(path.c_str());
    }
}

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
