// The road generator: the three-piece window, the checkpoint keys, indices past the end,
// revive builds and re-arming the coins ahead.

#include "engine/physics/collider.h"
#include "game/world/score_item.h"
#include "tests/game/world/world_fixture.h"

namespace game::test {
namespace {

using Type = CarController::ControlType;
using W = std::vector<int>;

class RoadTest : public WorldTest {};

TEST_F(RoadTest, AFreshStartLaysTheLastPieceThenPieceZeroAtTheGeneratorThenPieceOne) {
    Keys::NextRoad.Set(7);  // the generator resets the keys when it is created
    Road(10);
    EXPECT_EQ(Keys::NextRoad.Get(), 0);
    EXPECT_EQ(Window(), (W{9, 0, 1}));
    EXPECT_EQ(road->transform().childCount(), 3);
    EXPECT_EQ(road->groundContainer->childCount(), 7);
    EXPECT_FLOAT_EQ(road->leftGround->transform().position().x, -100.f);
    EXPECT_FLOAT_EQ(road->middleGround->transform().position().x, 0.f);
    EXPECT_FLOAT_EQ(road->rightGround->transform().position().x, 100.f);
    // No checkpoint behind the car: the left piece's group is switched off.
    EXPECT_FALSE(PieceChild(9, "RoadObjects/HightScore")->gameObject().activeSelf());
    // The loading cover goes 0.7 s after the road is laid.
    EXPECT_TRUE(cover->activeSelf());
    Frames(45);
    EXPECT_FALSE(cover->activeSelf());
}

TEST_F(RoadTest, TheWindowOnlyAdvancesWhenTheCarLeavesTheMiddlePiece) {
    Road(10);
    struct Step {
        float x;
        W window;
        float rightX;
    } steps[] = {
        {99, {9, 0, 1}, 100},  {100, {0, 1, 2}, 200}, {150, {0, 1, 2}, 200},
        {120, {0, 1, 2}, 200},  // rolling back changes nothing
        {199, {0, 1, 2}, 200}, {200, {1, 2, 3}, 300}, {420, {3, 4, 5}, 500},
    };
    for (const Step& s : steps) {
        if (s.x < car->transform().position().x) {
            car->transform().SetPosition({s.x, 5, 0});
            Frames(1);
        } else {
            DriveTo(s.x);
        }
        EXPECT_EQ(Window(), s.window) << "at x = " << s.x;
        EXPECT_FLOAT_EQ(road->rightGround->transform().position().x, s.rightX) << "at x = " << s.x;
        EXPECT_EQ(road->gameObject().transform().childCount(), 3) << "at x = " << s.x;
    }
}

TEST_F(RoadTest, ACheckpointPieceSetsTheKeysBeforeItAndItsTriggerTheCheckpointItself) {
    Road(10);
    DriveTo(499);
    EXPECT_EQ(Keys::NextRoad.Get(), 2);  // checkpoint 2 on piece 3
    EXPECT_EQ(Keys::NextRoadCar.Get(), 1);
    DriveTo(500);  // piece 5, checkpoint 3, is now under the car
    EXPECT_EQ(road->middleTerrainIndex, 5);
    EXPECT_EQ(road->triggerID, 3);
    EXPECT_EQ(Keys::NextRoad.Get(), 4);
    EXPECT_EQ(Keys::NextRoadCar.Get(), 2);

    ParticleSpawner* checkpoint = Checkpoint(5);
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_EQ(checkpoint->triggerID, 3);
    checkpoint->OnTriggerEnter(*PickupCollider(Type::PLAYER));
    EXPECT_EQ(Keys::NextRoad.Get(), 5);
    EXPECT_EQ(Keys::NextRoadCar.Get(), 3);
    EXPECT_TRUE(checkpoint->hasSpawned);
    // A revived car drops 4 m above the flat road at the checkpoint's drop point x = 600.
    EXPECT_FLOAT_EQ(gm->YPosition, content::TerrainKit::kDropAboveGround);
    EXPECT_FLOAT_EQ(checkpoint->carSpawningPoint->position().x, 600.f);

    checkpoint->OnTriggerEnter(*PickupCollider(Type::PLAYER));  // it fired already
    EXPECT_EQ(Keys::NextRoadCar.Get(), 3);
}

TEST_F(RoadTest, OnlyTheLivingPlayersCarCountsAtACheckpoint) {
    struct Case {
        const char* who;
        Type type;
        bool dead;
        const char* tag;
    } cases[] = {
        {"friend's car", Type::AI, false, "CoinTrigger"},
        {"rival-group car", Type::ENEMY, false, "CoinTrigger"},
        {"dead player", Type::PLAYER, true, "CoinTrigger"},
        {"another collider of the player's car", Type::PLAYER, false, "Untagged"},
    };
    Road(10);
    ParticleSpawner* checkpoint = Checkpoint(1);
    for (const Case& c : cases) {
        gm->isDead = c.dead;
        engine::BoxCollider* collider = PickupCollider(c.type);
        collider->gameObject().tag = c.tag;
        checkpoint->OnTriggerEnter(*collider);
        EXPECT_EQ(Keys::NextRoad.Get(), 0) << c.who;
        EXPECT_EQ(Keys::NextRoadCar.Get(), 0) << c.who;
        EXPECT_FALSE(checkpoint->hasSpawned) << c.who;
    }
}

TEST_F(RoadTest, ACheckpointWithoutItsDropPointLogsAndDropsFromTwentyMetres) {
    Road(10);
    ParticleSpawner* checkpoint = Checkpoint(1);
    checkpoint->carSpawningPoint.reset();
    gm->YPosition = 3;
    checkpoint->OnTriggerEnter(*PickupCollider(Type::PLAYER));
    EXPECT_FLOAT_EQ(gm->YPosition, 20.f);
    EXPECT_TRUE(engine::Log::Contains("car spawn point is missing"));
}

TEST_F(RoadTest, PastTheLastPieceTheRoadGoesOnWithPieceZero) {
    Road(5);
    EXPECT_FALSE(PieceChild(4, "RoadObjects/HightScore")->gameObject().activeSelf());
    DriveTo(300);
    EXPECT_EQ(Window(), (W{2, 3, 4}));
    // Piece 4 is even (no checkpoint of its own) but, as the last piece, shows its group.
    EXPECT_TRUE(PieceChild(4, "RoadObjects/HightScore")->gameObject().activeSelf());
    DriveTo(400);
    EXPECT_EQ(Window(), (W{3, 4, 0}));
    EXPECT_EQ(road->rightTerrainIndex, 5);
    EXPECT_FLOAT_EQ(road->rightGround->transform().position().x, 500.f);
    DriveTo(500);
    EXPECT_EQ(road->rightTerrainIndex, 6);  // the index keeps counting; the piece stays 0
    EXPECT_EQ(IndexOf(road->rightGround), 0);
}

TEST_F(RoadTest, AReviveBuildStartsFromTheStoredPieceAndCallsTheRaceManagerBack) {
    struct Case {
        int currentLevel, nextRoad, nextRoadCar;
        W window;
    } cases[] = {
        {3, 5, 3, {4, 5, 6}},
        {0, 5, 3, {9, 5, 6}},  // no milestone passed: the last piece goes on the left
        {2, 0, 0, {9, 0, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        Road(10);
        Frames(60);
        Keys::CurrentLevel.Set(c.currentLevel);
        Keys::NextRoad.Set(c.nextRoad);
        Keys::NextRoadCar.Set(c.nextRoadCar);
        gm->TotalFuel = 40;
        road->GenRoad(Keys::CurrentLevel.Get());
        EXPECT_EQ(Window(), c.window) << "CurrentLevel " << c.currentLevel;
        EXPECT_TRUE(road->isRevive);
        EXPECT_EQ(road->gameObject().transform().childCount(), 3);
        // The middle piece keeps its place from the pool; the right one joins it.
        const float mx = road->middleGround->transform().position().x;
        EXPECT_FLOAT_EQ(mx, 100.f * static_cast<float>(c.nextRoad));
        EXPECT_FLOAT_EQ(road->rightGround->transform().position().x, mx + 100.f);
        // DeathReviveReady ran: fuel refilled, best distance at the checkpoint.
        EXPECT_FLOAT_EQ(gm->TotalFuel, 100.f);
        EXPECT_FLOAT_EQ(gm->DistanceTemp, 200.f * static_cast<float>(c.nextRoadCar));
        EXPECT_TRUE(cover->activeSelf());
        Frames(15);
        EXPECT_FALSE(cover->activeSelf()) << "the cover goes 0.2 s after a revive build";
    }
}

TEST_F(RoadTest, FriendsComeAtACheckpointExceptDuringAReviveBuild) {
    struct Case {
        bool revive;
        bool friends;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SetUp();
        // A race grid that never wakes up, with no cars to hand out.
        SceneObject* gridObject = SceneObject::Create("StartPoint");
        gridObject->SetActive(false);
        StartPoint* grid = gridObject->AddComponent<StartPoint>();
        grid->friendsCarAmount = 0;
        StartPoint::instance = grid;
        Road(10);
        if (c.revive) {
            Keys::CurrentLevel.Set(2);
            Keys::NextRoad.Set(2);
            Keys::NextRoadCar.Set(1);
            road->GenRoad(2);
            EXPECT_EQ(Window(), (W{1, 2, 3}));
            car->transform().SetPosition({300, 5, 0});
            Frames(1);
        } else {
            DriveTo(300);
        }
        EXPECT_EQ(Window(), (W{2, 3, 4}));
        EXPECT_EQ(gm->friendsCarActive, c.friends) << (c.revive ? "revive" : "fresh");
        EXPECT_EQ(engine::Log::Contains("friendsCarSpawned"), c.friends);
        if (c.friends) {
            EXPECT_FLOAT_EQ(grid->friendsX, Checkpoint(3)->transform().position().x);
        }
        EXPECT_FALSE(road->isRevive);  // a revive build lasts until the first shift only
        EXPECT_EQ(Keys::NextRoadCar.Get(), 1);
        StartPoint::instance = nullptr;
    }
}

TEST_F(RoadTest, CoinsAreReArmedOnlyAHundredMetresAheadOfTheBestDistance) {
    Road(10);
    auto coins = SceneObject::FindAllWithTag("Collectable");
    ASSERT_EQ(coins.size(), 3u);  // one per piece in play: x = -50, 50, 150
    for (SceneObject* c : coins) {
        c->GetComponent<engine::BoxCollider>()->SetEnabled(false);
        c->GetComponent<ScoreItem>()->powerTaken = true;
    }
    gm->DistanceTemp = 55;
    DriveTo(100);  // piece 2 comes in: every coin in play is looked at
    struct Case {
        float x;
        bool armed;
    } cases[] = {{-50, false}, {50, false}, {150, false}, {250, true}};
    for (const Case& c : cases) {
        SceneObject* coin = nullptr;
        for (SceneObject* o : SceneObject::FindAllWithTag("Collectable"))
            if (std::abs(o->transform().position().x - c.x) < 0.01f) coin = o;
        if (c.x < 0) {
            EXPECT_EQ(coin, nullptr) << "the coin behind went back to the pool";
            continue;
        }
        ASSERT_NE(coin, nullptr) << c.x;
        EXPECT_EQ(coin->GetComponent<engine::BoxCollider>()->enabled(), c.armed) << c.x;
    }
}

TEST_F(RoadTest, AFreshRebuildReArmsEveryCoinInPlay) {
    Road(10);
    for (SceneObject* c : SceneObject::FindAllWithTag("Collectable"))
        c->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    gm->DistanceTemp = 500;
    road->GenRoad(-1);
    EXPECT_FALSE(road->isRevive);
    EXPECT_EQ(Window(), (W{9, 0, 1}));
    for (SceneObject* c : SceneObject::FindAllWithTag("Collectable"))
        EXPECT_TRUE(c->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(RoadTest, WithFewerThanThreePiecesNoRoadIsLaid) {
    Road(2);
    EXPECT_FALSE(road->enabled());
    EXPECT_EQ(road->transform().childCount(), 0);
    EXPECT_FALSE(road->middleGround);
}

TEST_F(RoadTest, TheRoadOfAnotherLevelStaysUnlaidAndFollowsNothing) {
    Road(10, /*level=*/0, /*selected=*/4);
    EXPECT_EQ(road->transform().childCount(), 0);
    EXPECT_FALSE(road->follow);
    EXPECT_EQ(Keys::SelectedLevel.Get(), 4);
}

}  // namespace
}  // namespace game::test
