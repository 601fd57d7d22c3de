// When destroyed objects go within a frame, and what look-ups return before they go.
//
// The race replaces its car (restart, revive) by destroying the old one and creating a
// new one under the same name and tag in the same frame; the camera, the race manager and
// the death trigger then look the car up. These tests pin down that they get the new one.

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

using J = std::vector<std::string>;

/// Marks a car for the type look-ups.
struct Marker : Component {};

/// Destroys its target in the named callback, once.
class Killer : public Component {
  public:
    Killer(J* j, Ref<SceneObject> t, std::string when)
        : journal(j), target(t), phase(std::move(when)) {}
    J* journal;
    Ref<SceneObject> target;
    std::string phase;
    void Kill(const char* where) {
        if (phase != where || !target) return;
        journal->push_back(std::string("kill@") + where);
        Destroy(target.get());
        target.reset();
    }
    void OnPhysicsStep() override { Kill("step"); }
    void OnFrame() override { Kill("frame"); }
    void OnAfterFrame() override { Kill("after"); }
    void OnStarted() override {
        if (phase == "endroutine") StartRoutine(KillAtEndOfFrame());
    }
    Routine KillAtEndOfFrame() {
        co_await WaitEndOfFrame();
        Kill("endroutine");
    }
};

/// Notes, at the end of the frame, whether the victim is still there.
class Watcher : public Component {
  public:
    Watcher(J* j, Ref<SceneObject> v) : journal(j), victim(v) {}
    J* journal;
    Ref<SceneObject> victim;
    void OnStarted() override { StartRoutine(Watch()); }
    Routine Watch() {
        for (;;) {
            co_await WaitEndOfFrame();
            journal->push_back(victim ? "endroutine:alive" : "endroutine:gone");
        }
    }
};

class DestroyOrderTest : public CoreTest {
  protected:
    void TearDown() override {
        for (int id : hooks) World::Get().RemoveHook(id);
        CoreTest::TearDown();
    }
    std::vector<int> hooks;
};

// A destroy from any point before the flush is gone before drawing and before the
// end-of-frame routines; one from an end-of-frame routine is gone before the store commit
// hooks and the next frame. OnDestroyed always comes after the frame's OnAfterFrame.
TEST_F(DestroyOrderTest, DestroysAreFlushedAfterOnAfterFrameBeforeDrawing) {
    struct Row {
        const char* when;
        const char* render;   // what the render hook saw
        const char* endHook;  // what the end-of-frame hook saw
        const char* routine;  // what the end-of-frame routine saw
    };
    const Row rows[] = {
        {"step", "render:gone", "endhook:gone", "endroutine:gone"},
        {"frame", "render:gone", "endhook:gone", "endroutine:gone"},
        {"after", "render:gone", "endhook:gone", "endroutine:gone"},
        {"endroutine", "render:alive", "endhook:gone", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.when);
        World::Get().Reset();
        for (int id : hooks) World::Get().RemoveHook(id);
        hooks.clear();
        j.clear();

        SceneObject* victim = SceneObject::Create("victim");
        AddRecorder(victim, j, "victim");
        Ref<SceneObject> v(victim);
        // The watcher is created first so its end-of-frame routine runs before the killer's.
        SceneObject::Create("watcher")->AddComponent<Watcher>(&j, v);
        SceneObject::Create("killer")->AddComponent<Killer>(&j, v, row.when);
        hooks.push_back(World::Get().AddHook(
            FramePhase::Render, [&j = j, v] { j.push_back(v ? "render:alive" : "render:gone"); }));
        hooks.push_back(World::Get().AddHook(FramePhase::EndOfFrame, [&j = j, v] {
            j.push_back(v ? "endhook:alive" : "endhook:gone");
        }));
        Frames(1);

        auto at = [&](const std::string& s) {
            auto it = std::find(j.begin(), j.end(), s);
            EXPECT_NE(it, j.end()) << s;
            return it - j.begin();
        };
        EXPECT_LT(at("victim.after"), at("victim.destroyed"));
        EXPECT_LT(at(std::string("kill@") + row.when), at("victim.destroyed"));
        EXPECT_GE(at(row.render), 0);
        EXPECT_GE(at(row.endHook), 0);
        if (row.routine) {
            EXPECT_LT(at("victim.destroyed"), at(row.render));
            EXPECT_GE(at(row.routine), 0);
        } else {
            EXPECT_LT(at(row.render), at("victim.destroyed"));
            EXPECT_LT(at("victim.destroyed"), at(row.endHook));
        }
        EXPECT_FALSE(v);
    }
}

