/*
 * Drives the engine's global world frame by frame, so a test builds objects with the static
 * helpers, calls Frames and then reads what was logged. Each ContactLog writes into the one
 * journal of the running test, which puts the callbacks of all listeners in a single list in the
 * order they came. The world and the physics world are singletons, so they are reset both before
 * and after a test.
 */
#pragma once
// A clean world and physics world per test, object helpers, and a component that logs the
// contact callbacks it hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine::test {

/// Appends "<label>:<callback>:<other object>" to a journal; keeps the last collision.
class ContactLog : public Component {
  public:
    ContactLog(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
    // Not owned: it points into the fixture, so the log must not hear a callback after the fixture
    // is gone.
    std::vector<std::string>* journal;
    std::string label;
    // Written on enter only, so it still holds the first touch after the contact has ended.
    Collision last;
    void Note(const char* what, const Collider& other) {
        journal->push_back(label + ":" + what + ":" + other.gameObject().name);
    }
    void OnTriggerEnter(Collider& other) override { Note("triggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Note("triggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        last = c;
        Note("collisionEnter", *c.collider);
    }
    void OnCollisionExit(const Collision& c) override { Note("collisionExit", *c.collider); }
};

class PhysicsTest : public ::testing::Test {
  public:
    void SetUp() override {
        Log::SetEcho(false);
        World::Get().Reset();
        SceneRegistry::Clear();
        Time::Reset();
        Log::Clear();
        PhysicsWorld::Get().Reset();
    }
    void TearDown() override {
        // The objects go first, while the physics world they belong to and the journal they may
        // still write to both exist.
        World::Get().Reset();
        PhysicsWorld::Get().Reset();
    }

    static void Frames(int n) {
        // Time moves only through this call, at a fixed 1/60 s, so 60 frames are one second
        // whatever the machine's speed.
        for (int i = 0; i < n; ++i) World::Get().RunFrame(1.0 / 60.0);
    }
    static SceneObject* Object(const std::string& name, Vec2 position,
                               SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent ? &parent->transform() : nullptr);
        o->transform().SetPosition(position);
        return o;
    }
    static RigidBody* Body(SceneObject* o, BodyType type = BodyType::Dynamic) {
        auto* rb = o->AddComponent<RigidBody>();
        rb->SetBodyType(type);
        return rb;
    }
    static BoxCollider* Box(SceneObject* o, Vec2 size, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetTrigger(trigger);
        return c;
    }
    static CircleCollider* Circle(SceneObject* o, float radius) {
        auto* c = o->AddComponent<CircleCollider>();
        c->SetRadius(radius);
        return c;
    }
    ContactLog* Listen(SceneObject* o, const std::string& label) {
        return o->AddComponent<ContactLog>(&journal, label);
    }

  protected:
    std::vector<std::string> journal;
};

}  // namespace engine::test
