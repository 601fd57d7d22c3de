// Scene loads by name and position, synchronous and held asynchronous loads.

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

using J = std::vector<std::string>;

// Registers three scenes, each building one root object with a Recorder. For index 1 the object is
// "MainMenuRoot" and its journal label is "MainMenu", so lookups use the first and callback
// entries the second.
class ScenesTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            std::string name = i == 0 ? "Boot" : (i == 1 ? "MainMenu" : "Level0");
            // The builder runs when the scene is loaded, after this loop has ended, so name is
            // captured by copy. j belongs to the fixture, which has to outlive such a load.
            SceneRegistry::Register(name, i, [this, name] {
                AddRecorder(SceneObject::Create(name + "Root"), j, name);
            });
        }
    }
};

TEST_F(ScenesTest, LoadByNameAndPositionAtTheEndOfTheFrame) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    SceneManager::LoadScene("MainMenu");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Untitled");  // not yet
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    // No "started" entry yet: the scene is built after the frame's callbacks, so its start, step
    // and frame come with the next frame.
    EXPECT_EQ(j, (J{"MainMenu.created", "MainMenu.enabled"}));

    // Has no Recorder and so adds nothing to j; keepRef shows whether it survived the load.
    SceneObject* keep = SceneObject::Create("Persistent");
    DontDestroyOnLoad(keep);
    Ref<SceneObject> keepRef(keep);
    j.clear();
    SceneManager::LoadScene(2);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level0");
    // The old scene still gets one whole frame, then is destroyed before the new one is built.
    EXPECT_EQ(j,
              (J{"MainMenu.started", "MainMenu.step", "MainMenu.frame", "MainMenu.after",
                 "MainMenu.disabled", "MainMenu.destroyed", "Level0.created", "Level0.enabled"}));
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(SceneObject::Find("MainMenuRoot"), nullptr);

    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level0");
    EXPECT_TRUE(Log::Contains("Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(ScenesTest, AsyncLoadHeldUntilActivationIsAllowed) {
    SceneManager::LoadScene("MainMenu");
    Frames(1);
    j.clear();
    auto op = SceneManager::LoadSceneAsync("Level0");
    // Set before a frame runs, so the load has no chance to activate first.
    op->allowSceneActivation = false;
    Frames(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    // Built but held: its objects are not found and get no callbacks.
    EXPECT_EQ(SceneObject::Find("Level0Root"), nullptr);
    // MainMenu keeps running while the load is held, so single entries are counted instead of
    // comparing the whole of j.
    EXPECT_EQ(std::count(j.begin(), j.end(), "Level0.created"), 0);

    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level0");
    EXPECT_NE(SceneObject::Find("Level0Root"), nullptr);
    EXPECT_EQ(std::count(j.begin(), j.end(), "MainMenu.destroyed"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Level0.created"), 1);
}

}  // namespace
}  // namespace engine::test
