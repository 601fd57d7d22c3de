#pragma once
// The alternative entry scene ("Main"): the splash and its progress bar, then the scene at
// build position 1 (the main menu), loaded in the background.

#include <memory>

#include "engine/core/component.h"

namespace engine {
class AsyncOperation;
class Image;
class Text;
}  // namespace engine

namespace game {

class MainLoader : public engine::Component {
  public:
    static inline engine::Ref<MainLoader> instance;
    /// The scene it loads.
    static constexpr int kNextBuildIndex = 1;

    /// Scene: the progress bar (a filled image) and its text (not written).
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Text> progressText;
    engine::RoutineHandle levelLoadEnum;
    /// Scene: the splash canvas (child "splash") and the permissions panel.
    engine::Ref<engine::SceneObject> companyCanvas, permissionsGo;
    bool isLoading = false;
    /// Carried.
    bool hasClicked = false;
    /// The pending scene load.
    std::shared_ptr<engine::AsyncOperation> async;

    /// Lets the pending scene become active and hides the permissions panel.
    void MakeMainActive();

    void OnStarted() override;
    void OnDestroyed() override;

  private:
    engine::Routine LoadAfterWait(int buildIndex);
};

}  // namespace game
