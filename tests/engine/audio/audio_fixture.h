#pragma once
// A clean world on the null audio backend, and clips made in code.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine::test {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        World::Get().Reset();
        Time::Reset();
        Log::Clear();
        AudioListener::volume = 1;
        Open({});
    }
    void TearDown() override {
        World::Get().Reset();
        Audio::Shutdown();
        AudioClip::ClearCache();
    }

    /// The null backend with `voices` voices (the environment is not read).
    static void Open(AudioOptions options, int voices = 8) {
        if (options.backend == AudioOptions::Backend::Auto)
            options.backend = AudioOptions::Backend::Null;
        options.maxVoices = voices;
        options.readEnvironment = false;
        Audio::Init(options);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().RunFrame(1.0 / 60.0);
    }

    /// Silence of `seconds` at 1 kHz (timing only).
    static std::shared_ptr<AudioClip> Clip(double seconds) {
        return AudioClip::Create("clip", std::vector<int16_t>(std::lround(seconds * 1000)), 1,
                                 1000);
    }

    /// A sine of `hz` at `amplitude`, mono 44.1 kHz.
    static std::shared_ptr<AudioClip> Tone(double seconds, double hz, int amplitude) {
        std::vector<int16_t> s(std::lround(seconds * 44100));
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<int16_t>(amplitude * std::sin(2 * M_PI * hz * i / 44100.0));
        return AudioClip::Create("tone", std::move(s), 1, 44100);
    }

    static AudioSource* Source(std::shared_ptr<AudioClip> clip = nullptr, bool loop = false) {
        auto* o = SceneObject::Create("Speaker");
        auto* s = o->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->SetLoop(loop);
        return s;
    }
};

}  // namespace engine::test
