// AudioSource on the null backend: when sounds end, by clip length and pitch on real time.

#include "tests/engine/audio/audio_fixture.h"

namespace engine::test {
namespace {

// Exercises sources by stepping the world in fixed 1/60 s frames and checking them on both sides
// of the frame where a sound should end. A one-second clip at pitch 1 must still play after 59
// frames and be over after 60, so an error of one frame either way fails. Sources and clips come
// from the fixture, which reopens the null backend for each test. Beyond timing, the tests count
// busy voices to see that sounds which ended, were stopped or lost their object give their voice
// back.
struct Timing {
    const char* name;
    float pitch;
    bool loop;
    int lastPlayingFrame;  ///< frames after Play at which it still plays
    int firstSilentFrame;  ///< -1: never (looping)
};

class AudioTiming : public AudioTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(AudioTiming, OneSecondClipPlaysForLengthOverPitch) {
    const Timing t = GetParam();
    AudioSource* s = Source(Clip(1.0), t.loop);
    s->SetPitch(t.pitch);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(t.lastPlayingFrame);
    EXPECT_TRUE(s->isPlaying()) << "frame " << t.lastPlayingFrame;
    // The position wraps at the one-second clip length: 615 frames at pitch 2 is 20.5 s of clip,
    // so time() should read 0.5.
    EXPECT_NEAR(s->time(), std::fmod(t.lastPlayingFrame / 60.0 * t.pitch, 1.0), 1e-4);
    // Looping rows stop here, since -1 is a marker and not a frame to advance to.
    if (t.firstSilentFrame < 0) return;
    Frames(t.firstSilentFrame - t.lastPlayingFrame);
    EXPECT_FALSE(s->isPlaying()) << "frame " << t.firstSilentFrame;
    EXPECT_EQ(s->time(), 0.f);
    EXPECT_EQ(Audio::BusyVoices(), 0);
}

INSTANTIATE_TEST_SUITE_P(NullBackend, AudioTiming,
                         ::testing::Values(Timing{"Pitch1", 1, false, 59, 60},
                                           Timing{"Pitch2", 2, false, 29, 30},
                                           Timing{"HalfPitch", 0.5f, false, 119, 120},
                                           Timing{"Loop", 1, true, 630, -1},
                                           Timing{"LoopPitch2", 2, true, 615, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets the pitch from inside a frame, as the car's engine sound does.
struct PitchAtFrame : Component {
    AudioSource* source = nullptr;
    long long frame = 0;
    float pitch = 1;
    void OnFrame() override {
        // Equality makes the change happen in one frame only, during that frame's OnFrame.
        if (Time::frameCount == frame) source->SetPitch(pitch);
    }
};

TEST_F(AudioTest, PitchChangeCountsFromTheFrameItIsMadeIn) {
    AudioSource* s = Source(Clip(1.0));
    auto* changer = s->gameObject().AddComponent<PitchAtFrame>();
    changer->source = s;
    // Frame 31 must still count at the old pitch. Were it counted at pitch 2, 30/60 s of clip
    // would remain after frame 30 and take 15 frames, ending the sound at 45, where the test still
    // expects it to play.
    changer->frame = 31;
    changer->pitch = 2;
    s->Play();
    // 31/60 s at pitch 1, then the remaining 29/60 s of clip at pitch 2 take 14.5 frames.
    Frames(45);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePositionAndStopEndsAtOnce) {
    AudioSource* s = Source(Clip(1.0));
    s->Play();
    Frames(30);
    s->Pause();
    // Twice the clip's length, so a position that kept moving while paused could not still read
    // 0.5.
    Frames(120);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5, 1e-4);
    s->UnPause();
    Frames(29);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    Frames(10);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Audio::BusyVoices(), 0);
}

TEST_F(AudioTest, PlayRestartsAndTimeScaleDoesNotStopSound) {
    AudioSource* s = Source(Clip(1.0));
    s->Play();
    Time::timeScale = 0;
    // Without the restart below, the clip would have only 20 frames left and fail the check 59
    // frames later.
    Frames(40);
    s->Play();  // from the start again: a full second from here
    Frames(59);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsLayerOverTheClipAndNeverLoop) {
    AudioSource* s = Source(Clip(1.0), /*loop=*/true);
    s->Play();
    s->PlayOneShot(Clip(0.5));
    s->PlayOneShot(Clip(2.0), 0.5f);
    EXPECT_EQ(Audio::BusyVoices(), 3);
    Frames(30);
    EXPECT_EQ(Audio::BusyVoices(), 2);  // the half-second one-shot is over
    // 120 frames in all, exactly the 2.0 s of the longer one-shot.
    Frames(90);
    EXPECT_EQ(Audio::BusyVoices(), 1);  // so is the two-second one; the loop goes on
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.0, 1e-4);  // two whole loops

    AudioSource* fx = Source();
    fx->SetLoop(true);  // one-shots ignore it
    fx->PlayOneShot(Clip(1.0));
    EXPECT_TRUE(fx->isPlaying());  // a one-shot counts as playing
    Frames(60);
    EXPECT_FALSE(fx->isPlaying());

    fx->PlayOneShot(Clip(1.0));
    fx->PlayOneShot(Clip(1.0));
    fx->Stop();  // stops one-shots too
    EXPECT_FALSE(fx->isPlaying());
    // The voice still busy is the first source's loop; Stop on one source leaves the others alone.
    EXPECT_EQ(Audio::BusyVoices(), 1);
}

TEST_F(AudioTest, FullVoicePoolStealsOldestOneShotThenOldestPlainSound) {
    Open({}, /*voices=*/3);
    AudioSource* music = Source(Clip(1.0), /*loop=*/true);
    AudioSource* fxA = Source();
    AudioSource* fxB = Source();
    AudioSource* fxC = Source();
    AudioSource* plain = Source(Clip(5.0));
    AudioSource* engine = Source(Clip(1.0), /*loop=*/true);
    AudioSource* horn = Source(Clip(1.0), /*loop=*/true);
    // One digit per source in the order listed, so "1011000" means music, fxB and fxC are playing.
    auto playing = [&] {
        std::string out;
        for (AudioSource* s : {music, fxA, fxB, fxC, plain, engine, horn})
            out += s->isPlaying() ? '1' : '0';
        return out;
    };

    music->Play();
    fxA->PlayOneShot(Clip(3.0));
    // Stepping a frame between the one-shots gives them different ages, so which is oldest is not
    // in doubt.
    Frames(1);
    fxB->PlayOneShot(Clip(3.0));
    Frames(1);
    EXPECT_EQ(playing(), "1110000");
    fxC->PlayOneShot(Clip(3.0));
    EXPECT_EQ(playing(), "1011000") << "the oldest one-shot gives way";
    plain->Play();
    EXPECT_EQ(playing(), "1001100");
    engine->Play();
    EXPECT_EQ(playing(), "1000110") << "one-shots go before plain sounds";
    // The pool holds music, plain and engine. Music is the oldest but loops, so plain is the one
    // to go.
    horn->Play();
    EXPECT_EQ(playing(), "1000011") << "then the oldest sound that does not loop";
    fxA->PlayOneShot(Clip(1.0));
    EXPECT_EQ(playing(), "1000011") << "only loops left: the new sound is dropped";
    EXPECT_TRUE(Log::Contains("a sound is dropped"));
}

TEST_F(AudioTest, EnableDisableAndDestroyFollowTheComponent) {
    auto* o = SceneObject::Create("Music");
    AudioSource* s = nullptr;
    {
        // The scope closes before the first check, so the clip and loop flag are already set when
        // the component is enabled and starts playing.
        World::ConstructionScope scope;  // as a scene builder sets fields before enabling
        s = o->AddComponent<AudioSource>();
        s->clip = Clip(1.0);
        s->SetLoop(true);
    }
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake";
    o->SetActive(false);
    EXPECT_EQ(Audio::BusyVoices(), 0);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Log::Contains("while disabled or inactive"));
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());

    // With this off, enabling again must stay silent, unlike the reactivation above.
    s->playOnAwake = false;
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    s->PlayOneShot(Clip(1.0));
    Destroy(o);
    // Destroy is deferred to the end of the frame. One frame is far too short for the one-shot to
    // finish and the loop has no end, so zero voices can only come from the destroy.
    Frames(1);
    EXPECT_EQ(Audio::BusyVoices(), 0);
}

TEST_F(AudioTest, MuteKeepsTheSoundRunning) {
    AudioSource* s = Source(Clip(1.0));
    s->SetMute(true);
    s->Play();
    Frames(59);
    EXPECT_TRUE(s->isPlaying());
    s->SetMute(false);
    // Frame 60 counted from Play: the muted frames used up the clip, and unmuting did not restart
    // it.
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace engine::test
