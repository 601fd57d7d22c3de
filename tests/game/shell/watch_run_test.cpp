// "Watch the run" from the result panel, through the real race scene: the run just driven
// plays back on the replay car with the race camera following it while the panels step
// aside, back skips it without leaving the panel, and the end of the record returns too.

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "game/race/game_manager.h"
#include "game/race/run_replay.h"
#include "tests/game/shell/desktop_fixture.h"

namespace game::test {
namespace {

using namespace engine;

class WatchRunTest : public DesktopFixture {
  protected:
    /// Level 3 driven for `seconds`, then a crash and "No thanks" to the revive: the
    /// result panel.
    float deathX = 0;  ///< where the car was when it crashed (the record ends there)
    void DriveAndCrash(float seconds) {
        Prefs::SetInt("SelectedLevel", 3);
        Prefs::SetInt("SelectedTheme", 0);
        Prefs::SetInt("LevelNumber", 3);
        Load("Level3");
        Input::InjectKey(Key::Right, true);
        Seconds(seconds);
        Input::InjectKey(Key::Right, false);
        Frames(1);
        ASSERT_TRUE(GameManager::instance);
        deathX = GameManager::instance->player->position().x;
        GameManager::instance->StartDead();
        Seconds(3);
        if (Button::FindActiveByName("ReviveSkipButton")) Click("ReviveSkipButton");
        Seconds(2);
        ASSERT_TRUE(Shown("GameOverWin"));
    }
    static float CameraX() { return Camera::main()->transform().position().x; }
    static bool PanelsDrawn() {
        SceneObject* ui = SceneObject::FindWithTag("UIcanvas");
        return ui && ui->GetComponent<Canvas>()->enabled();
    }
};

TEST_F(WatchRunTest, TheRunPlaysWithTheRaceCameraAndBackSkipsIt) {
    DriveAndCrash(8);
    const float crashX = GameManager::instance->player->position().x;
    ASSERT_GT(deathX, 40.f);
    Click("ResultWatchButton");
    RunReplay* replay = RunReplay::instance;
    ASSERT_TRUE(replay && replay->playing());
    EXPECT_FALSE(PanelsDrawn());
    EXPECT_TRUE(Shown("ReplaySkip"));
    EXPECT_TRUE(Shown("ReplayCar"));
    // Starts where the run started, the camera on the replay car, and drives on once the
    // start lights of the recorded run are over.
    const float startX = replay->carBody->position().x;
    EXPECT_LT(startX, 25.f);
    Seconds(6);
    const float laterX = replay->carBody->position().x;
    EXPECT_GT(laterX, startX + 10.f);
    EXPECT_NEAR(CameraX(), laterX + 0.4f * Camera::main()->HalfWidth(), 0.01f);
    EXPECT_LT(CameraX(), crashX) << "the camera is on the replay, not on the crashed car";
    // The road under it, though the race keeps only the pieces around the crash laid.
    bool roadUnder = false;
    if (SceneObject* road = Object("ReplayRoad"))
        for (MeshRenderer* m : road->GetComponentsInChildren<MeshRenderer>(false))
            roadUnder = roadUnder || (m->transform().position().x <= laterX &&
                                      m->transform().position().x + 50 > laterX);
    EXPECT_TRUE(roadUnder);

    Input::InjectBack();
    Frames(2);
    EXPECT_FALSE(replay->playing());
    EXPECT_TRUE(PanelsDrawn());
    EXPECT_TRUE(Shown("GameOverWin")) << "the back was the skip, not a back for the race";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level3");
    EXPECT_FALSE(Shown("ReplayCar"));
    EXPECT_FALSE(Shown("ReplaySkip"));
    Frames(1);
    EXPECT_FALSE(Object("ReplayRoad")) << "the replay's road goes with it";
    EXPECT_NEAR(CameraX(),
                GameManager::instance->player->position().x + 0.4f * Camera::main()->HalfWidth(),
                0.5f)
        << "the race camera follows the race's car again";

    // Watched to the end: it returns by itself, at the crash.
    Click("ResultWatchButton");
    ASSERT_TRUE(replay->playing());
    const float length = replay->SampleCount() * 0.1f;
    float lastX = 0;
    for (int i = 0; i < static_cast<int>(length * 60) + 30 && replay->playing(); ++i) {
        lastX = replay->carBody->position().x;
        Frames(1);
    }
    EXPECT_FALSE(replay->playing());
    EXPECT_NEAR(lastX, deathX, 3.f) << "the record ends where the car crashed";
    EXPECT_TRUE(PanelsDrawn());
    // And the panel's buttons still work after it (Retry, or Next when signed in).
    const char* next =
        Button::FindActiveByName("ResultRetryButton") ? "ResultRetryButton" : "ResultNextButton";
    Click(next);
    Seconds(1);
    EXPECT_FALSE(Shown("GameOverWin"));
}

}  // namespace
}  // namespace game::test
