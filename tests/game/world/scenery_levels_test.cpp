// The set pieces the levels carry: every slot holds a known piece of its theme, the roads
// have the gaps their bridges span, the builders' pieces stand up under a car's weight and
// move the way the road needs.

#include <set>

#include "content/levels/level_world.h"
#include "content/levels/set_piece_builder.h"
#include "content/levels/set_piece_kinds.h"
#include "engine/physics/chain_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "game/world/animator_single.h"
#include "game/world/breakable_bridge.h"
#include "game/world/bridge_devide_reset.h"
#include "game/world/customize_animation.h"
#include "game/world/g_strings.h"
#include "game/world/moving_object.h"
#include "tests/game/world/world_fixture.h"

namespace game::test {
namespace {

using content::LevelData;
using content::LevelFile;
using content::SetPieceKind;

// Fixture for testing one built piece under physics. Build lays the road and the piece, Load puts
// a weight on it, and a test then runs frames and reads where things ended up. Pieces are set off
// by calling their trigger method or setting the animator's flag, so no car has to drive. Tests
// that loop over several kinds call SetUp again at the top of each pass, so that each case begins
// from the fixture's starting state.
class SceneryLevelsTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        GStrings::Resolve();
    }
    /// Flat ground from x = -30 to 30 with a gap of `half` each side of x = 0, and a slot
    /// of `kind` at (0, 0), built.
    SceneObject* Build(const std::string& kind, float half) {
        // The scope covers ground, slot and piece together, so components wake when it closes and
        // find their fields already filled in.
        engine::World::ConstructionScope scope;
        for (float sign : {-1.f, 1.f}) {
            SceneObject* g = SceneObject::Create("Ground");
            g->tag = "Ground";
            g->layer = content::kGroundLayer;
            const float a = sign * half, b = sign * 30.f;
            // Both chains list their points from right to left, which gives the two halves the
            // same winding. With half = 6 the left one runs from -6 to -30 and the right one from
            // 30 to 6; with half = 0 they meet at x = 0.
            g->AddComponent<engine::ChainCollider>()->SetPoints(
                sign < 0 ? std::vector<Vec2>{{a, 0}, {b, 0}} : std::vector<Vec2>{{b, 0}, {a, 0}});
        }
        SceneObject* slot = SceneObject::Create(kind);
        slot->layer = content::kSetPieceLayer;
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // A failed build is recorded and the slot is still returned.
        EXPECT_TRUE(content::BuildSetPiece({kind, slot}, 20));
        return slot;
    }
    /// A 36 kg box (a car's weight) dropped onto the piece at x.
    engine::RigidBody* Load(float x) {
        SceneObject* o = SceneObject::Create("Load");
        o->layer = content::kPlayerLayer;
        // The box is 0.8 m tall, so its underside starts 0.2 m above the road, and once it rests
        // on a level deck its centre is at about y = 0.4.
        o->transform().SetPosition({x, 0.6f, 0});
        auto* rb = o->AddComponent<engine::RigidBody>();
        rb->SetMass(36);
        o->AddComponent<engine::BoxCollider>()->SetSize({2.5f, 0.8f});
        return rb;
    }
};

TEST_F(SceneryLevelsTest, EverySlotHoldsAKnownPieceOfItsThemeAndEveryThemeShowsAllOfIts) {
    // Kinds met so far, indexed by theme and filled across all levels. The comparison with the
    // table has to wait until the last level is read.
    std::set<std::string> seen[4];
    for (int l = 0; l < LevelFile::kLevelCount; ++l) {
        SCOPED_TRACE("Level" + std::to_string(l));
        LevelData d;
        ASSERT_TRUE(LevelFile::Load(l, d));
        int slots = 0;
        for (size_t i = 0; i < d.pieces.size(); ++i) {
            const content::PieceData& p = d.pieces[i];
            for (const auto& s : p.setPieces) {
                ++slots;
                const SetPieceKind* kind = content::FindSetPieceKind(s.kind);
                ASSERT_NE(kind, nullptr) << s.kind << " on piece " << i;
                // `themes` is a bit mask with one bit per theme: theme 2 is tested against 1 << 2,
                // which is 4.
                EXPECT_TRUE(kind->themes & (1u << d.theme)) << s.kind << " in theme " << d.theme;
                seen[d.theme].insert(s.kind);
                // Slot positions are local to the road piece, so the set piece has to fit between
                // 0 and pieceWidth, counting its reach before and after the slot.
                EXPECT_GE(s.position.x - kind->before, 0.f) << s.kind << " within its piece";
                EXPECT_LE(s.position.x + kind->after, d.pieceWidth) << s.kind;
                // A kind with no gap half-width stands on plain road, so the gap checks below do
                // not apply to it.
                if (kind->gapHalf <= 0) continue;
                // The gap it spans: road level at both ends, a kill zone on its floor.
                for (float side : {-1.f, 1.f})
                    EXPECT_NEAR(p.HeightAt(s.position.x + side * (kind->gapHalf + 1.f)),
                                s.position.y, 0.05f)
                        << s.kind << " on piece " << i;
                // The floor under the slot may be at most 0.1 m shallower than the kind asks: with
                // a gapDepth of 5 it must lie more than 4.9 m below the slot.
                EXPECT_LT(p.HeightAt(s.position.x), s.position.y - kind->gapDepth + 0.1f);
                bool killed = false;
                for (const auto& k : p.killZones)
                    killed = killed || (k.kind == kind->gapKill &&
                                        std::fabs(k.box.center.x - s.position.x) < 0.5f);
                EXPECT_TRUE(killed) << s.kind << " on piece " << i << " has no kill zone";
            }
        }
        EXPECT_GE(slots, 2);
    }
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE("theme " + std::to_string(t));
        std::set<std::string> own;
        for (const SetPieceKind& k : content::kSetPieceKinds)
            if (k.themes & (1u << t)) own.insert(k.name);
        // Equality works both ways: it fails if a level uses a kind outside its theme, and also if
        // a kind listed for the theme appears in none of its levels.
        EXPECT_EQ(seen[t], own);
        for (int u = 0; u < 4; ++u)
            if (u != t) {
                EXPECT_NE(seen[t], seen[u]) << "themes " << t << " and " << u;
            }
    }
}

