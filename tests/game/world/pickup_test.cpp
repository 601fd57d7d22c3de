// Pickups and the small road triggers: who collects a coin or a fuel can and when, the
// underground marker, the distance label, the one-shot spawner and fireworks.

#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/world/activate_particle.h"
#include "game/world/activate_underground.h"
#include "game/world/score_item.h"
#include "game/world/set_mile_stone_value.h"
#include "game/world/spawn_obstacle.h"
#include "tests/game/world/world_fixture.h"

namespace game::test {
namespace {

using Type = CarController::ControlType;

// Builds single pickups by hand instead of taking them from a road, so each test chooses the kind
// and the place.
class PickupTest : public WorldTest {
  protected:
    // The object gets its trigger collider and its renderer before the ScoreItem is added. A coin
    // carries the renderer itself, while a fuel can has it on a child object.
    ScoreItem* Item(ScoreType type, Vec2 at = {30, 2}) {
        SceneObject* o = SceneObject::Create(type == ScoreType::Coin ? "Coin" : "FuelCan");
        o->tag = "Collectable";
        o->layer = content::kPickupsLayer;
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        SceneObject* picture =
            type == ScoreType::Coin ? o : SceneObject::Create("Picture", &o->transform());
        picture->AddComponent<engine::SpriteRenderer>();
        auto* item = o->AddComponent<ScoreItem>();
        item->type = type;
        return item;
    }
    // Needs both the collider and the sprite on, so a false result means that at least one of them
    // is off. The tests call it after a frame has run.
    static bool Shown(ScoreItem* item) {
        return item->collectionCollider->enabled() && item->sprite->enabled();
    }
};

// Calls the trigger handler directly for each driver and race state, so no physics is involved and
// a refusal can only come from the item's own conditions.
TEST_F(PickupTest, OnlyTheLivingRunsOfThePlayersCarCollect) {
    struct Case {
        const char* what;
        ScoreType type;
        Type driver;
        bool fuelFinished, levelCompleted;
        bool collected;
    } cases[] = {
        {"player's coin", ScoreType::Coin, Type::PLAYER, false, false, true},
        {"player's fuel can", ScoreType::Fuel, Type::PLAYER, false, false, true},
        {"friend's car", ScoreType::Coin, Type::AI, false, false, false},
        {"rival-group car", ScoreType::Fuel, Type::ENEMY, false, false, false},
        {"coin with the tank dry", ScoreType::Coin, Type::PLAYER, true, false, false},
        {"fuel can with the tank dry", ScoreType::Fuel, Type::PLAYER, true, false, false},
        {"coin after the finish", ScoreType::Coin, Type::PLAYER, false, true, false},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh world: the coin total is compared with 10 or 0 and must not
        // carry over from the case before.
        SetUp();
        ScoreItem* item = Item(c.type);
        Frames(1);
        gm->fuelFinished = c.fuelFinished;
        gm->levelCompleted = c.levelCompleted;
        // A part-full tank tells a refill from no change. The can fills the tank to 100 and does
        // not add to it, which would give more than 100.
        gm->TotalFuel = 30;
        item->OnTriggerEnter(*PickupCollider(c.driver));
        EXPECT_EQ(item->powerTaken, c.collected) << c.what;
        EXPECT_EQ(Shown(item), !c.collected) << c.what;
        EXPECT_EQ(gm->coinsCollection, c.collected && c.type == ScoreType::Coin ? 10 : 0) << c.what;
        EXPECT_FLOAT_EQ(gm->TotalFuel, c.collected && c.type == ScoreType::Fuel ? 100.f : 30.f)
            << c.what;
        if (c.collected) {
            EXPECT_TRUE(item->Fade && item->canCompute) << c.what;
            EXPECT_EQ(gm->fuelFinished, false) << c.what;
        }
    }
}

// Separates two states of an item: the collected mark, which disabling clears, and its visibility,
// which only CoinFadeOff restores here.
TEST_F(PickupTest, AnItemPaysOnceAndShowsAgainWhenTheRoadReArmsIt) {
    ScoreItem* coin = Item(ScoreType::Coin);
    Frames(1);
    engine::BoxCollider* pickup = PickupCollider(Type::PLAYER);
    coin->OnTriggerEnter(*pickup);
    // The second contact finds the item already taken, so the total stays at 10 instead of
    // reaching 20.
    coin->OnTriggerEnter(*pickup);
    EXPECT_EQ(gm->coinsCollection, 10);
    coin->gameObject().SetActive(false);
    EXPECT_FALSE(coin->powerTaken) << "disabling clears the collected mark";
    coin->gameObject().SetActive(true);
    EXPECT_FALSE(Shown(coin)) << "but it stays hidden";
    coin->CoinFadeOff();
    EXPECT_TRUE(Shown(coin));
    // Collectable again only now that the mark is cleared and the collider and sprite are back on.
    // The same coin pays a second 10.
    coin->OnTriggerEnter(*pickup);
    EXPECT_EQ(gm->coinsCollection, 20);
}

// Covers what the direct handler calls leave out: layers, trigger contacts and the way from a
// child collider to the car it belongs to.
TEST_F(PickupTest, TheCarsPickupColliderCollectsThroughThePhysicsContacts) {
    ScoreItem* coin = Item(ScoreType::Coin, {0, 0});
    // A falling player car: a dynamic body with its pickup collider on the player layer.
    SceneObject* body = SceneObject::Create("Body");
    body->transform().SetPosition({0, 3});
    body->layer = content::kPlayerLayer;
    body->AddComponent<engine::RigidBody>();
    body->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f});  // the hull gives it mass
    body->AddComponent<CarController>()->controlType = Type::PLAYER;
    // The pickup collider sits on a child with no rigid body of its own and moves with the falling
    // car. The CarController is on the parent.
    SceneObject* pickup = SceneObject::Create("CoinTrigger", &body->transform());
    pickup->tag = "CoinTrigger";
    pickup->layer = content::kPlayerLayer;
    pickup->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    Frames(60);
    // Asserted first, because a car that never passed the coin at y = 0 would make the checks
    // below meaningless.
    ASSERT_LT(body->transform().position().y, -1.f) << "it fell through the coin";
    EXPECT_TRUE(coin->powerTaken);
    EXPECT_EQ(gm->coinsCollection, 10);
}

