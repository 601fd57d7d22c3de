// The scenes' small movers: the bare loading overlay of a scene without a menu, which loads
// the selected level's race 30 s in, and the developer's scene stepper, which loads the
// next scene of the build list while the pointer is held.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/opacity_group.h"
#include "game/progress/keys.h"
#include "game/shell/click_for_next_scene.h"
#include "game/shell/empty_persistent.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::test {
namespace {

using namespace engine;

class SceneSteppersTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RegisterCountingScenes();
    }
    static void Pointer(PointerEvent::Type type, int id) {
        PointerEvent e;
        e.type = type;
        e.pointerId = id;
        e.position = {400, 300};
        Input::InjectPointer(e);
    }
};

TEST_F(SceneSteppersTest, ASceneWithoutMenuLoadsTheSelectedRaceThirtySecondsIn) {
    Keys::SelectedLevel.Set(7);
    EmptyPersistent* overlay = nullptr;
    {
        World::ConstructionScope scope;
        SceneObject* o = SceneObject::Create("DemoLoading");
        o->AddComponent<OpacityGroup>();
        overlay = o->AddComponent<EmptyPersistent>();
    }
    EXPECT_EQ(EmptyPersistent::instance, overlay);
    Seconds(29.5f);
    EXPECT_EQ(Builds()["Level7"], 0);
    Seconds(1.f);
    EXPECT_EQ(Builds()["Level7"], 1);
    EXPECT_EQ(ActiveScene(), "Level7");
    EXPECT_EQ(EmptyPersistent::instance, nullptr);  // it lived with its scene
}

TEST_F(SceneSteppersTest, ABadStoredLevelLoadsLevelZero) {
    Keys::SelectedLevel.Set(31);
    {
        World::ConstructionScope scope;
        SceneObject::Create("DemoLoading")->AddComponent<EmptyPersistent>();
    }
    Seconds(30.5f);
    EXPECT_EQ(ActiveScene(), "Level0");
    EXPECT_TRUE(Log::Contains("SelectedLevel 31 is not a level"));
}

TEST_F(SceneSteppersTest, HoldingThePointerStepsThroughTheBuildsScenesOncePerSecond) {
    {
        World::ConstructionScope scope;
        SceneObject::Create("Stepper")->AddComponent<ClickForNextScene>();
        SceneObject::Create("SecondStepper")->AddComponent<ClickForNextScene>();
    }
    Frames(2);
    ASSERT_NE(ClickForNextScene::instance, nullptr);
    EXPECT_EQ(SceneObject::FindObjectsOfType<ClickForNextScene>().size(), 1u);  // one for good

    // A finger other than the first does nothing; the mouse held a second or more after a
    // scene loaded loads the next one, and again a second after each load while held.
    Pointer(PointerEvent::Type::Down, 2);
    Seconds(1.5f);
    EXPECT_EQ(Builds()["MainMenu"], 0);
    Pointer(PointerEvent::Type::Down, 0);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "MainMenu");  // build position 1 after 0
    EXPECT_EQ(ClickForNextScene::instance->lvl, 1);
    Seconds(0.9f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    Seconds(0.3f);
    EXPECT_EQ(ActiveScene(), "Main");
    Pointer(PointerEvent::Type::Up, 0);
    Pointer(PointerEvent::Type::Up, 2);
    Seconds(3.f);
    EXPECT_EQ(ActiveScene(), "Main");
    EXPECT_EQ(Builds()["Main"], 1);
}

}  // namespace
}  // namespace game::test
