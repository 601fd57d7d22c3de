#pragma once
// The persistent loading overlay (object tagged "LoadingCanvas"): one instance lives for
// the whole run of the app, covers scene changes and loads race scenes.

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class AsyncOperation;
}

namespace game {

class Persistent : public engine::Component {
  public:
    static inline Persistent* instance = nullptr;
    /// True once the overlay has been taken down after a race scene was loaded; the
    /// pause menu opens only while it is true.
    bool justLoadedGame = false;
    /// Loading progress shown on the overlay, 0..1.
    float progress = 0;
    /// The overlay's picture (cover and progress bar); shown while loading.
    engine::Ref<engine::SceneObject> overlayVisual;

    /// Loads the selected level's scene ("Level" + "SelectedLevel").
    void LoadFresh();
    /// Reloads the selected level's scene (retry, next level).
    void Retry();
    /// Hides the overlay one frame later and marks `justLoadedGame` (race scene start).
    void UnloadLoadingScene();
    /// Hides the overlay at once and re-enables its drawing (going home).
    void ResetLoading();
    /// Shows or hides the overlay picture.
    void SetShown(bool shown);
    bool shown() const { return shown_; }

    void OnCreated() override;
    void OnDestroyed() override;

  private:
    engine::Routine LoadAfterWait(std::string levelName);
    engine::Routine Unload();
    bool shown_ = false;
};

}  // namespace game
