// Waiting routines, delayed calls and events.

#include "engine/core/random.h"
#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

using J = std::vector<std::string>;

// Component whose coroutines write to a log, so a test can compare the log with the order and
// frames it expects. Waits and EndOfFrame add Time::frameCount to their entries. OnFrame adds a
// plain "frame" on each frame callback, and tests that follow just the routine erase those entries
// before comparing.
class Runner : public Component {
  public:
    J log;
    Routine Waits(float gameSeconds, float realSeconds) {
        log.push_back("begin");
        co_await WaitSeconds(gameSeconds);
        log.push_back("game@" + std::to_string(Time::frameCount));
        co_await WaitRealSeconds(realSeconds);
        log.push_back("real@" + std::to_string(Time::frameCount));
    }
    Routine EndOfFrame() {
        co_await WaitEndOfFrame();
        log.push_back("end@" + std::to_string(Time::frameCount));
        co_await WaitEndOfFrame();
        log.push_back("end@" + std::to_string(Time::frameCount));
    }
    // Has no exit of its own, so it has to be ended from outside: by handle, by deactivation or by
    // destroying the object.
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    Routine Child() {
        co_await WaitSeconds(0.1f);
        log.push_back("child");
    }
    Routine Parent() {
        // The child is awaited, not started with StartRoutine, so the test holds no handle for it;
        // stopping the parent has to end the child too.
        co_await Child();
        log.push_back("parent");
    }
    Routine StopsItself() {
        log.push_back("a");
        // Runs inside StartRoutine, before the first wait. The body carries on to the co_await
        // below and is not resumed from there, so "never" stays out of the log.
        StopAllRoutines();
        co_await NextFrame();
        log.push_back("never");
    }
    void OnFrame() override { log.push_back("frame"); }
};

Runner* MakeRunner() {
    auto* r = SceneObject::Create("runner")->AddComponent<Runner>();
    return r;
}

// Frames are 1/60 s, so 0.49 s is 29.4 frames and a wait ends on the 30th. Sixty frames at scale 0
// add no game time, so the first wait ends at 60 + 30 = 90. The real-time wait starts there and
// ends at 120, twenty frames after game time was stopped again at 100.
TEST_F(CoreTest, GameTimeWaitsStopWithTimeScaleButRealTimeWaitsGoOn) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Waits(0.49f, 0.49f));
    EXPECT_EQ(r->log, (J{"begin"}));  // ran synchronously up to its first wait
    Time::timeScale = 0;
    Frames(60);
    std::erase(r->log, "frame");
    EXPECT_EQ(r->log, (J{"begin"}));  // a second of frames, no game time
    Time::timeScale = 1;
    Frames(40);
    Time::timeScale = 0;  // the real-time wait does not care
    Frames(40);
    std::erase(r->log, "frame");
    EXPECT_EQ(r->log, (J{"begin", "game@90", "real@120"}));
}

// The second wait begins at the end of frame 2 and must not finish in that same pass, hence end@3.
TEST_F(CoreTest, EndOfFrameWaitsResumeAfterTheFrameNotBefore) {
    Runner* r = MakeRunner();
    Frames(1);
    // Drops the entry of frame 1, so the expected log starts with frame 2.
    r->log.clear();
    r->StartRoutine(r->EndOfFrame());
    Frames(2);
    EXPECT_EQ(r->log, (J{"frame", "end@2", "frame", "end@3"}));
}