// Tries the underground marker with both colliders, then checks the distance label's text before
// and after the player's car passes.
TEST_F(PickupTest, RoadTriggersReactToThePickupColliderOnly) {
    SceneObject* zone = SceneObject::Create("UndergroundStart");
    auto* underground = zone->AddComponent<ActivateUnderground>();
    engine::BoxCollider* player = PickupCollider(Type::PLAYER);
    engine::BoxCollider* other = PickupCollider(Type::PLAYER);
    // Both colliders belong to a player's car, so the tag is the only difference the trigger can
    // go by.
    other->gameObject().tag = "Untagged";
    underground->OnTriggerEnter(*other);
    EXPECT_FALSE(gm->undergroundActive);
    underground->OnTriggerEnter(*player);
    EXPECT_TRUE(gm->undergroundActive);
    // The marker passes its own flag on to the game manager, so one component serves as the way in
    // or the way out.
    underground->isInUnderground = false;  // the way out
    underground->OnTriggerEnter(*player);
    EXPECT_FALSE(gm->undergroundActive);

    struct Case {
        int stored;
        // With 600 stored the label starts as "600", without a unit, and a pass turns it into 600
        // + 250 = "850m". With nothing stored it reads "250m" both times.
        std::string atStart, afterPass;
    } labels[] = {{0, "250m", "250m"}, {600, "600", "850m"}};
    for (const Case& c : labels) {
        Keys::Milestone.Set(c.stored);
        SceneObject* o = SceneObject::Create("Label");
        auto* label = o->AddComponent<SetMileStoneValue>();
        label->mileStoneText = o->AddComponent<engine::Text>();
        Frames(1);
        EXPECT_EQ(label->mileStoneText->text(), c.atStart);
        label->OnTriggerEnter(*player);
        EXPECT_EQ(label->mileStoneText->text(), c.afterPass);
    }
}

// Puts a spawner and a fireworks trigger on one object, passes them twice, then disables and
// enables the object to arm them again.
TEST_F(PickupTest, OneShotTriggersFireOncePerEnable) {
    SceneObject* o = SceneObject::Create("Spawner");
    auto* spawner = o->AddComponent<SpawnObstacle>();
    SceneObject* point = SceneObject::Create("SpawnHere");
    point->transform().SetPosition({42, 7});
    spawner->spawnPoint = &point->transform();
    // A name and a function that fills in the object. The empty function is enough here, because
    // the spawned copies are found by name.
    spawner->spawnObject = {"Boulder", [](SceneObject&) {}};
    SceneObject* fxObject = SceneObject::Create("Sparks");
    auto* fx = fxObject->AddComponent<engine::ParticleSystem>();
    // Both are switched off so that a playing effect with emission on can only come from the
    // fireworks trigger.
    fx->main.playOnAwake = false;
    fx->emission.enabled = false;
    auto* fireworks = o->AddComponent<ActivateParticle>();
    fireworks->particleList = {fx};
    Frames(1);

    engine::BoxCollider* player = PickupCollider(Type::PLAYER);
    fireworks->OnTriggerEnter(*PickupCollider(Type::AI));
    EXPECT_FALSE(fireworks->hasSpawned) << "a friend's car fires nothing";
    for (int pass = 0; pass < 2; ++pass) {
        spawner->OnTriggerEnter(*player);
        fireworks->OnTriggerEnter(*player);
    }
    int boulders = 0;
    // The boulders are counted in the whole world by the name of the copies. The position check
    // shows that they appear at the spawn point and not at the spawner.
    for (SceneObject* b : engine::World::Get().Objects())
        if (b->name == "Boulder(Clone)") {
            ++boulders;
            EXPECT_EQ(b->transform().position(), Vec3(42, 7, 0));
        }
    EXPECT_EQ(boulders, 1);
    EXPECT_TRUE(fx->emission.enabled && fx->isPlaying());

    // Both components sit on this object, so one call resets both, as when a road piece goes back
    // to the pool.
    o->SetActive(false);  // the piece leaves play
    EXPECT_FALSE(fx->emission.enabled);
    EXPECT_FALSE(fireworks->hasSpawned);
    o->SetActive(true);
    spawner->OnTriggerEnter(*player);
    // The first boulder is still in the world, so one more after the second enable makes 2.
    boulders = 0;
    for (SceneObject* b : engine::World::Get().Objects()) boulders += b->name == "Boulder(Clone)";
    EXPECT_EQ(boulders, 2);
}

}  // namespace
}  // namespace game::test
