// Menu screens: shown and slid in, slid out and hidden on real time, and a screen shown
// again while it slides out stays.

#include "game/shell/screen_item.h"

#include "engine/render/animator.h"
#include "engine/render/come_animator.h"
#include "tests/game/shell/shell_fixture.h"

namespace game::test {

using namespace engine;

class ScreenItemTest : public ShellFixture {
  protected:
    SceneObject* parent = nullptr;
    ScreenItem* screen = nullptr;
    Animator* anim = nullptr;

    void SetUp() override {
        ShellFixture::SetUp();
        World::ConstructionScope scope;
        parent = SceneObject::Create("Canvas");
        SceneObject* o = SceneObject::Create("Panel", &parent->transform());
        anim = ComeAnimator::Add(*o);
        screen = o->AddComponent<ScreenItem>();  // takes the object's own animator
        o->SetActive(false);
    }
};

TEST_F(ScreenItemTest, ShowActivatesParentAndScreenAndSlidesIn) {
    parent->SetActive(false);
    screen->Show();
    Frames(1);
    EXPECT_TRUE(parent->activeSelf());
    EXPECT_TRUE(screen->shown());
    EXPECT_TRUE(anim->GetBool("COME"));
}

TEST_F(ScreenItemTest, HideAfterWaitsRealTimeEvenWhenTheGameIsPaused) {
    screen->Show();
    Frames(2);
    Time::timeScale = 0;
    screen->Hide(1.f, false);
    EXPECT_FALSE(anim->GetBool("COME"));
    Seconds(0.9f);
    EXPECT_TRUE(screen->shown());
    Seconds(0.2f);
    EXPECT_FALSE(screen->shown());
}

TEST_F(ScreenItemTest, InstantHideAndHideOfAHiddenScreen) {
    screen->Show();
    Frames(1);
    screen->Hide(5.f, true);
    EXPECT_FALSE(screen->shown());
    screen->Hide(0.1f, false);  // not shown: nothing to slide out
    Seconds(0.5f);
    EXPECT_FALSE(screen->shown());
}

TEST_F(ScreenItemTest, ShowingAgainDuringTheSlideOutKeepsTheScreen) {
    screen->Show();
    Frames(1);
    screen->Hide(0.5f, false);
    Frames(5);
    screen->Show();
    Seconds(1.f);
    EXPECT_TRUE(screen->shown());
    EXPECT_TRUE(anim->GetBool("COME"));
}

}  // namespace game::test
