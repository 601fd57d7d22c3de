#pragma once
// A clean world per test, and a recorder component that logs its callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine::test {

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        World::Get().Reset();
        SceneRegistry::Clear();
        Time::Reset();
        Log::Clear();
    }
    void TearDown() override { World::Get().Reset(); }

    /// Journal for Recorders; a member so it outlives the objects until TearDown.
    std::vector<std::string> j;

    static void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) World::Get().RunFrame(dt);
    }
};

/// Appends "<label>.<callback>" to a shared journal.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void Note(const char* what) {
        if (journal) journal->push_back(label + "." + what);
    }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override { Note("disabled"); }
    void OnStarted() override { Note("started"); }
    void OnFrame() override { Note("frame"); }
    void OnAfterFrame() override { Note("after"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnDestroyed() override { Note("destroyed"); }
};

inline Recorder* AddRecorder(SceneObject* o, std::vector<std::string>& journal, std::string label) {
    return o->AddComponent<Recorder>(&journal, std::move(label));
}

}  // namespace engine::test
