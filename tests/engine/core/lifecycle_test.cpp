// Callback order, activation, destroy and weak handles.

#include <functional>
#include <utility>

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

using J = std::vector<std::string>;

/// Creates a second object from inside OnFrame, once.
class Spawner : public Component {
  public:
    Spawner(J* j) : journal(j) {}
    J* journal;
    bool spawned = false;
    void OnFrame() override {
        journal->push_back("spawner.frame");
        if (spawned) return;
        spawned = true;
        AddRecorder(SceneObject::Create("late"), *journal, "late");
    }
};

TEST_F(CoreTest, FrameOrderAndObjectsCreatedDuringAFrame) {
    SceneObject* a = SceneObject::Create("a");
    AddRecorder(a, j, "a");
    a->AddComponent<Spawner>(&j);
    EXPECT_EQ(j, (J{"a.created", "a.enabled"}));  // at once, outside a builder

    j.clear();
    Frames(1);
    // Started before its first step and frame; the late object is created and enabled at
    // once but gets nothing else until the next frame's start step.
    EXPECT_EQ(j, (J{"a.started", "a.step", "a.frame", "spawner.frame", "late.created",
                    "late.enabled", "a.after"}));
    j.clear();
    Frames(1);
    EXPECT_EQ(j, (J{"late.started", "a.step", "late.step", "a.frame", "spawner.frame", "late.frame",
                    "a.after", "late.after"}));
}

TEST_F(CoreTest, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
    AddRecorder(SceneObject::Create("a"), j, "a");
    Frames(1);
    Time::timeScale = 0;
    j.clear();
    Frames(3);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.step"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.frame"), 3);
    Time::timeScale = 1;
    j.clear();
    Frames(1, 0.1);  // a long frame: 6 steps are due, at most 5 run
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.step"), 5);
}

TEST_F(CoreTest, BuilderFieldsAreInPlaceBeforeOnCreated) {
    struct Needy : Component {
        int setting = 0;
        int seen = -1;
        void OnCreated() override { seen = setting; }
    };
    Needy* n = nullptr;
    {
        World::ConstructionScope scope;
        n = SceneObject::Create("n")->AddComponent<Needy>();
        n->setting = 7;
    }
    EXPECT_EQ(n->seen, 7);
}

TEST_F(CoreTest, DeactivationDisablesSubtreeAndInactiveObjectsWaitForCreation) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    AddRecorder(child, j, "child");
    SceneObject* hidden = SceneObject::Create("hidden", &parent->transform());
    hidden->SetActive(false);
    AddRecorder(hidden, j, "hidden");  // inactive: not created yet
    j.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(j, (J{"child.disabled"}));
    Frames(1);
    EXPECT_EQ(j, (J{"child.disabled"}));  // no callbacks while inactive

    j.clear();
    parent->SetActive(true);
    hidden->SetActive(true);
    EXPECT_EQ(j, (J{"child.enabled", "hidden.created", "hidden.enabled"}));

    j.clear();
    child->GetComponent<Recorder>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(
        j, (J{"child.disabled", "hidden.started", "hidden.step", "hidden.frame", "hidden.after"}));
}

TEST_F(CoreTest, DestroyIsDeferredAndRefsReadNullAfterwards) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* kid = SceneObject::Create("kid", &root->transform());
    Recorder* rec = AddRecorder(kid, j, "kid");
    Ref<SceneObject> rootRef(root);
    Ref<Recorder> recRef(rec);
    Frames(1);
    j.clear();

    Destroy(root);
    EXPECT_TRUE(rootRef);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(recRef);
    EXPECT_TRUE(recRef == nullptr);
    EXPECT_EQ(SceneObject::FindByName("kid"), nullptr);
    EXPECT_EQ(j, (J{"kid.step", "kid.frame", "kid.after", "kid.disabled", "kid.destroyed"}));

    // A new object may reuse the slot; the old handle must not see it.
    SceneObject* fresh = SceneObject::Create("fresh");
    EXPECT_FALSE(rootRef);
    EXPECT_TRUE(Ref<SceneObject>(fresh));
}

TEST_F(CoreTest, DelayedDestroyWaitsGameTime) {
    Ref<SceneObject> o(SceneObject::Create("o"));
    Destroy(o.get(), 0.5f);
    Frames(29);  // 0.483 s
    EXPECT_TRUE(o);
    Time::timeScale = 0;
    Frames(60);
    EXPECT_TRUE(o);  // game time stood still
    Time::timeScale = 1;
    Frames(2);
    EXPECT_FALSE(o);
}

TEST_F(CoreTest, DestroyingAComponentLeavesTheObject) {
    SceneObject* o = SceneObject::Create("o");
    Recorder* r = AddRecorder(o, j, "r");
    Ref<Recorder> ref(r);
    Destroy(r);
    EXPECT_TRUE(ref);  // like objects: removed at the frame's flush, but no longer found
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(j.back(), "r.destroyed");
    EXPECT_NE(SceneObject::FindByName("o"), nullptr);
}

