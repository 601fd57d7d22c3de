// Interactive scenery: which car sets a piece off, when it acts, that it acts once, and that
// it is back at rest when its road piece comes back or the race starts again.

#include <functional>

#include "content/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/activate_rigid_body.h"
#include "game/world/active_off.h"
#include "game/world/animation_offset.h"
#include "game/world/animator_continuous.h"
#include "game/world/animator_single.h"
#include "game/world/bottle_crush.h"
#include "game/world/breakable_bridge.h"
#include "game/world/bridge_devide_reset.h"
#include "game/world/change_layer.h"
#include "game/world/coconut_crush.h"
#include "game/world/customize_animation.h"
#include "game/world/destroy.h"
#include "game/world/destroy_object.h"
#include "game/world/dual_pumpkin.h"
#include "game/world/g_strings.h"
#include "game/world/moving_object.h"
#include "game/world/pipe_breaking.h"
#include "game/world/reset_anim.h"
#include "game/world/reset_ladder.h"
#include "game/world/reset_rigid_body.h"
#include "game/world/reset_rope.h"
#include "game/world/robot.h"
#include "game/world/shader_float_animator.h"
#include "game/world/sorting_order.h"
#include "game/world/star_sound_when_shown.h"
#include "game/world/statue_crush.h"
#include "game/world/stone_fall.h"
#include "game/world/unparent_objects.h"
#include "tests/game/world/world_fixture.h"

namespace game::test {
namespace {

using engine::BodyType;
using engine::RigidBody;
using Type = CarController::ControlType;

constexpr int kPlayer = content::kPlayerLayer;

// Fixture for driving single components by hand. A test builds a set under `piece`, calls
// OnTriggerEnter or OnCollisionEnter with a collider of its choice, runs frames and reads the
// state. Because the set hangs under `piece`, switching that one object off and on parks and
// returns all of it. Components whose fields must be filled before they wake are built inside a
// ConstructionScope.
class SetPieceTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        GStrings::Resolve();
        // A new road piece for each SetUp. Tests that call SetUp once per case must build their
        // holders again afterwards, as pointers from the previous case belong to the old piece.
        piece = SceneObject::Create("Piece");
    }

    /// A set-piece object under the road piece, with a trigger box of its own.
    SceneObject* Holder(const std::string& name = "Set") {
        SceneObject* o = SceneObject::Create(name, &piece->transform());
        o->layer = content::kPickupsLayer;
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({4, 3});
        return o;
    }
    // Makes a plank-sized body under `parent`; `at` is a local position. Boxes 1.9 wide at x = -1
    // and x = 1 leave a gap of 0.1 between them, so neighbouring parts do not start in contact.
    static RigidBody* Part(SceneObject& parent, const std::string& name, Vec2 at) {
        SceneObject* o = SceneObject::Create(name, &parent.transform());
        o->layer = content::kSetPieceLayer;
        o->transform().SetLocalPosition({at.x, at.y, 0});
        o->AddComponent<engine::BoxCollider>()->SetSize({1.9f, 0.375f});
        return o->AddComponent<RigidBody>();
    }
    /// A collider on the layer `layer` that is not a car's pickup collider.
    static engine::BoxCollider* Other(int layer, const std::string& tag = "Untagged") {
        SceneObject* o = SceneObject::Create("Other");
        // Switched off before the collider is added, so the object exists only to be passed to a
        // trigger or collision method and does not touch the set by itself.
        o->SetActive(false);
        o->layer = layer;
        o->tag = tag;
        return o->AddComponent<engine::BoxCollider>();
    }
    /// Runs the frames of `seconds` of game time.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
    /// Parks the road piece and brings it back, as the road generator does.
    void ParkAndReturn() {
        // No frame passes between the two calls, so a component has to do its resetting in
        // response to being switched off or on, not in an update.
        piece->SetActive(false);
        piece->SetActive(true);
    }

    SceneObject* piece = nullptr;
};

TEST_F(SetPieceTest, GStringsNamesTheGroundAndThePlayersLayers) {
    // The tests give objects their layers from the content constants while the game code compares
    // with GStrings, so the two sets of numbers have to agree.
    EXPECT_EQ(GStrings::GroundLYR, content::kGroundLayer);
    EXPECT_EQ(GStrings::PlayerInteractionLYR, content::kPlayerLayer);
}

