// Driver characters: who the friends are, which model sits in which car with which dress
// and sorting layer, how the seated driver's bodies behave, and the voice lines.

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/sprite_renderer.h"
#include "game/progress/keys.h"
#include "game/rivals/character_audio_set.h"
#include "game/rivals/character_connection.h"
#include "game/rivals/character_spawner.h"
#include "game/rivals/rv_ai_player.h"
#include "game/vehicle/car_customization_loader.h"
#include "game/vehicle/upgrade_loader.h"
#include "tests/game/rivals/rivals_fixture.h"

namespace game::test {
namespace {

using engine::BodyType;
using engine::RigidBody;
using Control = CarController::ControlType;
using Names = std::vector<std::string>;

// The friends' names are compared as ordered lists, so the same two names the other way round
// would not match.
struct FriendsCase {
    int character;
    std::vector<Names> allowed;
};

class FriendsTest : public RivalsTest, public ::testing::WithParamInterface<FriendsCase> {};

// The friends are static, shared by all selectors, so they are copied after each new selection.
// Characters 0 to 2 have one fixed pair. Character 3 picks between two, and the 20 runs give both
// a chance to turn up; the final size check fails if one never does.
TEST_P(FriendsTest, EachCharacterRacesTheOtherTwo) {
    std::set<Names> seen;
    for (int run = 0; run < 20; ++run) {
        CharacterSelectionInGame* selector = Selector(GetParam().character);
        const Names friends = CharacterSelectionInGame::friends;
        EXPECT_NE(std::find(GetParam().allowed.begin(), GetParam().allowed.end(), friends),
                  GetParam().allowed.end());
        seen.insert(friends);
        // Only the character whose friends these are is flagged.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(selector->characters[static_cast<size_t>(i)], i == selector->playerID);
    }
    EXPECT_EQ(seen.size(), GetParam().allowed.size());  // the rival group gets both pairs
}

INSTANTIATE_TEST_SUITE_P(
    Characters, FriendsTest,
    ::testing::Values(FriendsCase{0, {{"MIRRA", "BENDO"}}}, FriendsCase{1, {{"TAVIK", "BENDO"}}},
                      FriendsCase{2, {{"MIRRA", "TAVIK"}}},
                      FriendsCase{3, {{"MIRRA", "BENDO"}, {"TAVIK", "BENDO"}}}));

class DriverTest : public RivalsTest {
  protected:
    static CharacterSpawner* SpawnerOf(CarController* car) {
        return car->GetComponent<CharacterSpawner>();
    }
    // Tests read the driver's name and model right after this call, before any frame runs. The
    // routine must therefore seat the model before its first wait. The other helpers here need
    // that model, so they may only be called after a spawn.
    static void Spawn(CarController* car) { car->StartRoutine(SpawnerOf(car)->SpawnCharacter()); }
    static std::vector<RigidBody*> DriverBodies(CarController* car) {
        return SpawnerOf(car)->charac->GetComponentsInChildren<RigidBody>(true);
    }
    static engine::Transform& Hip(CarController* car) {
        return *SpawnerOf(car)->charac->transform().Find("Hip");
    }
    // Collecting the layers in a set lets one comparison cover the whole model: a set with a
    // single name means that no sprite is on another layer.
    static std::set<std::string> Layers(CarController* car) {
        std::set<std::string> out;
        for (auto* sr :
             SpawnerOf(car)->charac->GetComponentsInChildren<engine::SpriteRenderer>(true))
            out.insert(sr->sortingLayerName);
        return out;
    }
    /// A friend's car as the race grid makes one, on sorting layer `layer`.
    CarController* Friend(Vec2 at, const std::string& layer = "FriendVehicle2") {
        CarController* car = Car(Control::AI, at);
        // The layer is given to the car before a driver is seated, and the driver spawned later is
        // expected to take it over.
        car->GetComponentInParent<CarCustomizationLoader>(true)->AssignSortingLayer(layer);
        car->GetComponent<RV_AIPlayer>()->StartFriendCarRand(2);
        return car;
    }
};

// Each car draws its friend and dress at random, so the test checks every car for consistency and
// the whole dozen for variety: both names and at least two of the three dresses must appear. The
// cars stand 10 m apart.
TEST_F(DriverTest, AFriendsCarCarriesTheModelOfItsNameInARandomDress) {
    Selector(1);  // friends TAVIK and BENDO
    FlatGround();
    std::set<std::string> names;
    std::set<int> dresses;
    for (int i = 0; i < 12; ++i) {
        CarController* car = Friend({10.f * static_cast<float>(i), 1.2f});
        Spawn(car);
        CharacterSpawner* spawner = SpawnerOf(car);
        names.insert(spawner->name);
        const std::string model = spawner->name == "BENDO" ? "Bendo(Clone)" : "Tavik(Clone)";
        EXPECT_EQ(spawner->charac->name, model);
        EXPECT_EQ(Layers(car), std::set<std::string>{"FriendVehicle2"});
        // Name, model and layer are right straight after the spawn, but the dress is read only
        // once a frame has run.
        Frames(1);
        auto* dress = spawner->hingeConnection.get();
        ASSERT_GE(dress->dressID, 0);
        ASSERT_LE(dress->dressID, 2);
        dresses.insert(dress->dressID);
        for (auto& shirt : dress->characterShirts)
            EXPECT_EQ(shirt->material, dress->shirt[static_cast<size_t>(dress->dressID)]);
    }
    EXPECT_EQ(names, (std::set<std::string>{"TAVIK", "BENDO"}));
    EXPECT_GT(dresses.size(), 1u);
}

// The same stored dress is tried twice. While "GameStarted" is 0 the driver wears dress 0 in spite
// of the stored 2; with the flag at 1 a newly seated driver wears dress 2.
TEST_F(DriverTest, ThePlayersDriverWearsTheStoredDressOnceAGameWasStarted) {
    Selector(1);
    engine::Prefs::SetInt("TwiggaDress", 2);
    FlatGround();
    CarController* car = Car(Control::PLAYER, {15, 1.2f});
    Spawn(car);
    EXPECT_EQ(SpawnerOf(car)->name, "MIRRA");
    EXPECT_EQ(SpawnerOf(car)->charac->name, "Mirra(Clone)");
    EXPECT_EQ(Layers(car), std::set<std::string>{"Driver"});
    Frames(1);
    EXPECT_EQ(SpawnerOf(car)->hingeConnection->dressID, 0);  // "GameStarted" is 0

    engine::Prefs::SetInt("GameStarted", 1);
    auto* spawner = SpawnerOf(car);
    spawner->RemoveCharacter();
    spawner->ResetCharacter();
    Frames(1);
    // Reseating replaces the model, so its connection is fetched again; a pointer taken before the
    // removal would belong to the old driver.
    CharacterConnection* dress = spawner->hingeConnection;
    EXPECT_EQ(dress->dressID, 2);
    for (auto& pants : dress->characterPants) EXPECT_EQ(pants->material, dress->pant[2]);
    // A number outside 0 to 2 is logged and dress 0 is put on instead, so the materials go from
    // entry 2 back to entry 0.
    dress->SetDress(7);  // outside the three dresses
    EXPECT_TRUE(engine::Log::Contains("driver dress 7 is outside the 3 dresses"));
    for (auto& pants : dress->characterPants) EXPECT_EQ(pants->material, dress->pant[0]);
}

// The hold is checked from both sides: after 58 frames, 0.97 s, all bodies must still be off, and
// after 62 frames, 1.03 s, all must be on. The car is falling meanwhile, so an unchanged local hip
// position shows that the driver is carried along with it.
TEST_F(DriverTest, ASpawnedDriverHoldsStillForASecondAReseatedOneDoesNot) {
    Selector(0);
    FlatGround();
    CarController* car = Car(Control::PLAYER, {15, 6});  // drops onto the road
    Spawn(car);
    const Vec3 seat = Hip(car).localPosition();
    for (int frame = 0; frame < 58; ++frame) {
        Frames(1);
        for (RigidBody* b : DriverBodies(car)) ASSERT_FALSE(b->simulated()) << frame;
        ASSERT_EQ(Hip(car).localPosition(), seat) << "rides along without moving";
    }
    Frames(4);
    for (RigidBody* b : DriverBodies(car)) EXPECT_TRUE(b->simulated());

    CharacterSpawner* spawner = SpawnerOf(car);
    // Taking the driver out and seating one again skips the hold: the bodies are already on before
    // another frame runs.
    spawner->RemoveCharacter();
    spawner->ResetCharacter();
    for (RigidBody* b : DriverBodies(car)) EXPECT_TRUE(b->simulated());
    car->rb->SetVelocity({0, 6});  // a bump: the reseated driver sways with it at once
    Frames(20);
    EXPECT_NE(Hip(car).localPosition(), seat);
}

TEST_F(DriverTest, DynamicModeSwitchesTheDriversBodies) {
    Selector(0);
    CarController* car = Friend({15, 1.2f});
    Spawn(car);
    CharacterSpawner* spawner = SpawnerOf(car);
    // Switching the mode off makes the bodies static but keeps them simulated, unlike the hold
    // after a spawn, where simulation itself is off.
    spawner->SetCharacterDynamicMode(false);
    ASSERT_EQ(spawner->characRigidBody.size(), 9u);
    for (RigidBody* b : DriverBodies(car)) {
        EXPECT_EQ(b->bodyType(), BodyType::Static);
        EXPECT_TRUE(b->simulated());
    }
    spawner->SetCharacterDynamicMode(true);
    for (RigidBody* b : DriverBodies(car)) EXPECT_EQ(b->bodyType(), BodyType::Dynamic);
}

TEST_F(DriverTest, GameOverPhysicsLetsTheDriverFallOutOfTheCar) {
    Selector(0);
    FlatGround();
    CarController* car = Car(Control::PLAYER, {15, 1.2f});
    Spawn(car);
    // A second and a half takes the driver past the hold after spawning, so the bodies are live
    // and the seated height is a settled one.
    Frames(90);
    CharacterSpawner* spawner = SpawnerOf(car);
    const float seated = Hip(car).position().y;
    spawner->GameOverPhysics();
    // Each joint to the car must be both detached and disabled, so nothing holds the driver to the
    // seat any more.
    for (engine::Joint* j : spawner->hingeConnection->CarJoints()) {
        EXPECT_EQ(j->connectedBody(), nullptr);
        EXPECT_FALSE(j->enabled());
    }
    EXPECT_EQ(car->rb->drag(), 1.f);
    Frames(60);
    // The 0.2 m margin asks for a clear drop, more than a small sway in the seat.
    EXPECT_LT(Hip(car).position().y, seated - 0.2f);
}

// The record decides who drives: it names character 2, so BENDO is seated although character 0 is
// selected. The grey material and the ghost layer mark the car as a replay, and the grey must also
// survive a reseating.
TEST_F(DriverTest, APreviousRunCarSeatsTheRecordsDriverGreyOnTheGhostLayer) {
    Selector(0);
    FlatGround();
    gm->gameStarted = true;
    CarController* car = Car(Control::AI, {15, 1.2f});
    RV_InputData record;
    record.selectedCharacterIndex = 2;
    auto* rival = car->GetComponent<RV_AIPlayer>();
    rival->StartPreviousReplayCar(record.ToJson());
    ASSERT_NE(rival->CarData(), nullptr);
    auto* looks = car->GetComponentInParent<CarCustomizationLoader>(true);
    EXPECT_EQ(looks->Body->sortingLayerName, "GhostVehicle");
    EXPECT_EQ(looks->Body->material, rival->bwMat);
    Spawn(car);
    EXPECT_EQ(SpawnerOf(car)->name, "BENDO");
    EXPECT_EQ(SpawnerOf(car)->charac->name, "Bendo(Clone)");
    EXPECT_EQ(Layers(car), std::set<std::string>{"GhostVehicle"});
    SpawnerOf(car)->RemoveCharacter();
    SpawnerOf(car)->ResetCharacter();
    for (auto* sr : SpawnerOf(car)->charac->GetComponentsInChildren<engine::SpriteRenderer>(true))
        EXPECT_EQ(sr->material, SpawnerOf(car)->bwMat);

    // Text that cannot be read as a record is logged and clears the data, so the car does not keep
    // the record it had before.
    rival->StartPreviousReplayCar("{not a record");
    EXPECT_EQ(rival->CarData(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("is not an input record"));
}

// The wait is bracketed in frames: at 115 frames, 1.92 s, the car must not accelerate yet, and at
// 125, 2.08 s, it must, unless the computer cars were stopped.
TEST_F(DriverTest, APreviousRunCarAcceleratesAfterTwoSecondsUnlessTheComputerCarsStop) {
    for (bool stopped : {false, true}) {
        engine::World::Get().Reset();
        // Resetting the world ends the scene, so the fixture's set-up is run again by hand to give
        // the second pass a new manager and a full wait.
        SetUp();
        gm->gameStarted = true;
        // A car nothing else drives: in the air, and steered by paddles nobody presses.
        CarController* car = Car(Control::PLAYER, {15, 30});
        car->GetComponent<RV_AIPlayer>()->StartPreviousReplayCar(RV_InputData{}.ToJson());
        Frames(60);
        // The stop comes one second in, while the car is still waiting, so the flag has to be
        // looked at after the replay has been started.
        if (stopped) gm->deactivateAIs = true;
        Frames(55);
        EXPECT_FALSE(car->accel);
        Frames(10);
        EXPECT_EQ(car->accel, !stopped);
    }
}

/// Short silent clips named after their index.
std::vector<CharacterAudioSet::Clip> Lines(int n) {
    // At 60 frames a second a 0.1 s clip lasts about six frames, so a test that looks once a frame
    // can catch each line and still see the silence between two of them.
    std::vector<CharacterAudioSet::Clip> out;
    for (int i = 0; i < n; ++i)
        out.push_back(engine::AudioClip::Create(std::to_string(i), std::vector<int16_t>(800), 1,
                                                8000));  // 0.1 s
    return out;
}

class VoiceTest : public DriverTest {};

// Ten seconds of play are sampled and the lines heard must match the expected set exactly, so each
// allowed line has to occur and no other may. With nine clips, "six and above" means 6, 7 and 8;
// the other set is 1 to 4, which leaves out entry 0.
TEST_F(VoiceTest, HindiLinesOfTavikAreEntriesSixAndAboveOthersOneToFour) {
    for (bool hindi : {true, false}) {
        engine::World::Get().Reset();
        SetUp();
        FlatGround(-20);  // the car hangs 20 m up: high enough to call out
        CarController* car = Car(Control::PLAYER, {15, 0});
        // With its bodies not dynamic the car stays at its height instead of dropping to the
        // ground, so it remains high enough for the whole test.
        car->GetComponentInParent<UpgradeLoader>(true)->SetRigidModeDynamic(false, false);
        auto* voice = car->GetComponent<CharacterAudioSet>();
        voice->gumbolVoices = Lines(9);
        gm->selectedCharacterIndex = 0;
        gm->ActiveHindiDialouge = hindi;
        std::set<std::string> said;
        for (int frame = 0; frame < 600; ++frame) {
            Frames(1);
            if (voice->playerTalk->isPlaying()) said.insert(voice->playerTalk->clip->name());
        }
        const std::set<std::string> expected = hindi ? std::set<std::string>{"6", "7", "8"}
                                                     : std::set<std::string>{"1", "2", "3", "4"};
        EXPECT_EQ(said, expected) << (hindi ? "Hindi" : "English");
    }
}

TEST_F(VoiceTest, TheRivalGroupCallsOutEveryTenSecondsWhileNear) {
    FlatGround();
    CarController* player = Car(Control::PLAYER, {15, 1.2f});
    gm->playercontroller = player;
    CarController* rival = Car(Control::ENEMY, {40, 1.2f});
    auto* voice = rival->GetComponent<CharacterAudioSet>();
    voice->mogwitsVoice = Lines(13);
    Frames(1);
    // The call is refused until the player's car has started, and a refusal must leave the flag
    // down so that a later call can still begin the cycle.
    voice->PlayMogwitsVoice();  // the player's car has not been driven off yet
    EXPECT_FALSE(voice->startEnemyAudio);
    player->gameStarted = true;
    rival->enemyDistance = 10;  // the race manager has no player: nothing rewrites it
    voice->PlayMogwitsVoice();
    voice->PlayMogwitsVoice();  // once per car
    // This counts the moments when the voice goes from silent to playing, so a line that lasts
    // several frames is one call. The windows follow one another without a break: the first ends
    // at 35 s, midway between two calls.
    auto count = [&](int seconds) {
        int calls = 0;
        bool was = false;
        for (int f = 0; f < seconds * 60; ++f) {
            Frames(1);
            const bool now = voice->playerTalk->isPlaying();
            calls += now && !was;
            was = now;
        }
        return calls;
    };
    EXPECT_EQ(count(35), 4);  // at 0, 10, 20 and 30 s
    // The cycle keeps its ten-second beat while the rival is out of range, so each window holds
    // one turn that must stay silent. The limits themselves are outside: -20 and 45 are silent,
    // while -19 below is heard.
    for (float away : {-20.f, 45.f, 60.f}) {
        rival->enemyDistance = away;
        EXPECT_EQ(count(10), 0) << away;
    }
    rival->enemyDistance = -19;
    EXPECT_EQ(count(10), 1);
    gm->isDead = true;
    // Death does not cut the cycle off at once, so one more call is allowed in the first 30 s and
    // none in the next 30.
    EXPECT_LE(count(30), 1);  // the cycle under way may still call; then it ends
    EXPECT_EQ(count(30), 0);
}

}  // namespace
}  // namespace game::test