// The old car is destroyed and the new one built under the same name and tag in the same
// frame: every look-up returns the new car at once, long before the flush.
TEST_F(DestroyOrderTest, LookUpsSkipAnObjectWhoseDestroyWasCalled) {
    SceneObject* players = SceneObject::Create("Players");
    auto makeCar = [&] {
        SceneObject* car = SceneObject::Create("Car0(Clone)", &players->transform());
        car->tag = "Player";
        car->AddComponent<Marker>();
        SceneObject* body = SceneObject::Create("Body", &car->transform());
        body->tag = "CarBody";
        body->AddComponent<Marker>();
        return car;
    };
    SceneObject* old = makeCar();
    Frames(1);

    Destroy(old);
    SceneObject* fresh = makeCar();
    Transform* freshBodyT = fresh->transform().Find("Body");
    ASSERT_NE(freshBodyT, nullptr);
    SceneObject* freshBody = &freshBodyT->gameObject();

    EXPECT_EQ(SceneObject::FindWithTag("Player"), fresh);
    EXPECT_EQ(SceneObject::FindAllWithTag("Player"), std::vector<SceneObject*>{fresh});
    // The old car's child goes with it although its own Destroy was never called.
    EXPECT_EQ(SceneObject::FindAllWithTag("CarBody"), std::vector<SceneObject*>{freshBody});
    EXPECT_EQ(SceneObject::Find("/Players/Car0(Clone)"), fresh);
    EXPECT_EQ(SceneObject::Find("Players/Car0(Clone)/Body"), freshBody);
    EXPECT_EQ(SceneObject::FindByName("Car0(Clone)"), fresh);
    EXPECT_EQ(SceneObject::FindByName("Body", true), freshBody);
    EXPECT_EQ(players->transform().Find("Car0(Clone)"), &fresh->transform());
    EXPECT_EQ(SceneObject::FindObjectOfType<Marker>(), fresh->GetComponent<Marker>());
    EXPECT_EQ(SceneObject::FindObjectsOfType<Marker>().size(), 2u);  // fresh car and body
    EXPECT_EQ(players->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(players->GetComponentInChildren<Marker>(), fresh->GetComponent<Marker>());
    // A dying object still finds its own parts (its components may run until the flush).
    EXPECT_EQ(old->GetComponentsInChildren<Marker>().size(), 2u);

    Frames(1);
    EXPECT_EQ(SceneObject::FindAllWithTag("Player"), std::vector<SceneObject*>{fresh});
    EXPECT_EQ(players->transform().childCount(), 1);
}

TEST_F(DestroyOrderTest, DestroyedComponentsAndDelayedDestroys) {
    SceneObject* o = SceneObject::Create("o");
    Marker* first = o->AddComponent<Marker>();
    Marker* second = o->AddComponent<Marker>();
    Destroy(first);
    EXPECT_EQ(o->GetComponent<Marker>(), second);
    EXPECT_EQ(o->GetComponents<Marker>(), std::vector<Marker*>{second});
    EXPECT_EQ(SceneObject::FindObjectOfType<Marker>(), second);

    // A delayed destroy leaves the object findable until it is due.
    o->tag = "Late";
    Destroy(o, 0.5f);
    Frames(29);  // 0.483 s
    EXPECT_EQ(SceneObject::FindWithTag("Late"), o);
    Frames(2);
    EXPECT_EQ(SceneObject::FindWithTag("Late"), nullptr);
}

}  // namespace
}  // namespace engine::test
