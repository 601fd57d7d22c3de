// Choosing the output: a failed device falls back to silence; the loopback recorder
// renders through OpenAL Soft on frame time.

#include <cstdio>
#include <filesystem>

#include "engine/core/application.h"
#include "tests/engine/audio/audio_fixture.h"

namespace engine::test {
namespace {

TEST_F(AudioTest, DeviceThatFailsToOpenFallsBackToNullBackend) {
    AudioOptions options;
    options.backend = AudioOptions::Backend::OpenAL;
    options.device = "no-such-device";
    Open(options);
    EXPECT_TRUE(Audio::IsNull());
    EXPECT_TRUE(Log::Contains("cannot open device \"no-such-device\""));

    AudioSource* s = Source(Clip(1.0));
    s->Play();
    Frames(59);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, HeadlessAutoIsNullUnlessRecording) {
    Application::headless = true;
    AudioOptions options;
    options.readEnvironment = false;
    Audio::Init(options);
    EXPECT_STREQ(Audio::BackendName(), "null");

    options.recordPath = (std::filesystem::temp_directory_path() / "hillvex_auto.wav").string();
    Audio::Init(options);
    EXPECT_STREQ(Audio::BackendName(), "openal-record");
    Audio::Shutdown();
    std::remove(options.recordPath.c_str());
}

struct Recording {
    const char* name;
    float pitch;
    float volume;  ///< set on the source once it plays
    float listener;
    double seconds;  ///< how long the tone sounds in the recording
    double hz;       ///< its frequency
};

class AudioRecording : public AudioTest, public ::testing::WithParamInterface<Recording> {};

// Zero crossings over a span of one channel of an interleaved stereo recording, as Hz.
double Frequency(const std::vector<int16_t>& stereo, size_t from, size_t to, int rate) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((stereo[2 * (i - 1)] < 0) != (stereo[2 * i] < 0)) ++crossings;
    return crossings / 2.0 / (static_cast<double>(to - from) / rate);
}

TEST_P(AudioRecording, ToneSoundsForLengthOverPitchAtPitchTimesFrequency) {
    const Recording r = GetParam();
    const std::string path =
        (std::filesystem::temp_directory_path() / (std::string("hillvex_rec_") + r.name + ".wav"))
            .string();
    AudioOptions options;
    options.backend = AudioOptions::Backend::OpenAL;
    options.recordPath = path;
    Open(options);
    ASSERT_STREQ(Audio::BackendName(), "openal-record");

    AudioListener::volume = r.listener;
    AudioSource* s = Source(Tone(0.5, 441, 16000));
    s->SetPitch(r.pitch);
    s->Play();
    s->SetVolume(r.volume);
    Frames(static_cast<int>(r.seconds * 60) - 3);
    EXPECT_TRUE(s->isPlaying()) << "the source follows the frame clock";
    Frames(66 - static_cast<int>(r.seconds * 60));  // to 1.05 s
    EXPECT_FALSE(s->isPlaying());
    Audio::Shutdown();  // finishes the file

    auto rec = AudioClip::Load(path);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->channels(), 2);
    EXPECT_EQ(rec->samples(), 44100 * 105 / 100) << "exactly the frame time that passed";
    const auto& d = rec->data();
    // The output is dithered: silence reads as ±1, the tone as thousands.
    size_t first = 0, last = 0;
    int peak = 0;
    for (size_t i = 0; i < d.size() / 2; ++i)
        if (std::abs(d[2 * i]) > 100) {
            if (!peak) first = i;
            last = i;
            peak = std::max(peak, std::abs(static_cast<int>(d[2 * i])));
        }
    EXPECT_LT(first, 100u) << "starts on the frame it was played in";
    EXPECT_NEAR((last - first) / 44100.0, r.seconds, 0.01);
    EXPECT_NEAR(Frequency(d, first, last, 44100), r.hz, r.hz * 0.01);
    // OpenAL Soft sends a centred mono source to each ear at a gain of about 0.6; source
    // and listener volume scale that.
    EXPECT_NEAR(peak / (16000.0 * r.volume * r.listener), 0.6, 0.05);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(LoopbackRecorder, AudioRecording,
                         ::testing::Values(Recording{"Pitch1", 1, 1, 1, 0.5, 441},
                                           Recording{"Pitch2Quieter", 2, 0.5f, 0.5f, 0.25, 882}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