TEST_F(SceneryLevelsTest, TheRaceWorldFillsEverySlot) {
    for (int l = 0; l < LevelFile::kLevelCount; ++l) {
        SCOPED_TRACE("Level" + std::to_string(l));
        SetUp();
        content::LevelWorld world;
        {
            engine::World::ConstructionScope scope;
            world = content::BuildLevelWorld(l);
        }
        ASSERT_TRUE(world.loaded);
        // Without this check an empty list would let the loop below pass without testing anything.
        ASSERT_FALSE(world.setPieces.empty());
        for (const auto& slot : world.setPieces) {
            ASSERT_TRUE(slot.object);
            EXPECT_GT(slot.object->transform().childCount(), 0) << slot.kind << " is empty";
        }
        EXPECT_FALSE(engine::Log::Contains("BuildSetPiece"));
    }
}

TEST_F(SceneryLevelsTest, AnUnknownKindLeavesItsSlotEmptyWithALogLine) {
    SceneObject* slot = SceneObject::Create("seesaw");
    EXPECT_FALSE(content::BuildSetPiece({"seesaw", slot}, 0));
    EXPECT_EQ(slot->transform().childCount(), 0);
    EXPECT_TRUE(engine::Log::Contains("no set piece of kind 'seesaw'"));
}

TEST_F(SceneryLevelsTest, BridgesCarryACarUntilTheyAreSetOff) {
    // How far the deck may give under the car, metres: planks and leaves hardly, a rope
    // bridge sags like one.
    for (auto [kind, sag] : {std::pair{"bridge", 0.2f}, {"bridgeDevide", 0.3f}, {"rope", 0.8f}}) {
        SCOPED_TRACE(kind);
        SetUp();
        const SetPieceKind* k = content::FindSetPieceKind(kind);
        // The road is cut to the kind's own gap, so its edges meet the ends of the deck.
        Build(kind, k->gapHalf);
        engine::RigidBody* load = Load(-1.f);
        Frames(120);
        // The limit is the resting height of 0.4 less the allowed sag: 0.2 for the plank bridge,
        // -0.4 for the rope bridge. It is tested after 2 s and again after 6 s, so slow creep
        // shows too.
        EXPECT_GT(load->position().y, 0.4f - sag) << "it holds a car's weight";
        Frames(240);
        EXPECT_GT(load->position().y, 0.4f - sag) << "and keeps holding it";
    }
}

// A car that stops on a bridge it set off goes down with it.
TEST_F(SceneryLevelsTest, ABridgeSetOffDropsTheCarStandingOnIt) {
    for (const char* kind : {"bridge", "bridgeDevide"}) {
        SCOPED_TRACE(kind);
        SetUp();
        const SetPieceKind* k = content::FindSetPieceKind(kind);
        SceneObject* slot = Build(kind, k->gapHalf);
        engine::RigidBody* load = Load(0.f);
        Frames(30);
        engine::Component* piece = slot->GetComponentInChildren<BreakableBridge>();
        // The two kinds carry different components, so the second type is tried when the first is
        // not found. The base pointer is enough for the trigger call.
        if (!piece) piece = slot->GetComponentInChildren<BridgeDevideReset>();
        ASSERT_NE(piece, nullptr);
        // The box on the deck is not a pickup collider and so does not set the bridge off. The
        // call passes one in by hand.
        piece->OnTriggerEnter(*PickupCollider(CarController::ControlType::PLAYER));
        Frames(150);
        EXPECT_LT(load->position().y, -3.f) << "it fell into the gap";
    }
}