TEST_F(CoreTest, RoutinesStopByHandleByDeactivationAndFromInside) {
    Runner* r = MakeRunner();
    RoutineHandle h = r->StartRoutine(r->Forever());
    Frames(2);
    EXPECT_TRUE(h.IsRunning());
    r->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    Frames(2);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 2);

    RoutineHandle again = r->StartRoutine(r->Forever());
    r->gameObject().SetActive(false);
    EXPECT_FALSE(again.IsRunning());
    EXPECT_FALSE(r->StartRoutine(r->Forever()));  // refused while inactive
    r->gameObject().SetActive(true);
    // Turning the object on again does not bring back the routine that deactivation stopped.
    EXPECT_EQ(RoutineScheduler::Count(), 0u);

    r->log.clear();
    r->StartRoutine(r->StopsItself());
    Frames(2);
    std::erase(r->log, "frame");
    EXPECT_EQ(r->log, (J{"a"}));
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(CoreTest, AwaitingARoutineWaitsForItAndDiesWithIt) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Parent());
    Frames(10);
    std::erase(r->log, "frame");
    EXPECT_EQ(r->log, (J{"child", "parent"}));

    r->log.clear();
    // Stopped while still inside Child's 0.1 s wait. Ten frames would be enough for both entries,
    // so an empty log shows that neither body went on.
    RoutineHandle p = r->StartRoutine(r->Parent());
    r->StopRoutine(p);
    Frames(10);
    std::erase(r->log, "frame");
    EXPECT_TRUE(r->log.empty());
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(CoreTest, RoutinesEndWhenTheirObjectIsDestroyed) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Forever());
    // The object goes away at the end of a frame, so r must not be used once the frames have run.
    Destroy(&r->gameObject());
    Frames(3);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(CoreTest, DelayedCallsByNameFireCancelAndRepeat) {
    Runner* r = MakeRunner();
    int once = 0, rep = 0;
    r->Invoke("StartLog", 0.5f, [&] { ++once; });
    r->InvokeRepeating("Tick", 0.f, 0.25f, [&] { ++rep; });
    EXPECT_TRUE(r->IsInvoking("StartLog"));
    // 29 frames are 0.483 s, just short of 0.5; two more make 0.517 s.
    Frames(29);
    EXPECT_EQ(once, 0);
    Frames(2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(r->IsInvoking("StartLog"));
    int before = rep;
    EXPECT_GE(before, 2);
    r->CancelInvoke("Tick");
    Frames(30);
    EXPECT_EQ(rep, before);

    r->Invoke("Late", 0.1f, [&] { ++once; });
    r->CancelInvoke("Late");
    Frames(30);
    EXPECT_EQ(once, 1);

    // Delayed calls use game time.
    r->Invoke("Paused", 0.1f, [&] { ++once; });
    Time::timeScale = 0;
    Frames(30);
    EXPECT_EQ(once, 1);
}

TEST_F(CoreTest, EventHandlersRemovingThemselvesDuringARaise) {
    Event<> ev;
    J j;
    // The addresses of a, b and c serve as keys for Add and Remove; their values are not read.
    int a = 0, b = 0, c = 0;
    ev.Add(&a, [&] {
        j.push_back("a");
        ev.Remove(&a);
    });
    ev.Add(&b, [&] {
        j.push_back("b");
        ev.Remove(&c);  // removes a later handler: this raise still calls it
    });
    ev.Add(&c, [&] { j.push_back("c"); });
    ev.Raise();
    EXPECT_EQ(j, (J{"a", "b", "c"}));
    j.clear();
    // b is the one handler left, and it removes c a second time although c is already gone.
    ev.Raise();
    EXPECT_EQ(j, (J{"b"}));
    ev.Remove(&b);
    ev.Remove(&b);  // nothing left to remove: no harm
    ev.Raise();
    EXPECT_EQ(j, (J{"b"}));
    EXPECT_EQ(ev.Count(), 0u);
}

TEST_F(CoreTest, RandomIsSeededAndHonoursItsBounds) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 3));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 3), first[i]);
    // The fixed seed makes the hundred draws repeatable, so expecting both 2 and 0 among them
    // cannot fail by chance.
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 2);  // upper bound excluded
    EXPECT_EQ(*std::min_element(first.begin(), first.end()), 0);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        float f = Random::Range(-1.f, 1.f);
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 1.f);
    }
}

}  // namespace
}  // namespace engine::test
