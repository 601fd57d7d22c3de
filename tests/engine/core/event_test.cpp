// Event connections belong to their owner's id: a destroyed owner is never called again
// and its entry goes, and BindTo handlers do nothing once their object is gone.

#include "engine/core/event.h"

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

class Listener : public Component {
  public:
    int heard = 0;
};

using EventTest = CoreTest;

TEST_F(EventTest, AnOwnersHandlersEndWithItWithoutARemove) {
    Event<int> ev;
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    std::vector<std::string> heard;
    ev.Add(a, [&](int v) { heard.push_back("a" + std::to_string(v)); });
    ev.Add(b->AddComponent<Listener>(), [&](int v) { heard.push_back("b" + std::to_string(v)); });
    int plain = 0;
    ev.Add(&plain, [&](int) { ++plain; });
    ev.Raise(1);
    Destroy(a);
    ev.Raise(2);  // Destroy is deferred: a still lives until the end of the frame
    Frames(1);
    ev.Raise(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "b2", "b3"}));
    EXPECT_EQ(ev.Count(), 2u);
    World::Get().Reset();  // every object goes at once, as a scene unload does
    ev.Raise(4);
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_EQ(plain, 4) << "a handler under a plain key stays until it is removed";
    EXPECT_EQ(ev.Count(), 1u);
}

TEST_F(EventTest, AHandlerThatDestroysALaterOwnerAtOnceDoesNotReachIt) {
    Event<> ev;
    SceneObject* first = SceneObject::Create("first");
    SceneObject* second = SceneObject::Create("second");
    Listener* late = second->AddComponent<Listener>();
    ev.Add(first, [] { World::Get().Reset(); });
    ev.Add(late, [late] { ++late->heard; });  // would read freed memory if it ran
    ev.Raise();
    EXPECT_EQ(ev.Count(), 0u);
}

TEST_F(EventTest, RemoveByOwnerTakesOnlyThatOwnersLatestHandler) {
    Event<> ev;
    Listener* x = SceneObject::Create("x")->AddComponent<Listener>();
    Listener* y = SceneObject::Create("y")->AddComponent<Listener>();
    ev.Add(x, [x] { x->heard += 1; });
    ev.Add(y, [y] { y->heard += 1; });
    ev.Add(x, [x] { x->heard += 10; });
    ev.Remove(x);
    ev.Raise();
    EXPECT_EQ(x->heard, 1);
    EXPECT_EQ(y->heard, 1);
    ev.Remove(static_cast<const void*>(x));  // a plain key never matches an owned handler
    ev.Raise();
    EXPECT_EQ(x->heard, 2);
}

TEST_F(EventTest, BindToCallsItsObjectOnlyWhileItLives) {
    Event<int> ev;
    SceneObject* panel = SceneObject::Create("panel");
    Listener* target = SceneObject::Create("target")->AddComponent<Listener>();
    // The button (panel) outlives the object its handler works on.
    ev.Add(panel, BindTo(target, [](Listener& l, int v) { l.heard += v; }));
    ev.Raise(5);
    EXPECT_EQ(target->heard, 5);
    Destroy(&target->gameObject());
    Frames(1);
    ev.Raise(7);  // nothing to call: no crash, no write
    EXPECT_EQ(ev.Count(), 1u) << "the panel still owns its (now idle) handler";
}

}  // namespace
}  // namespace engine::test
