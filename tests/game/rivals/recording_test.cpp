// Recording a run: the input recorder keeps a level's best run by the stored best score and
// the stored record, logs the player's actions and the last moments; the pose recorder
// samples the player's car from the driver's start to the first death.

#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/progress/keys.h"
#include "game/rivals/character_spawner.h"
#include "game/rivals/rv_character_body.h"
#include "game/rivals/rv_data_manager.h"
#include "game/rivals/rv_input_data_manager.h"
#include "game/rivals/rv_replay_files.h"
#include "game/vehicle/car_customization_loader.h"
#include "tests/game/rivals/rivals_fixture.h"

namespace game::test {
namespace {

// Runs the two recorders of a run inside the fixture's frame loop and compares what they keep in
// memory and on disk. The input tests either fill a recorder by hand and save it directly, or
// drive a real car and let the recorder save itself at the death. The pose tests seat a driver,
// step frames and set the game manager's flags for the start, the death or the finish. Prefs that
// name the level, driver and car are set before the objects that read them, and the resulting file
// is read back from the test's own folder.
class InputRecordTest : public RivalsTest {
  protected:
    /// A recorder on a bare object and the player's car body (tagged "Player") at `x`.
    RV_InputDataManager* Recorder(float x) {
        SceneObject* player = SceneObject::Create("PlayerBody");
        player->tag = "Player";
        // This x becomes the run's distance, rounded down: a body at 120.7 is saved as 120.
        player->transform().SetPosition({x, 2, 0});
        return SceneObject::Create("Recorder")->AddComponent<RV_InputDataManager>();
    }
    static RV_InputData Stored(float distance) {
        RV_InputData r;
        r.distance = distance;
        // Makes the stored record differ from a fresh run in more than its distance; the other
        // fields keep their defaults.
        r.methodName = {"stored"};
        return r;
    }
};

struct SaveCase {
    const char* name;
    int level;
    float x;           ///< the player's car when the run ends
    float best;        ///< the stored best score of the level
    const char* file;  ///< "none", "broken" or the stored record's distance
    // True when the file must hold this run afterwards; false when its bytes must be exactly what
    // they were, or the file still absent.
    bool replaced;
};

class InputRecordSaveTest : public InputRecordTest,
                            public ::testing::WithParamInterface<SaveCase> {};

TEST_P(InputRecordSaveTest, KeepsTheRunOnlyWhenItIsTheLevelsBest) {
    const SaveCase& c = GetParam();
    engine::Prefs::SetInt("SelectedLevel", c.level);
    // The key is a pointer and may be null, so the best score is stored only for a level that has
    // one.
    if (const FloatKey* key = RV_ReplayFiles::InputRecordBestKey(c.level)) key->Set(c.best);
    const fs::path path = dir / "AI" / "TownTheme_player.replay";
    std::string before;
    // The field is a plain char pointer, so it is wrapped in a string to compare the text and not
    // the address. The broken text lacks its closing brace, which makes it unparsable.
    if (std::string(c.file) == "broken") {
        WriteFile(path, "{\"distance\": 1");
    } else if (std::string(c.file) != "none") {
        WriteFile(path, Stored(std::stof(c.file)).ToJson());
    }
    // Stays empty when there is no file, which is also what the check at the end compares with in
    // that case.
    if (fs::exists(path)) before = ReadFile(path);

    Recorder(c.x)->SaveData();

    RV_InputData now;
    const bool readable = RV_ReplayFiles::Read(path.string(), now);
    if (c.replaced) {
        ASSERT_TRUE(readable);
        // In the tie case 150.2 rounds down to 150, which does not beat a stored 150, so only a
        // strictly longer run replaces the record.
        EXPECT_EQ(now.distance, std::floor(c.x));
        EXPECT_TRUE(engine::Log::Contains("File saved at: " + path.string()));
    } else {
        EXPECT_EQ(fs::exists(path) ? ReadFile(path) : "", before);
    }
}

// The rule these cases trace has two steps. A distance above the level's best score is saved
// without a look at the file, so 350 against a best of 300 replaces even a record of 500.
// Otherwise the run must beat the stored record: 120 beats 100 but not 150. With no file the run
// is saved, while a file that cannot be read counts against it.
INSTANTIATE_TEST_SUITE_P(
    Runs, InputRecordSaveTest,
    ::testing::Values(
        // Level 1 keeps its record in TownTheme_player.replay.
        SaveCase{"BetterThanTheStoredRecord", 1, 120.7f, 300, "100", true},
        SaveCase{"WorseThanTheStoredRecord", 1, 120.7f, 300, "150", false},
        SaveCase{"EqualToTheStoredRecord", 1, 150.2f, 300, "150", false},
        SaveCase{"FirstRecordEvenBelowTheBestScore", 1, 120, 300, "none", true},
        SaveCase{"AboveTheBestScoreTheStoredRecordIsNotConsulted", 1, 350, 300, "500", true},
        SaveCase{"AboveTheBestScoreReplacesABrokenFile", 1, 350, 300, "broken", true},
        SaveCase{"ABrokenStoredRecordIsKeptAndThisRunDropped", 1, 120, 300, "broken", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputRecordTest, LevelZeroLogsBothDistancesAndLevelsFromFourKeepNothing) {
    engine::Prefs::SetInt("SelectedLevel", 0);
    Keys::VillageTheme_BestScore.Set(300);
    WriteFile(dir / "AI" / "VillageTheme_player.replay", Stored(150).ToJson());
    Recorder(120)->SaveData();
    // The logged saved value is the best score of 300, not the file's 150; it is the file's 150
    // that keeps this run of 120 out.
    EXPECT_TRUE(engine::Log::Contains("player current = 120 saved = 300"));
    RV_InputData kept;
    ASSERT_TRUE(RV_ReplayFiles::Read((dir / "AI" / "VillageTheme_player.replay").string(), kept));
    EXPECT_EQ(kept.distance, 150.f);

    // With the folder gone, a save by one of the higher levels would have to create it again, so
    // its absence proves that none wrote.
    fs::remove_all(dir / "AI");
    for (int level : {4, 5, 23}) {
        engine::Prefs::SetInt("SelectedLevel", level);
        Recorder(900)->SaveData();
    }
    EXPECT_FALSE(fs::exists(dir / "AI"));
}

TEST_F(InputRecordTest, TheLastMomentsKeepTheFinal40Metres) {
    engine::Prefs::SetInt("SelectedLevel", 2);
    Selector(2);
    engine::Prefs::SetInt("SelectedCar", 4);
    RV_InputDataManager* rec = Recorder(100);
    rec->transform().SetPosition({100, 0, 0});
    // Eleven points from 0 to 100, with the run ending at 100: the cut falls at 100 - 40 = 60, and
    // the point exactly on it is kept. Each angle equals its x, so a first angle of 60 shows that
    // both lists were trimmed at the same place.
    for (int x = 0; x <= 100; x += 10) {
        rec->carData.lastMomentPosition.push_back({static_cast<float>(x), 1});
        rec->carData.lastMomentRotation.push_back(engine::Quat::FromAngle(static_cast<float>(x)));
    }
    rec->SaveEventsData();
    RV_InputData saved;
    ASSERT_TRUE(RV_ReplayFiles::Read(RV_ReplayFiles::InputRecordPath(2), saved));
    EXPECT_EQ(saved.lastMomentPosition,
              (std::vector<Vec2>{{60, 1}, {70, 1}, {80, 1}, {90, 1}, {100, 1}}));
    EXPECT_EQ(saved.lastMomentRotation.size(), 5u);
    EXPECT_NEAR(saved.lastMomentRotation.front().Angle(), 60.f, 1e-3f);
    EXPECT_EQ(saved.selectedCharacterIndex, 2);
    EXPECT_EQ(saved.selectedCarIndex, 4);
}

TEST_F(InputRecordTest, RecordingModeKeepsNoLastMoments) {
    RV_Persistent::isRecordingMode = true;
    engine::Prefs::SetInt("SelectedLevel", 3);
    RV_InputDataManager* rec = Recorder(100);
    // Both points lie within 40 m of the end and would survive the usual trimming, so empty lists
    // can only come from recording mode.
    rec->carData.lastMomentPosition = {{99, 1}, {100, 1}};
    rec->carData.lastMomentRotation = {engine::Quat{}, engine::Quat{}};
    rec->SaveEventsData();
    RV_InputData saved;
    ASSERT_TRUE(RV_ReplayFiles::Read(RV_ReplayFiles::InputRecordPath(3), saved));
    EXPECT_TRUE(saved.lastMomentPosition.empty());
    EXPECT_TRUE(saved.lastMomentRotation.empty());
}

TEST_F(InputRecordTest, ThePlayersPaddlesAreLoggedAsTheControllersActionsUntilTheDeath) {
    engine::Prefs::SetInt("SelectedLevel", 0);
    FlatGround();
    CarController* car = Car(CarController::ControlType::PLAYER, {15, 1.2f});
    input->SetController(car);
    // The recorder has to start and register itself as the instance before the first paddle is
    // pressed.
    Frames(2);
    auto* rec = car->GetComponent<RV_InputDataManager>();
    ASSERT_EQ(RV_InputDataManager::instance, rec);
    input->Gas();
    Frames(30);
    input->Brake();
    Frames(6);
    input->ReleaseGasBrake();
    input->ReleaseAccelerate();
    Frames(1);
    const RV_InputData& d = rec->carData;
    // The two releases are logged in the opposite order to the calls above, with AccelerateRelease
    // first.
    EXPECT_EQ(d.methodName, (std::vector<std::string>{"Acceleration", "Brake", "AccelerateRelease",
                                                      "GasBrakeRelease"}));
    ASSERT_EQ(d.inputInterval.size(), 4u);
    // An interval is the time since the action before it: 30 frames at 60 a second give 0.5 s, and
    // 6 frames give 0.1 s.
    EXPECT_NEAR(d.inputInterval[1], 0.5f, 1e-4f);
    EXPECT_NEAR(d.inputInterval[2], 0.1f, 1e-4f);
    EXPECT_EQ(d.inputInterval[3], 0.f);  // both released in the same frame
    EXPECT_EQ(d.currentPosition.size(), 4u);
    EXPECT_EQ(d.currentVelocity.size(), 4u);
    const size_t moments = d.lastMomentPosition.size();
    // The frames run so far are 2 + 30 + 6 + 1 = 39; the bound leaves one for the start.
    EXPECT_GE(moments, 38u);  // one per frame

    // Nothing calls a save here: the recorder has to notice the flag by itself within the next
    // frames.
    gm->isDead = true;
    Frames(3);
    EXPECT_TRUE(fs::exists(dir / "AI" / "VillageTheme_player.replay"));
    EXPECT_EQ(rec->carData.lastMomentPosition.size(), moments);  // none after the end
}

TEST_F(InputRecordTest, ComputerCarsDoNotRecord) {
    FlatGround();
    CarController* player = Car(CarController::ControlType::PLAYER, {15, 1.2f});
    // Made after the player's car, so a computer car that registered itself would take the
    // instance over and fail the check.
    Car(CarController::ControlType::AI, {25, 1.2f});
    Frames(2);
    EXPECT_EQ(RV_InputDataManager::instance, player->GetComponent<RV_InputDataManager>());
}

class PoseRecordTest : public RivalsTest {
  protected:
    /// The player's car with its driver seated, as the race grid makes it.
    CarController* PlayerWithDriver(int character = 0) {
        Selector(character);
        FlatGround();
        CarController* car = Car(CarController::ControlType::PLAYER, {15, 1.2f});
        // Characters 0 to 2 have a driver to seat. Character 3 is the rival group, whose car goes
        // without one, so the routine is not started.
        if (character <= 2)
            car->StartRoutine(car->GetComponent<CharacterSpawner>()->SpawnCharacter());
        return car;
    }
    /// Where a death on level 0 ("SelectedLevel" unset) leaves its record.
    std::string PosePath() const { return (dir / "Level0_player.replay").string(); }
    RV_DataManager* RecorderOf(CarController* car) {
        // Searched upwards from the controller, inactive objects included.
        return car->GetComponentInParent<RV_DataManager>(true);
    }
};

TEST_F(PoseRecordTest, SamplesTenTimesASecondFromTheDriversStartAndSavesAtTheDeath) {
    CarController* car = PlayerWithDriver();
    RV_DataManager* rec = RecorderOf(car);
    Frames(1);  // the driver starts and hands over its joints
    ASSERT_TRUE(rec->body);
    EXPECT_EQ(rec->SampleCount(), 1u);
    Frames(60);
    // One sample at the start and ten in the following second make 11; the margin covers a sample
    // that falls on either side of a frame's edge.
    EXPECT_NEAR(static_cast<double>(rec->SampleCount()), 11, 1);
    EXPECT_FALSE(RV_ReplayFiles::Exists(PosePath()));

    // 600 frames would be 10 s of play, but sampling follows game time, which stands still here.
    // The scale is global, so it is set back before the run goes on.
    engine::Time::timeScale = 0;  // a pause adds nothing
    const size_t before = rec->SampleCount();
    Frames(600);
    EXPECT_EQ(rec->SampleCount(), before);
    engine::Time::timeScale = 1;

    gm->isDead = true;
    Frames(10);
    RV_CarData saved;
    ASSERT_TRUE(RV_ReplayFiles::Read(PosePath(), saved));
    // Ten frames have passed since the death, enough for another sample; equal counts show that
    // sampling ended with the save.
    EXPECT_EQ(saved.SampleCount(), rec->SampleCount());
    EXPECT_EQ(saved.carBodyPosition.size(), saved.hip.size());
    EXPECT_FLOAT_EQ(saved.frameInterval, 0.1f);
    EXPECT_EQ(saved.carRootPosition, Vec2(15, 1.2f));
    EXPECT_FALSE(saved.frontWheelSprite.empty());
    EXPECT_NEAR(saved.carBodyPosition.front().x, 15, 0.1f);
}

TEST_F(PoseRecordTest, TheRecordNamesItsLevelDriverCarPaintAndWhenTheRunWentLive) {
    engine::Prefs::SetInt("SelectedLevel", 7);
    engine::Prefs::SetInt("SelectedCar", 2);
    // The key's number is one above the car's index.
    engine::Prefs::SetInt("CarColor3ID", 2);  // car 2 painted "Sky Blue"
    CarController* car = PlayerWithDriver(1);
    Frames(48);  // the lights: 0.8 s
    gm->gameStarted = true;
    Frames(30);
    gm->isDead = true;
    Frames(2);
    RV_CarData saved;
    ASSERT_TRUE(RV_ReplayFiles::Read((dir / "Level7_player.replay").string(), saved));
    // Neither level 0's file nor the single file without a level in its name may appear.
    EXPECT_FALSE(fs::exists(PosePath()));
    EXPECT_FALSE(fs::exists(dir / "player.replay"));
    EXPECT_EQ(saved.level, 7);
    EXPECT_EQ(saved.selectedCharacterIndex, 1);
    EXPECT_EQ(saved.selectedCarIndex, 2);
    auto* looks = car->GetComponentInParent<CarCustomizationLoader>(true);
    ASSERT_TRUE(looks && looks->Body && looks->Body->material);
    EXPECT_EQ(saved.carBodyMaterial, looks->Body->material->name);
    EXPECT_FALSE(saved.carBodyMaterial.empty());
    // The driver was seated on frame 1; the recorder saw the run live on frame 49.
    EXPECT_NEAR(saved.startTime, 0.8f, 1e-3f);
    // 48 + 30 frames are 78, or 1.3 s, hence about 13 samples.
    EXPECT_NEAR(static_cast<double>(saved.SampleCount()), 13, 1);
}

TEST_F(PoseRecordTest, TheCarOfADeathReviveRecordsNothing) {
    // A revive drops a new car at the checkpoint while the run is live: its record would
    // start mid-road, and the run's first death is saved already.
    gm->gameStarted = true;
    // The order is the point: the run is already live when this car's driver sits down, whereas in
    // the test above the flag is set after the driver's start.
    CarController* car = PlayerWithDriver();
    Frames(30);
    gm->isDead = true;
    Frames(2);
    EXPECT_EQ(RecorderOf(car)->SampleCount(), 0u);
    EXPECT_FALSE(fs::exists(PosePath()));
}

TEST_F(PoseRecordTest, ARunThatEndsWithoutADeathLeavesTheOldRecord) {
    RV_CarData old;
    old.carBodyMaterial = "old";
    ASSERT_TRUE(RV_ReplayFiles::Write(PosePath(), old));
    PlayerWithDriver();
    Frames(120);
    gm->levelCompleted = true;
    Frames(60);
    RV_CarData saved;
    ASSERT_TRUE(RV_ReplayFiles::Read(PosePath(), saved));
    // Equality with the old, nearly empty record shows that finishing the level neither replaced
    // nor removed it.
    EXPECT_EQ(saved, old);
}

TEST_F(PoseRecordTest, ADriverSeatedAgainAfterTheDeathDoesNotSaveAgain) {
    CarController* car = PlayerWithDriver();
    Frames(30);
    gm->isDead = true;
    Frames(2);
    ASSERT_TRUE(RV_ReplayFiles::Exists(PosePath()));
    // Removing the first save makes a second one visible, since it would have to create the file
    // anew.
    fs::remove(PosePath());
    gm->isDead = false;
    auto* spawner = car->GetComponent<CharacterSpawner>();
    spawner->RemoveCharacter();
    spawner->ResetCharacter();
    Frames(30);
    gm->isDead = true;
    Frames(2);
    EXPECT_FALSE(RV_ReplayFiles::Exists(PosePath()));
}

TEST_F(PoseRecordTest, WithoutADriverNothingIsRecorded) {
    // Character 3 gets no driver, so the recorder is never handed any joints to sample.
    CarController* car = PlayerWithDriver(3);
    Frames(30);
    gm->isDead = true;
    Frames(2);
    EXPECT_EQ(RecorderOf(car)->SampleCount(), 0u);
    EXPECT_FALSE(RV_ReplayFiles::Exists(PosePath()));
}

TEST_F(PoseRecordTest, AFriendsDriverDoesNotRecord) {
    Selector(0);
    FlatGround();
    CarController* car = Car(CarController::ControlType::AI, {15, 1.2f});
    // A driver is seated here just as in a player's car, so the missing samples are due to the car
    // being computer driven.
    car->StartRoutine(car->GetComponent<CharacterSpawner>()->SpawnCharacter());
    Frames(30);
    EXPECT_EQ(RecorderOf(car)->SampleCount(), 0u);
}

}  // namespace
}  // namespace game::test