// The bridge family: the rest type of the parts, what one pass of the car's pickup collider
// does to them over time, and the own trigger box.
TEST_F(SetPieceTest, BridgesAndFencesMoveTheirPartsOnTheirOwnClock) {
    // What the shared checks need from any of the four components: its list of bodies, the
    // component to call, and the hinge if there is one. `parts` points into the component itself,
    // so a probe is good only for as long as that component lives.
    struct Probe {
        std::vector<engine::Ref<RigidBody>>* parts;
        engine::Component* piece;
        engine::HingeJoint* hinge = nullptr;
    };
    // One row per component. `make` attaches it and wires its parts, and the remaining fields give
    // the expected body type and trigger box state at rest and 0.5, 1.5 and 4.5 seconds after the
    // pass.
    struct Case {
        const char* what;
        std::function<Probe(SceneObject&, std::vector<RigidBody*>)> make;
        BodyType rest, at0_5, at1_5, at4_5;
        bool boxAt0_5, boxAt1_5;
        bool hingeAfter;  ///< the joining hinge after the pass (bridge that splits)
    };
    // To read a row, take the plank bridge: its planks are kinematic at rest and still at 0.5 s,
    // dynamic by 1.5 s and static by 4.5 s. Its own box is still on at 0.5 s and off at 1.5 s.
    const Case cases[] = {
        {"plank bridge",
         [](SceneObject& o, std::vector<RigidBody*> parts) {
             auto* c = o.AddComponent<BreakableBridge>();
             c->bridgeParts.assign(parts.begin(), parts.end());
             return Probe{&c->bridgeParts, c};
         },
         BodyType::Kinematic, BodyType::Kinematic, BodyType::Dynamic, BodyType::Static, true, false,
         true},
        {"fence",
         [](SceneObject& o, std::vector<RigidBody*> parts) {
             // Unlike the plank bridge, the fence lets go within half a second, and its parts stay
             // dynamic instead of being frozen later.
             auto* c = o.AddComponent<ActivateRigidBody>();
             c->rigidBodyParts.assign(parts.begin(), parts.end());
             return Probe{&c->rigidBodyParts, c};
         },
         BodyType::Kinematic, BodyType::Dynamic, BodyType::Dynamic, BodyType::Dynamic, false, false,
         true},
        {"loose planks",
         [](SceneObject& o, std::vector<RigidBody*> parts) {
             // These planks are loose from the start, so the pass changes nothing at first. What
             // it brings is the later freeze, and the trigger box stays on throughout the first
             // checks.
             auto* c = o.AddComponent<ResetRigidBody>();
             c->rigidBodyParts.assign(parts.begin(), parts.end());
             return Probe{&c->rigidBodyParts, c};
         },
         BodyType::Dynamic, BodyType::Dynamic, BodyType::Dynamic, BodyType::Static, true, true,
         true},
        {"bridge that splits",
         [](SceneObject& o, std::vector<RigidBody*> parts) {
             auto* c = o.AddComponent<BridgeDevideReset>();
             c->bridgeParts.assign(parts.begin(), parts.end());
             // The hinge sits on the first part and ties it to the second. `breakablepart` names
             // the object that carries it, and the pass releases the bridge by switching this
             // hinge off, not by changing body types.
             auto* hinge = parts[0]->gameObject().AddComponent<engine::HingeJoint>();
             hinge->SetConnectedBody(parts[1]);
             c->breakablepart = &parts[0]->gameObject();
             return Probe{&c->bridgeParts, c, hinge};
         },
         BodyType::Dynamic, BodyType::Dynamic, BodyType::Dynamic, BodyType::Dynamic, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SceneObject* set = Holder();
        Probe probe;
        {
            engine::World::ConstructionScope scope;
            // The parts are made and handed to the component within the scope, so its list is
            // already filled when it wakes.
            probe = c.make(*set, {Part(*set, "A", {-1, 0}), Part(*set, "B", {1, 0})});
        }
        // Reads the bodies afresh on each call, since their types change as the clock runs.
        auto types = [&] {
            std::vector<BodyType> out;
            for (auto& p : *probe.parts) out.push_back(p->bodyType());
            return out;
        };
        auto* box = set->GetComponent<engine::BoxCollider>();
        Frames(1);
        EXPECT_EQ(types(), std::vector<BodyType>(2, c.rest));
        if (probe.hinge) {
            EXPECT_TRUE(probe.hinge->enabled());
        }

        // Only the car's pickup collider counts.
        probe.piece->OnTriggerEnter(*Other(kPlayer));
        // Long enough for the plank bridge to have let go, so a collider wrongly accepted would
        // show there as dynamic planks.
        Seconds(1.5f);
        EXPECT_EQ(types(), std::vector<BodyType>(2, c.rest)) << "not a pickup collider";

        probe.piece->OnTriggerEnter(*PickupCollider(Type::PLAYER));
        Seconds(0.5f);
        EXPECT_EQ(types(), std::vector<BodyType>(2, c.at0_5)) << "0.5 s";
        EXPECT_EQ(box->enabled(), c.boxAt0_5) << "0.5 s";
        // The waits add up from the pass: 0.5, then 1.5, then 4.5 seconds.
        Seconds(1.f);
        EXPECT_EQ(types(), std::vector<BodyType>(2, c.at1_5)) << "1.5 s";
        EXPECT_EQ(box->enabled(), c.boxAt1_5) << "1.5 s";
        if (probe.hinge) {
            EXPECT_EQ(probe.hinge->enabled(), c.hingeAfter);
        }
        Seconds(3.f);
        EXPECT_EQ(types(), std::vector<BodyType>(2, c.at4_5)) << "4.5 s";

        // By now the rows differ widely: some parts are frozen, others have fallen, and one hinge
        // is off. Coming back has to restore the rest type, the trigger box and the hinge in every
        // case.
        ParkAndReturn();
        Frames(1);
        EXPECT_EQ(types(), std::vector<BodyType>(2, c.rest)) << "back in play";
        EXPECT_TRUE(box->enabled());
        if (probe.hinge) {
            EXPECT_TRUE(probe.hinge->enabled());
        }
    }
}

TEST_F(SetPieceTest, ABridgeParkedWhileItFallsIsWholeWhenItComesBack) {
    SceneObject* set = Holder();
    BreakableBridge* bridge;
    std::vector<RigidBody*> planks;
    {
        engine::World::ConstructionScope scope;
        for (int i = 0; i < 3; ++i)
            planks.push_back(Part(*set, "Plank" + std::to_string(i), {2.f * i - 2.f, 0.f}));
        bridge = set->AddComponent<BreakableBridge>();
        // Filled by hand inside the scope. The component then records each plank's place in
        // `brokenBridge` by itself, which the checks after the first frame confirm: plank 2 stands
        // at 2 * 2 - 2 = 2.
        bridge->bridgeParts.assign(planks.begin(), planks.end());
    }
    Frames(1);
    ASSERT_EQ(bridge->brokenBridge.size(), 3u);
    EXPECT_FLOAT_EQ(bridge->brokenBridge[2].position.x, 2.f);

    bridge->OnTriggerEnter(*PickupCollider(Type::PLAYER));
    Seconds(2.f);  // fallen for a second: inside the three seconds before the freeze
    // Makes sure the planks have really left their places; otherwise the position checks after the
    // return would prove nothing.
    ASSERT_LT(planks[0]->transform().localPosition().y, -1.f) << "the planks fell";
    ParkAndReturn();
    // A full second passes before the check, so a plank put back in place but still falling, or
    // still carrying its old speed, would have moved away by then.
    Seconds(1.f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(planks[i]->bodyType(), BodyType::Kinematic);
        EXPECT_NEAR(planks[i]->transform().localPosition().x, 2.f * i - 2.f, 1e-4f);
        EXPECT_NEAR(planks[i]->transform().localPosition().y, 0.f, 1e-4f);
        EXPECT_FLOAT_EQ(planks[i]->velocity().magnitude(), 0.f);
    }
    // This is 7 s after the pass, well beyond the freeze that was due about 4 s after it. A wait
    // left over from before parking would show as a dynamic or static plank.
    Seconds(4.f);
    EXPECT_EQ(planks[0]->bodyType(), BodyType::Kinematic) << "the old fall does not come back";
}

// Both bridges wait before they act, and the collider that set them off may be destroyed
// meanwhile. They must then stay as they were: trigger box on, hinge on, planks held.
TEST_F(SetPieceTest, APickupColliderGoneDuringTheWaitBreaksNothing) {
    for (bool splitting : {false, true}) {
        SCOPED_TRACE(splitting ? "bridge that splits" : "plank bridge");
        SetUp();
        SceneObject* set = Holder();
        engine::Component* c;
        RigidBody* plank;
        engine::HingeJoint* hinge = nullptr;
        {
            engine::World::ConstructionScope scope;
            plank = Part(*set, "Plank", {0, 0});
            if (splitting) {
                auto* d = set->AddComponent<BridgeDevideReset>();
                d->bridgeParts = {plank};
                hinge = plank->gameObject().AddComponent<engine::HingeJoint>();
                d->breakablepart = &plank->gameObject();
                c = d;
            } else {
                auto* b = set->AddComponent<BreakableBridge>();
                b->bridgeParts = {plank};
                c = b;
            }
        }
        Frames(1);
        engine::BoxCollider* pickup = PickupCollider(Type::PLAYER);
        c->OnTriggerEnter(*pickup);
        engine::World::Get().Destroy(&pickup->gameObject());
        // Carries out the destruction now, so the collider is already gone when the first frame of
        // the wait runs.
        engine::World::Get().FlushDestroyed();
        Seconds(1.5f);
        EXPECT_TRUE(set->GetComponent<engine::BoxCollider>()->enabled());
        if (hinge) {
            EXPECT_TRUE(hinge->enabled());
        }
        // The type tells something only for the plank bridge. The parts of the splitting bridge
        // are dynamic at rest too, so its hinge and box are checked instead.
        if (!splitting) {
            EXPECT_EQ(plank->bodyType(), BodyType::Kinematic);
        }
    }
}

TEST_F(SetPieceTest, StonesPipesAndLaddersRestUntilTheirMomentAndComeBack) {
    struct Case {
        const char* what;
        // The value also selects which component is built below, so the delays of the stone and
        // the pipe must be different numbers, and a negative one stands for the ladder.
        float delay;  ///< from the pass to the fall; < 0: moves from the start
    } cases[] = {{"falling stone", StoneFall::kFallDelay},
                 {"swinging pipe", PipeBreaking::kBreakDelay},
                 {"ladder", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SceneObject* set = Holder();
        RigidBody* body;
        engine::Component* piecePart;
        engine::HingeJoint* hinge = nullptr;
        {
            engine::World::ConstructionScope scope;
            body = Part(*set, "Body", {3, 6});
            if (c.delay == StoneFall::kFallDelay) {
                auto* s = set->AddComponent<StoneFall>();
                s->rigidStone = body;
                piecePart = s;
            } else if (c.delay > 0) {
                auto* p = set->AddComponent<PipeBreaking>();
                p->rigidPipe = body;
                hinge = body->gameObject().AddComponent<engine::HingeJoint>();
                // The pivot lies 2 units to the side of the body's centre, so the pipe swings
                // about it once released instead of dropping straight down.
                hinge->SetAnchor({2, 0});
                p->pipeHinge = hinge;
                piecePart = p;
            } else {
                piecePart = set->AddComponent<ResetLadder>();
                static_cast<ResetLadder*>(piecePart)->rigidLadder = body;
            }
        }
        Frames(1);
        if (c.delay < 0) {
            EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
        } else {
            EXPECT_EQ(body->bodyType(), BodyType::Static);
            if (hinge) {
                // While the pipe is static its hinge is off; both change together at the break.
                EXPECT_FALSE(hinge->enabled());
            }
            piecePart->OnTriggerEnter(*PickupCollider(Type::PLAYER));
            // Checks three frames before the moment and three frames after it. For a delay of 2 s
            // that would mean 1.95 s and 2.05 s.
            Seconds(c.delay - 0.05f);
            EXPECT_EQ(body->bodyType(), BodyType::Static) << "before its moment";
            Seconds(0.1f);
            EXPECT_EQ(body->bodyType(), BodyType::Dynamic) << "at its moment";
            if (hinge) {
                EXPECT_TRUE(hinge->enabled());
            }
        }
        Seconds(1.f);
        // The body started at a local height of 6, so it must have come down by more than 1 within
        // the second.
        EXPECT_LT(body->transform().localPosition().y, 5.f) << "it moved";
        ParkAndReturn();
        Frames(1);
        // Checked one frame after the return. The ladder is dynamic at rest and starts to fall
        // again at once, which is why the tolerance is 0.01 and not tighter.
        EXPECT_NEAR(body->transform().localPosition().x, 3.f, 0.01f);
        EXPECT_NEAR(body->transform().localPosition().y, 6.f, 0.01f);
        EXPECT_EQ(body->bodyType(), c.delay < 0 ? BodyType::Dynamic : BodyType::Static);
        if (hinge) {
            EXPECT_FALSE(hinge->enabled());
        }
    }
}

TEST_F(SetPieceTest, ARopeBridgeIsSimulatedOnlyWhileItsPieceIsInPlay) {
    SceneObject* set = Holder();
    ResetRope* rope;
    {
        engine::World::ConstructionScope scope;
        SceneObject* bridge = SceneObject::Create("Bridge", &set->transform());
        Part(*bridge, "Plank0", {0, 0});
        Part(*bridge, "Plank1", {1, 0});
        rope = set->AddComponent<ResetRope>();
        rope->Bridge = bridge;
    }
    Frames(1);
    // The test assigns only `Bridge`. The component has gathered the bodies below that object by
    // itself, one for each plank.
    ASSERT_EQ(rope->bridgeContents.size(), 2u);
    EXPECT_TRUE(rope->bridgeContents[0]->simulated() && rope->bridgeContents[1]->simulated());
    piece->SetActive(false);
    // Read with no frame in between, so the bodies must be switched off during the SetActive call
    // itself.
    EXPECT_FALSE(rope->bridgeContents[0]->simulated() || rope->bridgeContents[1]->simulated());
    piece->SetActive(true);
    EXPECT_TRUE(rope->bridgeContents[0]->simulated());
}

// Bottles, statues and coconuts: they break once per time in play, from the car's pickup
// collider (and a statue from the ground it falls on), and are whole again when they return.
TEST_F(SetPieceTest, BreakablesBreakOnceAndAreWholeAgainWhenTheyReturn) {
    enum Kind { kBottle, kStatue, kCoconut };
    struct Case {
        const char* what;
        Kind kind;
        const char* hitBy;  ///< tag of the collider that arrives
        // False for colliders that must leave the object whole; such rows check that nothing
        // changed and then end.
        bool breaks;
    } cases[] = {
        {"bottle by the car", kBottle, "CoinTrigger", true},
        {"bottle on the ground", kBottle, "Ground", false},
        {"statue by the car", kStatue, "CoinTrigger", true},
        {"statue falling onto the ground", kStatue, "Ground", true},
        {"coconuts by the car", kCoconut, "CoinTrigger", true},
        {"coconuts by a wheel", kCoconut, "PlayerWheel", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SceneObject* set = Holder();
        auto* picture = set->AddComponent<engine::SpriteRenderer>();
        auto* audio = set->AddComponent<engine::AudioSource>();
        audio->playOnAwake = false;
        audio->clip = content::Sound("glass_crush");
        SceneObject* fx = SceneObject::Create("CrushFX", &set->transform());
        SceneObject* child = SceneObject::Create("Solid", &set->transform());
        auto* childBox = child->AddComponent<engine::BoxCollider>();
        engine::Component* breakable;
        // Each of the three classes has its own crushed(). Wrapping the call lets the checks below
        // treat them alike.
        std::function<bool()> crushed;
        {
            engine::World::ConstructionScope scope;
            // The effect is hidden before anything wakes, so finding it active later means that
            // the break switched it on.
            fx->SetActive(false);
            if (c.kind == kBottle) {
                auto* b = set->AddComponent<BottleCrush>();
                b->crushFX = fx;
                breakable = b;
                crushed = [b] { return b->crushed(); };
            } else if (c.kind == kStatue) {
                auto* s = set->AddComponent<StatueCrush>();
                s->crushFX = fx;
                breakable = s;
                crushed = [s] { return s->crushed(); };
            } else {
                auto* k = set->AddComponent<CoconutCrush>();
                k->crushFX = fx;
                // The coconuts name the pictures to hide explicitly, whereas the bottle and the
                // statue get no such list here.
                k->coconuts = {picture};
                childBox->SetEnabled(true);
                breakable = k;
                crushed = [k] { return k->crushed(); };
            }
        }
        Frames(1);
        // hitBy is a plain character pointer, so one side is made a std::string to compare the
        // text and not the addresses. The colliders that are not the car's all sit on the ground
        // layer here and differ only by tag.
        engine::BoxCollider* arriving = c.hitBy == std::string("CoinTrigger")
                                            ? PickupCollider(Type::PLAYER)
                                            : Other(content::kGroundLayer, c.hitBy);
        breakable->OnTriggerEnter(*arriving);
        Seconds(0.2f);
        EXPECT_EQ(crushed(), c.breaks);
        EXPECT_EQ(fx->activeSelf(), c.breaks);
        EXPECT_EQ(picture->enabled(), !c.breaks);
        EXPECT_EQ(set->GetComponent<engine::BoxCollider>()->enabled(), !c.breaks);
        // What happens to the children's boxes is checked for the bottle and the statue only.
        if (c.kind != kCoconut) {
            EXPECT_EQ(childBox->enabled(), !c.breaks) << "children's too";
        }
        if (!c.breaks) continue;
        if (c.kind == kBottle) {
            EXPECT_TRUE(audio->isPlaying());
        }

        // A second contact while broken changes nothing: no second sound.
        audio->Stop();
        // The source was stopped just before, so if it is playing after this call, the bottle has
        // broken a second time.
        breakable->OnTriggerEnter(*PickupCollider(Type::PLAYER));
        Seconds(0.2f);
        EXPECT_FALSE(c.kind == kBottle && audio->isPlaying()) << "broke twice";

        // The return must undo the break completely: flag, effect, picture and trigger box.
        ParkAndReturn();
        Frames(1);
        EXPECT_FALSE(crushed());
        EXPECT_FALSE(fx->activeSelf());
        EXPECT_TRUE(picture->enabled());
        EXPECT_TRUE(set->GetComponent<engine::BoxCollider>()->enabled());
    }
}

TEST_F(SetPieceTest, ASelfDestroyingBottleIsGoneTwoSecondsAfterItBroke) {
    SceneObject* set = Holder();
    auto* bottle = set->AddComponent<BottleCrush>();
    bottle->selfDestroy = true;
    Frames(1);
    bottle->OnTriggerEnter(*PickupCollider(Type::PLAYER));
    // A Ref turns false once its object is destroyed, while the plain pointer would be left
    // dangling. The object is still there at 2.0 s and gone by 2.2 s.
    engine::Ref<SceneObject> alive = set;
    Seconds(2.f);
    EXPECT_TRUE(alive);
    Seconds(0.2f);
    EXPECT_FALSE(alive);
}

// The log has two pumpkins: `under` is crushed on the spot and `thrown` is pushed up first and
// crushed later. A computer car sets off neither.
TEST_F(SetPieceTest, ThePumpkinLogThrowsForThePlayersCarOnly) {
    for (int layer : {kPlayer, content::kAICarLayer}) {
        SCOPED_TRACE(layer);
        SetUp();
        SceneObject* log = Holder("Log");
        CoconutCrush *under, *thrown;
        DualPumpkin* pumpkins;
        RigidBody* thrownBody;
        {
            engine::World::ConstructionScope scope;
            under = Holder("Pumpkin0")->AddComponent<CoconutCrush>();
            SceneObject* flyer = Holder("Pumpkin1");
            thrown = flyer->AddComponent<CoconutCrush>();
            thrownBody = flyer->AddComponent<RigidBody>();
            // A force of 200 for one step of 1/60 s gives a mass of 0.5 a speed of 200 / 60 / 0.5,
            // about 6.67. Three colliders enter below, so a push for each would give about 20 and
            // fail the check.
            thrownBody->SetMass(0.5f);
            // Without gravity the speed stays as the push left it, and can be compared a quarter
            // of a second later.
            thrownBody->SetGravityScale(0);
            pumpkins = log->AddComponent<DualPumpkin>();
            pumpkins->crushPumpkin = under;
            pumpkins->throwPumpkin = thrown;
        }
        Frames(1);
        // Every collider of the car enters: the wheels, the hull, the pickup collider.
        for (int i = 0; i < 3; ++i) pumpkins->OnTriggerEnter(*Other(layer));
        Seconds(0.25f);
        const bool player = layer == kPlayer;
        // This line is logged for both cars, the next one for the player's car only, so the log
        // shows how far each contact got.
        EXPECT_TRUE(engine::Log::Contains("On Logg enter"));
        EXPECT_EQ(engine::Log::Contains("Player on Log"), player);
        EXPECT_EQ(under->crushed(), player);
        EXPECT_FALSE(thrown->crushed()) << "still flying";
        // One push of throwingForce for one step of the half-kilogram pumpkin.
        EXPECT_NEAR(thrownBody->velocity().y, player ? 200.f / 60.f / 0.5f : 0.f, 0.05f);
        // The thrown pumpkin breaks between 0.25 and 0.35 s after the contact.
        Seconds(0.1f);
        EXPECT_EQ(thrown->crushed(), player);
    }
}

TEST_F(SetPieceTest, TheTrapKicksThePlayersCarOnceByItsDriversGroup) {
    struct Case {
        const char* what;
        int characterID;
        int layer;
        // The kick as an impulse. On the body's mass of 10, {250, 250} becomes a speed of 25 along
        // each axis and {3, 18} becomes 0.3 and 1.8.
        Vec2 kick;
    } cases[] = {
        {"hero driver", 0, kPlayer, {250, 250}},
        {"hero driver 2", 2, kPlayer, {250, 250}},
        {"rival-group driver", 3, kPlayer, {3, 18}},
        {"a computer car", 0, content::kAICarLayer, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Stored before the trap is made, so the driver is already chosen whenever the trap reads
        // the key.
        Keys::CharacterID.Set(c.characterID);
        SceneObject* body = SceneObject::Create("Body");
        body->transform().SetPosition({50, 0, 0});  // clear of the trap's own box
        body->layer = c.layer;
        auto* rb = body->AddComponent<RigidBody>();
        rb->SetMass(10);
        // With gravity on, the car would be falling during the delay and the check for zero speed
        // would fail.
        rb->SetGravityScale(0);
        body->AddComponent<engine::CircleCollider>();
        auto* controller = body->AddComponent<CarController>();
        controller->rb = rb;
        // The wheel has neither a body nor a controller of its own; those belong to its parent.
        SceneObject* wheel = SceneObject::Create("Wheel", &body->transform());
        wheel->layer = c.layer;
        auto* wheelBox = wheel->AddComponent<engine::BoxCollider>();
        auto* trap = Holder("Trap")->AddComponent<AnimatorSingle>();
        Frames(1);
        trap->OnTriggerEnter(*wheelBox);
        // A second collider of the same car arrives before the kick is due. Were it counted as
        // well, the hero's speed would be 50 and not 25.
        trap->OnTriggerEnter(*body->GetComponent<engine::CircleCollider>());
        Seconds(trap->delay - 0.05f);
        EXPECT_FLOAT_EQ(rb->velocity().magnitude(), 0.f) << "not before the delay";
        Seconds(0.1f);
        EXPECT_NEAR(rb->velocity().x, c.kick.x / 10.f, 1e-3f);
        EXPECT_NEAR(rb->velocity().y, c.kick.y / 10.f, 1e-3f);
    }
}

TEST_F(SetPieceTest, AnObjectTurnedToGroundReturns3SecondsAfterEachPass) {
    SceneObject* set = Holder();
    set->layer = ChangeLayer::kRestLayer;
    auto* change = set->AddComponent<ChangeLayer>();
    Frames(1);
    change->OnTriggerEnter(*PickupCollider(Type::PLAYER));
    Seconds(1.f);
    EXPECT_EQ(set->layer, ChangeLayer::kGroundLayer);
    // The second pass comes 1 s after the first, while the object still counts as ground. The
    // checks that follow show that it does not postpone the return.
    change->OnTriggerEnter(*PickupCollider(Type::PLAYER));
    Seconds(1.9f);
    EXPECT_EQ(set->layer, ChangeLayer::kGroundLayer) << "2.9 s after the first pass";
    Seconds(0.2f);
    EXPECT_EQ(set->layer, ChangeLayer::kRestLayer) << "3.1 s after the first pass";
    // This is 3.8 s after the first pass and 2.8 s after the second; the object stays on its rest
    // layer.
    Seconds(0.7f);
    EXPECT_EQ(set->layer, ChangeLayer::kRestLayer);
    // A pass after the return works again. Parking the piece half a second into it must put the
    // rest layer back at once, without waiting for the three seconds.
    change->OnTriggerEnter(*PickupCollider(Type::PLAYER));
    Seconds(0.5f);
    piece->SetActive(false);
    EXPECT_EQ(set->layer, ChangeLayer::kRestLayer) << "parked";
}

// Adds a platform with an animator and a blocking object, and builds a car on request. The
// animator has the GO flag but no clip, so these tests follow the hand-over of the car and the
// timing of the flag, not the motion.
class MovingPlatformTest : public SetPieceTest {
  protected:
    void SetUp() override {
        SetPieceTest::SetUp();
        engine::World::ConstructionScope scope;  // fields wired before the platform wakes
        // Cars hang under this object, and the platform has to put its passenger back here after
        // the ride.
        players = SceneObject::Create("Players");
        SceneObject* platformObj = SceneObject::Create("Platform", &piece->transform());
        platformObj->layer = content::kSetPieceLayer;
        platformObj->AddComponent<RigidBody>()->SetBodyType(BodyType::Kinematic);
        platformObj->AddComponent<engine::BoxCollider>()->SetSize({8, 0.5f});
        animator = platformObj->AddComponent<engine::Animator>();
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter("GO", engine::AnimatorParamType::Bool);
        controller->AddState("Init", nullptr);
        animator->SetController(controller);
        block = SceneObject::Create("Block", &platformObj->transform());
        platform = platformObj->AddComponent<MovingObject>();
        // Both references are set before the scope closes, so the platform has them when it wakes.
        platform->moveAnim = animator;
        platform->blockCollision = block;
    }
    /// A car under "/Players" with a body, a wheel and a driver's arm on a hinge.
    engine::BoxCollider* Car(int layer) {
        car = SceneObject::Create("Car(Clone)", &players->transform());
        SceneObject* body = SceneObject::Create("Body", &car->transform());
        body->layer = layer;
        bodyRb = body->AddComponent<RigidBody>();
        bodyRb->SetGravityScale(0);
        // The car arrives with some speed, so the test can see that the platform stops it.
        bodyRb->SetVelocity({12, 0});
        SceneObject* wheels = SceneObject::Create("Wheels", &car->transform());
        SceneObject* wheel = SceneObject::Create("Wheel_1", &wheels->transform());
        wheel->tag = "PlayerWheel";
        wheel->layer = layer;
        auto* box = wheel->AddComponent<engine::BoxCollider>();
        SceneObject* arm = SceneObject::Create("Arm", &body->transform());
        arm->layer = content::kDriverLayer;
        armRb = arm->AddComponent<RigidBody>();
        armRb->SetGravityScale(0);
        // The arm is a body of its own, joined to the car by a hinge. The ride switches both off
        // and has to switch both on again.
        armHinge = arm->AddComponent<engine::HingeJoint>();
        armHinge->SetConnectedBody(bodyRb);
        return box;
    }
    // Calls the contact method directly with just the collider filled in, so the platform reacts
    // at once and no real collision is needed.
    void Touch(engine::BoxCollider* wheel) {
        engine::Collision hit;
        hit.collider = wheel;
        platform->OnCollisionEnter(hit);
    }

    SceneObject* players = nullptr;
    SceneObject* block = nullptr;
    SceneObject* car = nullptr;
    engine::Animator* animator = nullptr;
    MovingObject* platform = nullptr;
    RigidBody *bodyRb = nullptr, *armRb = nullptr;
    engine::HingeJoint* armHinge = nullptr;
};

TEST_F(MovingPlatformTest, ItCarriesThePlayersCarAcrossAndHandsItBack) {
    engine::BoxCollider* wheel = Car(kPlayer);
    Frames(1);
    EXPECT_FALSE(block->activeSelf());
    Touch(wheel);
    EXPECT_TRUE(platform->movingStarted);
    // The wheel made the contact, but it is the car's root object, two levels above it, that is
    // moved under the platform.
    EXPECT_EQ(car->transform().parent(), &platform->transform());
    EXPECT_FLOAT_EQ(bodyRb->velocity().magnitude(), 0.f);
    EXPECT_FALSE(armRb->simulated());
    EXPECT_FALSE(armHinge->enabled());
    EXPECT_TRUE(engine::Log::Contains("MovingObjectTriggered"));

    Touch(wheel);  // the other wheel: no second ride
    // The flag is set between 0.4 and 0.6 s after the touch: the car is taken on first and the
    // platform starts a little later.
    Seconds(0.4f);
    EXPECT_FALSE(animator->GetBool("GO"));
    Seconds(0.2f);
    EXPECT_TRUE(animator->GetBool("GO"));
    EXPECT_TRUE(engine::Log::Contains("MovingAnimationStarted"));
    // Added up from the touch, the car is still aboard at 5.4 s and back under its old parent by
    // 5.6 s.
    Seconds(4.8f);
    EXPECT_EQ(car->transform().parent(), &platform->transform()) << "still riding";
    Seconds(0.2f);
    EXPECT_EQ(car->transform().parent(), &players->transform());
    EXPECT_TRUE(armRb->simulated());
    EXPECT_TRUE(armHinge->enabled());

    // Parking clears the marker that blocked the second touch, so the platform can take a car
    // again.
    ParkAndReturn();
    EXPECT_FALSE(platform->movingStarted);
    EXPECT_FALSE(animator->GetBool("GO")) << "a platform back in play waits for its car";
}

TEST_F(MovingPlatformTest, AComputerCarsWheelDoesNotStartIt) {
    // This wheel has the same tag and build as the player's and differs only in its layer, which
    // is what keeps the platform still.
    Touch(Car(content::kAICarLayer));
    EXPECT_FALSE(platform->movingStarted);
    EXPECT_EQ(car->transform().parent(), &players->transform());
}

TEST_F(MovingPlatformTest, ParkedDuringTheRideItLeavesTheCarBehind) {
    Touch(Car(kPlayer));
    Seconds(1.f);
    // One second after the touch the ride is under way, so the car is a child of the platform at
    // this point.
    piece->SetActive(false);
    EXPECT_EQ(car->transform().parent(), &players->transform());
    // A car still under the platform would go inactive together with it, so it has to be moved out
    // as the piece is parked.
    EXPECT_TRUE(car->activeInHierarchy());
    EXPECT_TRUE(armRb->simulated());
}

// Trucks that drive off: in order, one animationOffset apart, a truck with UnparentObjects
// leaving its piece; all of it undone by OnGamePlaying and by being parked.
TEST_F(SetPieceTest, TrucksDriveOffInTurnAndParkAgainOnANewStart) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("COME", engine::AnimatorParamType::Bool);
    controller->AddState("Init", nullptr);
    controller->AddState("Drive", nullptr);
    // One flag leads from rest to driving, and there are no clips. The trucks therefore stay where
    // the test puts them.
    controller->AddTransition("Init", "Drive").When("COME", engine::ConditionMode::If);
    SceneObject* trigger = Holder("Trigger");
    CustomizeAnimation* trucks;
    std::vector<engine::Animator*> animators;
    SceneObject* first = nullptr;
    {
        engine::World::ConstructionScope scope;
        for (int i = 0; i < 2; ++i) {
            SceneObject* truck =
                SceneObject::Create("Truck" + std::to_string(i), &piece->transform());
            // Truck 0 stands at a local x of 6 and truck 1 at 11.
            truck->transform().SetLocalPosition({6.f + 5.f * i, 0.5f, 0});
            auto* a = truck->AddComponent<engine::Animator>();
            a->SetController(controller);
            animators.push_back(a);
            if (i == 0) {
                first = truck;
                // Only the first truck leaves its piece and resets its own animator; the second
                // stays a plain child, so both arrangements are covered.
                truck->AddComponent<UnparentObjects>()->parentObject = &piece->transform();
                truck->AddComponent<ResetAnim>()->movingObjectAnim = a;
            }
        }
        trucks = trigger->AddComponent<CustomizeAnimation>();
        trucks->animatorData.assign(animators.begin(), animators.end());
        trucks->collisionComponent = trigger->GetComponent<engine::BoxCollider>();
    }
    // Moved well away from the origin, so that local and world positions differ: the first truck
    // is at 6 locally and at 306 in the world. Leaving the piece must keep the world position.
    piece->transform().SetPosition({300, 2, 0});
    Frames(1);
    // The number of subscribers while the piece is in play, as a baseline for the parking checks
    // at the end.
    const size_t listeners = GameManager::OnGamePlaying.Count();
    EXPECT_GE(listeners, 2u);

    trucks->OnTriggerEnter(*PickupCollider(Type::PLAYER));
    EXPECT_TRUE(trucks->activate);
    EXPECT_TRUE(animators[0]->GetBool("COME"));
    // The first truck starts during the call itself, the second only after the offset, which is
    // over by 0.55 s.
    EXPECT_FALSE(animators[1]->GetBool("COME"));
    EXPECT_EQ(first->transform().parent(), nullptr) << "the first truck left its piece";
    EXPECT_FLOAT_EQ(first->transform().position().x, 306.f);
    EXPECT_FALSE(trucks->collisionComponent->enabled());
    Seconds(0.55f);
    EXPECT_TRUE(animators[1]->GetBool("COME"));
    first->transform().SetPosition({340, 8, 0});            // driving off
    trucks->OnTriggerEnter(*PickupCollider(Type::PLAYER));  // already running: nothing new

    // The checks follow with no frame in between, so the handlers themselves have to bring back
    // parent, place, flag, state and trigger box.
    GameManager::OnGamePlaying.Raise();
    EXPECT_FALSE(trucks->activate);
    EXPECT_EQ(first->transform().parent(), &piece->transform());
    EXPECT_FLOAT_EQ(first->transform().localPosition().x, 6.f);
    EXPECT_FLOAT_EQ(first->transform().localPosition().y, 0.5f);
    EXPECT_TRUE(trucks->collisionComponent->enabled());
    for (auto* a : animators) {
        EXPECT_FALSE(a->GetBool("COME"));
        EXPECT_TRUE(a->IsInState("Init"));
    }

    // Parked: the listeners leave, and a new start no longer reaches them.
    trucks->OnTriggerEnter(*PickupCollider(Type::PLAYER));
    // The first truck has left the piece again at this point, so switching the piece off does not
    // reach it through the hierarchy. It has to be fetched back explicitly.
    piece->SetActive(false);
    EXPECT_EQ(first->transform().parent(), &piece->transform()) << "parked with its piece";
    // Two subscriptions go when the piece is parked and return with it. Were they kept, each
    // return would add another pair.
    EXPECT_EQ(GameManager::OnGamePlaying.Count(), listeners - 2);
    piece->SetActive(true);
    EXPECT_EQ(GameManager::OnGamePlaying.Count(), listeners);
}

TEST_F(SetPieceTest, SpawnedObstaclesGoOnARetryAndAfterTheCarTouchedThem) {
    SceneObject* rock = Holder("Rock");
    SceneObject* dust = SceneObject::Create("Dust");
    SceneObject* marker = Holder("Marker");
    auto* self = rock->AddComponent<Destroy>();
    marker->AddComponent<DestroyObject>()->destroyObject = dust;
    SceneObject* parked = Holder("Parked");
    parked->AddComponent<Destroy>();
    Frames(1);
    engine::Ref<SceneObject> rockRef = rock, dustRef = dust, parkedRef = parked;
    // Counted after the first frame, when the components have subscribed, so switching one object
    // off must lower it by exactly one.
    const size_t listeners = GameManager::OnGameRetry.Count();
    parked->SetActive(false);
    EXPECT_EQ(GameManager::OnGameRetry.Count(), listeners - 1) << "the parked one left";

    self->OnTriggerEnter(*Other(kPlayer));
    // Waits past the full delay, so a destruction wrongly started by this collider would already
    // have happened.
    Seconds(Destroy::kDelay + 0.5f);
    EXPECT_TRUE(rockRef) << "not the car's pickup collider";
    self->OnTriggerEnter(*PickupCollider(Type::PLAYER));
    // The rock is still there half a second before the delay is over, and gone a tenth of a second
    // after it.
    Seconds(Destroy::kDelay - 0.5f);
    EXPECT_TRUE(rockRef);
    Seconds(0.6f);
    EXPECT_FALSE(rockRef);

    GameManager::OnGameRetry.Raise();
    // One more frame lets the destruction requested by the retry take effect before the references
    // are read.
    Frames(1);
    EXPECT_FALSE(dustRef) << "DestroyObject's object goes on a retry";
    EXPECT_TRUE(parkedRef) << "a switched-off one does not hear the retry";
}

TEST_F(SetPieceTest, AnimationOffsetHoldsTheAnimatorThenRampsItBackToItsSpeed) {
    SceneObject* o = SceneObject::Create("Cow", &piece->transform());
    auto* animator = o->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", nullptr);
    animator->SetController(controller);
    // A speed other than 1, so the test can tell the animator's own speed from a default put in
    // its place.
    animator->speed = 0.8f;
    o->AddComponent<AnimationOffset>();
    Frames(2);
    EXPECT_FLOAT_EQ(animator->speed, 0.f);
    Seconds(1.f);
    EXPECT_FLOAT_EQ(animator->speed, 0.f) << "held at least 1.1 s";
    // About 3 s after the start, so even the longest hold of 2.7 s and the ramp after it are over.
    // The ramp has to end on the stored speed itself, not merely near it.
    Seconds(2.f);
    EXPECT_FLOAT_EQ(animator->speed, 0.8f) << "exactly its own speed after at most 2.7 s + ramp";
}

TEST_F(SetPieceTest, SceneryThatStartsMovingWhenThePlayersCarBumpsIt) {
    SceneObject* o = Holder("Windmill");
    auto* animator = o->AddComponent<engine::Animator>();
    AnimatorContinuous* turning;
    {
        engine::World::ConstructionScope scope;
        turning = o->AddComponent<AnimatorContinuous>();
        // Set within the scope because the component switches this animator off when it starts.
        turning->animator = animator;
    }
    Frames(1);
    EXPECT_FALSE(animator->enabled());
    engine::Collision hit;
    hit.collider = Other(content::kAICarLayer);
    turning->OnCollisionEnter(hit);
    EXPECT_FALSE(animator->enabled()) << "a computer car";
    hit.collider = Other(kPlayer);
    turning->OnCollisionEnter(hit);
    EXPECT_TRUE(animator->enabled());
    // Coming back into play stops the animator again, so the scenery waits for another bump.
    ParkAndReturn();
    EXPECT_FALSE(animator->enabled());
}

TEST_F(SetPieceTest, SmallSceneComponentsDoTheirOneThing) {
    SceneObject* hidden = SceneObject::Create("Hidden", &piece->transform());
    hidden->AddComponent<ActiveOff>();
    SceneObject* drawn = SceneObject::Create("Drawn", &piece->transform());
    auto* picture = drawn->AddComponent<engine::SpriteRenderer>();
    drawn->AddComponent<SortingOrder>()->Order = 7;
    auto* fade = drawn->AddComponent<ShaderFloatAnimator>();
    fade->_value = 0.25f;
    SceneObject* robotObj = SceneObject::Create("Robot", &piece->transform());
    auto* robotAnim = robotObj->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // Starts at -1, outside the accepted range of 0 to 1, so the range check passes only if the
    // Robot has written a value.
    controller->AddParameter("Offset", engine::AnimatorParamType::Float, -1.f);
    robotAnim->SetController(controller);
    robotObj->AddComponent<Robot>();
    SceneObject* star = SceneObject::Create("Star", &piece->transform());
    auto* sound = star->AddComponent<engine::AudioSource>();
    // With automatic playback off, a sound after the first frames has to come from
    // StarSoundWhenShown.
    sound->playOnAwake = false;
    sound->clip = content::Sound("ui_star");
    star->AddComponent<StarSoundWhenShown>();
    SceneObject* odd = SceneObject::Create("Odd", &piece->transform());
    odd->AddComponent<engine::SpriteRenderer>();
    // Names a property that the material does not have. The component is expected to report it in
    // the log.
    odd->AddComponent<ShaderFloatAnimator>()->_shaderVariable = "_Glow";
    Frames(2);

    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(picture->sortingOrder, 7);
    // Fatal on failure, because the next line dereferences the material. The fade value given
    // above ends up in its alpha.
    ASSERT_TRUE(picture->material);
    EXPECT_FLOAT_EQ(picture->material->color.a, 0.25f);
    const float offset = robotAnim->GetFloat("Offset");
    EXPECT_GE(offset, 0.f);
    EXPECT_LE(offset, 1.f);
    EXPECT_TRUE(sound->isPlaying()) << "shown";
    // Silenced first, so that playing again can be put down to the object being shown a second
    // time.
    sound->Stop();
    star->SetActive(false);
    star->SetActive(true);
    EXPECT_TRUE(sound->isPlaying()) << "shown again";
    EXPECT_TRUE(engine::Log::Contains("no material property '_Glow'"));
}

}  // namespace
}  // namespace game::test
