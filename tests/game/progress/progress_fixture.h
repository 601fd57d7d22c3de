/*
 * Gives each garage and shop test a clean engine without sound output or real time. SetUp resets
 * the static services and empties the store, and TearDown undoes this in an order that removes the
 * objects before the input and audio they may use. In between, time passes only when a test calls
 * Frames or Seconds. The widget builders create objects in the current world, so their raw
 * pointers are good only until the next World reset.
 */
#pragma once
// Shared set-up of the garage and shop tests: a fresh world, store and clock, frames of
// 1/60 s, and small builders for the widgets the screens point at.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/progress/keys.h"

namespace game::test {

using namespace engine;

class ProgressFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        World::Get().Reset();
        Time::Reset();
        Prefs::DeleteAll();
        Input::Init(false);
        AudioOptions audio;
        audio.backend = AudioOptions::Backend::Null;
        // Keeps the settings above in force whatever the environment of the machine says.
        audio.readEnvironment = false;
        Audio::Init(audio);
        Log::Clear();
    }
    void TearDown() override {
        // Objects go first, while input and audio are still running.
        World::Get().Reset();
        Input::Shutdown();
        Audio::Shutdown();
        Prefs::DeleteAll();
        // Static, so a scale changed by one test would otherwise slow or stop the next.
        Time::timeScale = 1;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().RunFrame(1.0 / 60);
    }
    // Rounds to the nearest whole frame: 0.3 s gives 18, even if the float product falls just
    // below it.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    static SceneObject* Obj(const std::string& name, bool active = true,
                            SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent ? &parent->transform() : nullptr);
        // Set before any component is added, so a hidden object receives its components while
        // inactive.
        o->SetActive(active);
        return o;
    }
    static Text* TextObj(const std::string& name) { return Obj(name)->AddComponent<Text>(); }
    static Image* ImageObj(const std::string& name) { return Obj(name)->AddComponent<Image>(); }
    static Button* ButtonObj(const std::string& name) {
        SceneObject* o = Obj(name);
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }
    static LocalizedText* PhraseObj(const std::string& name) {
        SceneObject* o = Obj(name);
        o->AddComponent<Text>();
        return o->AddComponent<LocalizedText>();
    }
    /// An animator that only keeps the given triggers (read back with GetBool).
    static Animator* Triggers(const std::string& name, std::vector<std::string> triggers) {
        auto ctrl = std::make_shared<AnimatorController>();
        for (auto& t : triggers) ctrl->AddParameter(t, AnimatorParamType::Trigger);
        auto* a = Obj(name)->AddComponent<Animator>();
        a->SetController(ctrl);
        return a;
    }
    /// A silent clip of `seconds`.
    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
        // The vector is zero-filled, hence silent; 0.2 s at 22050 samples per second makes 4410
        // samples.
        return AudioClip::Create(name, std::vector<int16_t>(static_cast<size_t>(22050 * seconds)),
                                 1, 22050);
    }
};

}  // namespace game::test