TEST_F(CoreTest, LookUpsByTagPathAndType) {
    SceneObject* grp = SceneObject::Create("ControlGRP");
    SceneObject* wall = SceneObject::Create("BlockWall", &grp->transform());
    wall->tag = "Wall";
    SceneObject* road = SceneObject::Create("RoadObjects", &wall->transform());
    SceneObject* hs = SceneObject::Create("HightScore", &road->transform());
    hs->SetActive(false);

    EXPECT_EQ(SceneObject::Find("/ControlGRP/BlockWall"), wall);
    EXPECT_EQ(SceneObject::Find("ControlGRP/BlockWall"), wall);
    EXPECT_EQ(SceneObject::Find("BlockWall"), wall);
    EXPECT_EQ(SceneObject::Find("/ControlGRP/BlockWall/RoadObjects/HightScore"), nullptr);
    // Transform paths see inactive children.
    EXPECT_EQ(wall->transform().Find("RoadObjects/HightScore"), &hs->transform());
    EXPECT_EQ(hs->transform().Path(), "ControlGRP/BlockWall/RoadObjects/HightScore");
    EXPECT_EQ(SceneObject::FindWithTag("Wall"), wall);
    EXPECT_EQ(SceneObject::FindAllWithTag("Wall").size(), 1u);

    AddRecorder(hs, j, "h");
    AddRecorder(road, j, "r");
    EXPECT_EQ(grp->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(grp->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(hs->GetComponentInParent<Recorder>(true)->label, "h");
    EXPECT_EQ(road->GetComponentInParent<Recorder>()->label, "r");
}

TEST_F(CoreTest, InstantiateNamesCloneAndPlacesIt) {
    int created = 0;
    struct Counter : Component {
        int* n = nullptr;
        void OnCreated() override { ++*n; }
    };
    Template car{"Car3", [&](SceneObject& root) {
                     root.AddComponent<Counter>()->n = &created;
                     SceneObject::Create("Wheel", &root.transform())
                         ->transform()
                         .SetLocalPosition({1, 0, 0});
                 }};
    SceneObject* c = Instantiate(car, {15, 20, 0}, 90);
    EXPECT_EQ(c->name, "Car3(Clone)");
    EXPECT_EQ(created, 1);
    Vec3 wheel = c->transform().Find("Wheel")->position();
    EXPECT_NEAR(wheel.x, 15, 1e-5);
    EXPECT_NEAR(wheel.y, 21, 1e-5);
}

TEST_F(CoreTest, TransformPoseThroughTheHierarchy) {
    SceneObject* p = SceneObject::Create("p");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalRotation(90);
    p->transform().SetLocalScale({2, 2, 1});
    SceneObject* c = SceneObject::Create("c", &p->transform());
    c->transform().SetLocalPosition({1, 0, 0});
    c->transform().SetLocalRotation(10);
    EXPECT_NEAR(c->transform().position().x, 10, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 2, 1e-5);
    EXPECT_NEAR(c->transform().rotation(), 100, 1e-4);

    c->transform().SetPosition({0, 0, 0});
    Vec3 back = p->transform().InverseTransformPoint({0, 0, 0});
    EXPECT_NEAR(c->transform().localPosition().x, back.x, 1e-5);
    EXPECT_NEAR(c->transform().localPosition().y, back.y, 1e-5);

    // Re-parenting keeps the world pose.
    c->transform().SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(c->transform().rotation(), 100, 1e-4);
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-5);
}

// The walks hold only what is on; what comes on again (a pooled car shown, a panel opened)
// takes its old place in creation order, also in the middle of a walk.
TEST_F(CoreTest, ComponentsSwitchedOnAgainKeepTheirPlaceInTheWalks) {
    struct Switcher : Component {
        std::function<void()> once;
        void OnFrame() override {
            if (auto f = std::exchange(once, nullptr)) f();
        }
    };
    Recorder* early = AddRecorder(SceneObject::Create("early"), j, "early");
    auto* sw = SceneObject::Create("switcher")->AddComponent<Switcher>();
    SceneObject* lateObj = SceneObject::Create("late");
    Recorder* late = AddRecorder(lateObj, j, "late");
    Recorder* self = AddRecorder(SceneObject::Create("self"), j, "self");
    Frames(1);

    // Switched on during the frame walk: one the walk has passed waits for the next walk,
    // one ahead of it is called in its place.
    early->SetEnabled(false);
    lateObj->SetActive(false);
    sw->once = [&] {
        early->SetEnabled(true);
        lateObj->SetActive(true);
    };
    j.clear();
    Frames(1);
    EXPECT_EQ(j, (J{"self.step", "early.enabled", "late.enabled", "late.frame", "self.frame",
                    "early.after", "late.after", "self.after"}));

    // Hidden and shown again outside a frame: back before the later ones.
    lateObj->SetActive(false);
    Frames(1);
    lateObj->SetActive(true);
    self->SetEnabled(false);
    self->SetEnabled(true);
    j.clear();
    Frames(1);
    EXPECT_EQ(j, (J{"early.step", "late.step", "self.step", "early.frame", "late.frame",
                    "self.frame", "early.after", "late.after", "self.after"}));

    // Destroyed while waiting to come back: gone from every walk.
    late->SetEnabled(false);
    late->SetEnabled(true);
    Destroy(lateObj);
    World::Get().FlushDestroyed();
    j.clear();
    Frames(1);
    EXPECT_EQ(j, (J{"early.step", "self.step", "early.frame", "self.frame", "early.after",
                    "self.after"}));
}

TEST_F(CoreTest, AppNotificationsReachActiveComponents) {
    struct App : Component {
        std::vector<std::string> got;
        void OnAppPause(bool p) override { got.push_back(p ? "pause" : "resume"); }
        void OnAppFocus(bool f) override { got.push_back(f ? "focus" : "blur"); }
        void OnAppQuit() override { got.push_back("quit"); }
    };
    App* on = SceneObject::Create("on")->AddComponent<App>();
    SceneObject* offObj = SceneObject::Create("off");
    App* off = offObj->AddComponent<App>();
    Frames(1);
    offObj->SetActive(false);
    World& w = World::Get();
    w.SendAppPause(true);
    w.SendAppFocus(false);
    w.SendAppPause(false);
    w.SendAppQuit();
    EXPECT_EQ(on->got, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
    EXPECT_TRUE(off->got.empty());
}

}  // namespace
}  // namespace engine::test