TEST_F(SceneryLevelsTest, ThePlatformRidesFromTheNearToTheFarEdgeWithItsWallsUp) {
    const SetPieceKind* k = content::FindSetPieceKind("movingPlatform");
    SceneObject* slot = Build("movingPlatform", k->gapHalf);
    Frames(1);
    auto* ride = slot->GetComponentInChildren<MovingObject>();
    ASSERT_NE(ride, nullptr);
    engine::Transform& platform = ride->moveAnim->transform();
    const float length = 8.f;
    // The platform's position is that of its centre, so it stands half its length inside the gap.
    // With a gapHalf of 10 it rides from -6 to 6.
    EXPECT_NEAR(platform.localPosition().x, -k->gapHalf + length / 2, 1e-3f) << "at the near edge";
    EXPECT_FALSE(ride->blockCollision->activeSelf());
    // Sets the animator's flag directly, which skips the wheel contact and the wait that normally
    // come before the ride.
    ride->moveAnim->SetBool("GO", true);
    Frames(60);
    EXPECT_TRUE(ride->blockCollision->activeSelf()) << "walls up during the ride";
    const float mid = platform.localPosition().x;
    EXPECT_GT(mid, -k->gapHalf + length / 2 + 0.5f);
    Frames(200);
    EXPECT_NEAR(platform.localPosition().x, k->gapHalf - length / 2, 1e-3f) << "at the far edge";
    EXPECT_FALSE(ride->blockCollision->activeSelf()) << "the car may drive off";
}

// A hanging ladder swings up ahead of a car that pushes it, but a ladder knocked back (by a
// rival that came first) stops short of swinging down onto the road behind it, where it would
// pin the next car under the beam.
TEST_F(SceneryLevelsTest, AHangingLadderSwingsUpAheadButNotBackOntoTheRoadBehind) {
    for (float spin : {-400.f, 400.f}) {
        SCOPED_TRACE(spin);
        SetUp();
        SceneObject* slot = Build("ladder", 0.f);
        Frames(1);
        engine::Transform* ladder = slot->transform().Find("HangingLadder/Ladder");
        ASSERT_NE(ladder, nullptr);
        auto* rb = ladder->gameObject().GetComponent<engine::RigidBody>();
        rb->SetAngularVelocity(spin);
        // Keeps the furthest angle reached during the second, since the ladder may have swung back
        // by the end. DeltaAngle folds the angle into half a turn either way, so 350 counts as
        // -10.
        float most = 0;  // degrees, + = its foot towards the road ahead
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            most = spin > 0 ? std::max(most, engine::Mathf::DeltaAngle(0.f, rb->rotation()))
                            : std::min(most, engine::Mathf::DeltaAngle(0.f, rb->rotation()));
        }
        if (spin > 0)
            EXPECT_GT(most, 30.f) << "it swings up ahead";
        else
            EXPECT_GT(most, -8.f) << "it does not swing back";
    }
}

// The animations of the built pieces move the parts their clips name.
TEST_F(SceneryLevelsTest, TheTruckDrivesOffAndTheTrapSprings) {
    SceneObject* truckSlot = Build("truck", 0.f);
    SceneObject* trapSlot = Build("trap", 0.f);
    // Both pieces were built at the origin. The trap is moved far off so that the two do not
    // overlap.
    trapSlot->transform().SetPosition({200, 0, 0});
    Frames(1);
    engine::Transform* body = truckSlot->transform().Find("Truck/Body");
    engine::Transform* arm = trapSlot->transform().Find("Trap/Arm");
    ASSERT_TRUE(body && arm);
    const float parked = body->position().x;

    truckSlot->GetComponentInChildren<CustomizeAnimation>()->OnTriggerEnter(
        *PickupCollider(CarController::ControlType::PLAYER));
    SceneObject* wheel = SceneObject::Create("Wheel_1");
    // The wheel stays switched off and serves only as the argument of the trigger call. The trap
    // takes any collider on the player's layer, whereas the truck needs the pickup collider.
    wheel->SetActive(false);
    wheel->layer = content::kPlayerLayer;
    trapSlot->GetComponentInChildren<AnimatorSingle>()->OnTriggerEnter(
        *wheel->AddComponent<engine::BoxCollider>());
    Frames(8);
    EXPECT_GT(arm->localRotation(), 20.f) << "the trap's arm springs up";
    // With the 8 frames before, this makes one second in all: time enough for the arm to rise and
    // drop back while the truck is still on its way.
    Frames(52);
    EXPECT_GT(body->position().x, parked + 3.f) << "the truck drives off";
    EXPECT_NEAR(arm->localRotation(), 0.f, 1e-3f) << "and the arm is down again";
    Frames(150);
    EXPECT_FALSE(body->gameObject().activeInHierarchy()) << "gone into the distance";

    // A new start has to switch the truck on again as well as move it, because it was inactive by
    // the end of its drive.
    GameManager::OnGamePlaying.Raise();
    Frames(1);
    EXPECT_TRUE(body->gameObject().activeInHierarchy());
    EXPECT_NEAR(body->position().x, parked, 1e-3f) << "parked again for the next start";
}

}  // namespace
}  // namespace game::test
