// The race grid: the player's car with its driver, the rival group's car, the pool of hidden
// friends and the one shown near the start and at each checkpoint, slow devices, the rival
// group as the player, and the friends' name tag pictures for a signed-in player.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "game/progress/keys.h"
#include "game/rivals/character_connection.h"
#include "game/rivals/character_spawner.h"
#include "game/rivals/destroy_ai.h"
#include "game/rivals/rv_ai_player.h"
#include "game/rivals/start_point.h"
#include "game/services/play_games.h"
#include "tests/game/rivals/rivals_fixture.h"

namespace game::test {
namespace {

constexpr Vec2 kStart{15, 4};

class RaceGridTest : public RivalsTest {
  protected:
    void TearDown() override {
        PlayGames::SetSignedIn(false);
        StartPoint::signedInPlayerName.clear();
        RivalsTest::TearDown();
    }

    /// A race grid for `character` on `level`, started (its first frame has run).
    StartPoint* Grid(int level, int character, float fps = 60) {
        engine::Prefs::SetInt("SelectedLevel", level);
        Selector(character);
        gm->deviceFPS = fps;
        FlatGround(kStart.y - 3);
        SceneObject::Create("Players");
        SceneObject* o = SceneObject::Create("StartPoint");
        o->tag = "StartPoint";
        o->transform().SetPosition(kStart);
        auto* grid = o->AddComponent<StartPoint>();
        grid->cars = content::HeroCarTemplates();
        grid->enemyCar = content::RivalCarTemplates();
        grid->friendsCarAmount = 2;
        grid->playersName = StartPoint::DefaultPlayerNames();
        Frames(1);
        return grid;
    }
    static std::vector<SceneObject*> Cars(const std::string& prefix) {
        std::vector<SceneObject*> out;
        for (engine::Transform* t : SceneObject::Find("/Players")->transform().children())
            if (t->gameObject().name.rfind(prefix, 0) == 0) out.push_back(&t->gameObject());
        return out;
    }
    static std::vector<SceneObject*> Shown(const std::string& prefix) {
        std::vector<SceneObject*> out;
        for (SceneObject* car : Cars(prefix))
            if (car->activeSelf()) out.push_back(car);
        return out;
    }
};

TEST_F(RaceGridTest, LevelZeroMakesThreeHiddenFriendsThenReplacesThemWithTwoAndShowsOneAhead) {
    StartPoint* grid = Grid(0, 0);
    EXPECT_EQ(Cars("Car0").size(), 1u);  // the player's car
    EXPECT_EQ(Cars("Friend").size(), 0u);
    Frames(32);  // 0.5 s: the rival group's car, then a frame later 2 + 1 hidden friends
    EXPECT_EQ(Cars("Enemy").size(), 1u);
    EXPECT_EQ(Cars("Friend").size(), 3u);
    EXPECT_EQ(Shown("Friend").size(), 0u);
    // 0.1 s later the pool of 3 is forgotten, its hidden cars removed (they would never be
    // shown), and a new batch of 2 made.
    Frames(7);
    EXPECT_EQ(Cars("Friend").size(), 2u);
    EXPECT_EQ(grid->friendsCarList.size(), 2u);
    ASSERT_EQ(Shown("Friend").size(), 1u);
    SceneObject* shown = Shown("Friend").front();
    EXPECT_EQ(shown, grid->currentfriend.get());
    EXPECT_FLOAT_EQ(shown->transform().position().x, kStart.x + 5);
    EXPECT_EQ(gm->friendsCarSpawned, 1);
    EXPECT_TRUE(gm->friendsCarActive);
    // Friends carry a driver named after one of the race's two friends, shown on the tag.
    for (auto& car : grid->friendsCarList) {
        auto* spawner = car->GetComponentInChildren<CharacterSpawner>(true);
        ASSERT_TRUE(spawner->charac);
        EXPECT_TRUE(spawner->name == "MIRRA" || spawner->name == "BENDO") << spawner->name;
        EXPECT_EQ(car->GetComponentInChildren<RV_AIPlayer>(true)->aiType,
                  RV_AIPlayer::AIType::FRIEND_PLAY);
    }
    auto* player = grid->playerCarController.get();
    EXPECT_EQ(player->GetComponent<CharacterSpawner>()->name, "TAVIK");
    EXPECT_EQ(player->GetComponent<CharacterSpawner>()->charac->layer, content::kDriverLayer);
    EXPECT_EQ(player->gameObject().layer, content::kPlayerLayer);
}

TEST_F(RaceGridTest, TheHiddenPoolComesAFewCarsAFrame) {
    Grid(5, 0);  // a pool of 12 (+ 1)
    size_t before = 0, most = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const size_t now = Cars("Friend").size();
        most = std::max(most, now - before);
        before = now;
    }
    EXPECT_EQ(before, 13u);
    EXPECT_LE(most, 3u) << "two a frame, and the extra one with the last two";
}

TEST_F(RaceGridTest, LevelThreeBatchOfNineIsNotRefilledAndBothFriendsShowThenNoMore) {
    StartPoint* grid = Grid(3, 0);
    Frames(44);  // the pool of 8 (+ 1) comes two cars a frame
    EXPECT_EQ(Cars("Friend").size(), 9u);
    EXPECT_EQ(grid->friendsCarList.size(), 9u);
    ASSERT_EQ(Shown("Friend").size(), 1u);
    ASSERT_EQ(grid->currentActiveFriends.size(), 1u);

    grid->friendsX = 200;  // the first checkpoint
    grid->ResetCarList(false);
    EXPECT_EQ(Shown("Friend").size(), 2u);
    EXPECT_FLOAT_EQ(grid->currentfriend->transform().position().x, 200);
    ASSERT_EQ(grid->currentActiveFriends.size(), 2u);
    EXPECT_NE(grid->currentActiveFriends[0], grid->currentActiveFriends[1]);

    grid->friendsX = 400;
    grid->ResetCarList(false);  // both friends are out: nobody else comes
    EXPECT_EQ(grid->availavleFriend, "Null");
    EXPECT_EQ(Shown("Friend").size(), 2u);
    EXPECT_EQ(gm->friendsCarSpawned, 2);
}

TEST_F(RaceGridTest, AFriendShownAtACheckpointStandsOnTheRoadThere) {
    StartPoint* grid = Grid(3, 0);
    Frames(44);  // the pool of 8 (+ 1) comes two cars a frame
    // The road has climbed to a plateau 60 m up at the next checkpoint; a trigger on the
    // ground layer hangs above it (the ray must pass it).
    SceneObject* hill = SceneObject::Create("Hill");
    hill->layer = content::kGroundLayer;
    hill->transform().SetPosition({400, 30});
    hill->AddComponent<engine::BoxCollider>()->SetSize({120, 60});
    SceneObject* zone = SceneObject::Create("Zone");
    zone->layer = content::kGroundLayer;
    zone->transform().SetPosition({400, 80});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize({20, 4});
    box->SetTrigger(true);
    Frames(1);

    grid->friendsX = 400;
    grid->ResetCarList(false);
    ASSERT_EQ(Shown("Friend").size(), 2u);
    SceneObject* car = grid->currentfriend.get();
    EXPECT_FLOAT_EQ(car->transform().position().x, 400);
    Frames(120);  // it drops onto the plateau and drives on it
    auto* body = car->GetComponentInChildren<CarController>(true);
    EXPECT_GT(body->transform().position().y, 60.f);
    EXPECT_LT(body->transform().position().y, 64.f);
    EXPECT_TRUE(body->isGrounded);
}

TEST_F(RaceGridTest, ASlowDeviceGetsNoExtraFriendAndNoneShownButTheRivalGroup) {
    StartPoint* grid = Grid(0, 0, 25);
    Frames(60);
    EXPECT_EQ(Cars("Enemy").size(), 1u);
    EXPECT_EQ(Cars("Friend").size(), 2u);
    EXPECT_EQ(Shown("Friend").size(), 0u);
    EXPECT_FALSE(gm->friendsCarActive);
    grid->ResetCar();  // after a revive: no friend either
    Frames(30);
    EXPECT_EQ(Shown("Friend").size(), 0u);
}

TEST_F(RaceGridTest, TheRivalGroupAsThePlayerDrivesItsOwnCarWithoutDriverOrRival) {
    engine::Prefs::SetInt("SelectedMogwitCar", 1);
    StartPoint* grid = Grid(0, 3);
    Frames(40);
    EXPECT_EQ(Cars("Enemy").size(), 0u);
    ASSERT_EQ(Cars("Car8").size(), 1u);  // rival-group car 1
    EXPECT_EQ(grid->playerCarController->GetComponent<CharacterSpawner>()->charac, nullptr);
    EXPECT_TRUE(Cars("Car8").front()->GetComponentsInChildren<CharacterConnection>(true).empty());
    EXPECT_GE(Cars("Friend").size(), 2u);
}

TEST_F(RaceGridTest, ARivalTouchingADestroyZoneTwiceIsDestroyedOnceASecondAfterTheFirst) {
    StartPoint* grid = Grid(0, 0);
    Frames(40);
    engine::Ref<SceneObject> car = grid->currentfriend.get();
    ASSERT_TRUE(car);
    auto* destroy = car->GetComponentInChildren<DestroyAI>(true);
    ASSERT_NE(destroy, nullptr);
    SceneObject* zone = SceneObject::Create("Water");
    zone->tag = "DestroyZone";
    engine::Collision touch;
    touch.collider = zone->AddComponent<engine::BoxCollider>();
    destroy->OnCollisionEnter(touch);
    Frames(30);
    destroy->OnCollisionEnter(touch);
    Frames(27);
    EXPECT_TRUE(car);
    Frames(4);
    EXPECT_FALSE(car);
}

struct NameCase {
    const char* name;
    std::vector<std::string> names;
    std::string signedIn;
    std::vector<int> allowed;  ///< indices a draw may give
};

class FriendPictureTest : public RaceGridTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FriendPictureTest, NeverShowsTheSignedInPlayersOwnPicture) {
    StartPoint* grid = SceneObject::Create("StartPoint")->AddComponent<StartPoint>();
    grid->playersName = GetParam().names;
    StartPoint::signedInPlayerName = GetParam().signedIn;
    PlayGames::SetSignedIn(!GetParam().signedIn.empty());
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(grid->RandomPlayerIndex());
    EXPECT_EQ(seen, std::set<int>(GetParam().allowed.begin(), GetParam().allowed.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Names, FriendPictureTest,
    ::testing::Values(NameCase{"SignedOut", {"ARJUN", "MEERA", "KABIR"}, "", {0, 1, 2}},
                      NameCase{"SignedIn", {"ARJUN", "MEERA", "KABIR"}, "MEERA", {0, 2}},
                      NameCase{"ANameNotInTheList", {"ARJUN", "MEERA"}, "ZOYA", {0, 1}},
                      // Only the player's own name: a redraw would never end.
                      NameCase{"OnlyTheirOwnName", {"MEERA"}, "MEERA", {0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
