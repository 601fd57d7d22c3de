#pragma once
// Input polled by the frame loop, fed with injected events and with SDL events pushed
// onto SDL's own queue (as a keyboard, a touch screen or a controller would).

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "tests/engine/input/test_actions.h"

namespace engine::test {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        World::Get().Reset();
        Time::Reset();
        Input::Init(true);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::Reset();
        Input::SetWindowSize(800, 600);
        RegisterTestActions();  // the arrow keys and triggers hold "throttle" and "brake"
    }
    void TearDown() override { Input::Shutdown(); }

  public:  // the helpers below also build parameter tables
    static void Frame() { World::Get().RunFrame(1.0 / 60.0); }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    static void SdlKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        Push(e);
    }
    /// Controller 7's axis at `travel` (-1..1; triggers 0..1).
    static void Axis(SDL_GameControllerAxis axis, float travel) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 7;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = static_cast<Sint16>(travel * 32767);
        Push(e);
    }
    static void Button(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 7;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }

    /// This frame's pointer events as "<id><D|M|U>", e.g. "100D".
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const PointerEvent& e : Input::PointerEvents())
            out.push_back(std::to_string(e.pointerId) + "DMU"[static_cast<int>(e.type)]);
        return out;
    }
    using Strings = std::vector<std::string>;
};

}  // namespace engine::test
