// The car's small effects: wheel dust colours and switching, the landing sound of the
// car body, and the animal calls along the road.

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "game/progress/keys.h"
#include "game/vehicle/animal_audio_set.h"
#include "game/vehicle/car_falling_audio.h"
#include "game/vehicle/wheel_particle.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

// Spawns cars on flat ground, steps frames and reads the state of the effect components that hang
// in each car's object tree. The stored theme or level is set before a car is spawned, so every
// row that varies one of them builds a fresh car and destroys it afterwards. Audio runs on the
// Null backend, where sources still report whether they are playing, and the sound tests rely on
// that.
class CarEffectsTest : public VehicleTest {
  protected:
    void SetUp() override {
        VehicleTest::SetUp();
        engine::AudioOptions audio;
        audio.backend = engine::AudioOptions::Backend::Null;
        audio.readEnvironment = false;
        engine::Audio::Init(audio);
        FlatGround();
        manager->gameStarted = true;
    }
    void TearDown() override {
        // The reverse of SetUp: the base fixture is taken down while audio is still up, and audio
        // goes last.
        VehicleTest::TearDown();
        engine::Audio::Shutdown();
    }
    static WheelParticle* RearDust(CarController* cc) {
        // The controller sits on a child of the car's root, so the wheel is looked up from the
        // parent, not from the controller's own object.
        return cc->transform().parent()->Find("Wheels/Drive_Wheel")->GetComponent<WheelParticle>();
    }
};

TEST_F(CarEffectsTest, DustTakesTheThemesColours) {
    const engine::Color blue1{150 / 255.f, 198 / 255.f, 227 / 255.f, 1},
        blue2{58 / 255.f, 109 / 255.f, 141 / 255.f, 1}, white{1, 1, 1, 1},
        pale{221 / 255.f, 245 / 255.f, 253 / 255.f, 1};
    struct Row {
        int theme;
        engine::Color one, two;
    } rows[] = {{0, blue1, blue2}, {1, blue1, blue2}, {2, white, pale}, {3, white, pale}};
    for (const Row& row : rows) {
        Keys::SelectedTheme.Set(row.theme);
        CarController* car = SpawnPlayer(0, {0, 1.2f});
        Frames(1);
        const auto& colour = RearDust(car)->wheelparticle->main.startColor;
        // Here a and b are the two whole colours of the start-colour pair, not the alpha and blue
        // channels.
        EXPECT_EQ(colour.a, row.one) << "theme " << row.theme;
        EXPECT_EQ(colour.b, row.two) << "theme " << row.theme;
        engine::Destroy(&car->transform().parent()->gameObject());
        Frames(1);
    }
}

TEST_F(CarEffectsTest, ThePlayersWheelsRaiseDustAFriendsNever) {
    CarController* player = SpawnPlayer(0, {0, 1.2f});
    CarController* friendCar = SpawnComputer(Control::AI, {0, 1.2f}, 1);
    SceneObject* mark = SceneObject::Create("PlayerMark");
    // The manager follows this bare mark as the player; the loop moves it onto the real car after
    // every frame.
    manager->player = &mark->transform();
    Frames(30);
    input->Gas();
    bool playerDust = false, friendDust = false;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        mark->transform().SetPosition(player->transform().position());
        // The flag latches: one dusty frame in the two seconds is enough for the player's car, and
        // one is enough to fail the friend's.
        playerDust = playerDust || RearDust(player)->wheelparticle->emission.enabled;
        friendDust = friendDust || RearDust(friendCar)->wheelparticle->emission.enabled;
    }
    EXPECT_TRUE(playerDust);
    EXPECT_FALSE(friendDust);
    auto* friendLanding =
        friendCar->transform().parent()->GetComponentInChildren<CarFallingAudio>(true);
    EXPECT_FALSE(friendLanding->enabled());
}

TEST_F(CarEffectsTest, AHighFlightEndsInOneLandingSoundALowOneInNone) {
    CarController* car = SpawnPlayer(0, {0, 1.2f});
    Frames(60);
    auto* landing = car->carFallingAudio.get();
    ASSERT_NE(landing, nullptr);
    auto* source = landing->carJerkNormal.get();
    struct Row {
        // The silent 3 m drop stands between two loud ones, so the 10 m row also proves that the
        // sound comes back after a landing without one.
        float height;
        bool sound;
    } rows[] = {{12, true}, {3, false}, {10, true}};
    for (const Row& row : rows) {
        Place(car, {car->rb->position().x, row.height});
        bool played = false;
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            played = played || source->isPlaying();
        }
        EXPECT_EQ(played, row.sound) << "dropped from " << row.height << " m";
        // Both flags end up set even after the silent drop, so neither can be read as "a sound was
        // heard".
        EXPECT_TRUE(landing->isNormalPlayed);
        EXPECT_TRUE(landing->isHardPlayed);
        // A clip still running from the 12 m drop would otherwise count as played in the 3 m row.
        source->Stop();
    }
}

TEST_F(CarEffectsTest, AnimalCallsByLevelAndAHornAfterwards) {
    struct Row {
        int level;
        bool call;
    } rows[] = {{0, true}, {3, true}, {5, false}};
    for (const Row& row : rows) {
        Keys::SelectedLevel.Set(row.level);
        CarController* car = SpawnPlayer(0, {0, 1.2f});
        Frames(2);
        auto* animals = car->transform().Find("CoinTrigger")->GetComponent<AnimalAudioSet>();
        animals->PlayAnimalAudio();
        EXPECT_EQ(animals->animalSound->isPlaying(), row.call) << "level " << row.level;
        // The horn is scheduled on every row, including level 5 where no animal call plays.
        EXPECT_TRUE(animals->IsInvoking("CarHornSet")) << "level " << row.level;
        engine::Destroy(&car->transform().parent()->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace game::test
