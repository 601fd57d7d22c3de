#pragma once
// The persistent loading overlay (object tagged "LoadingCanvas"): one instance lives for
// the whole run of the app, covers scene changes and loads race scenes. The menu may ask
// it for a background pre-load of the level being chosen; starting the race then lets
// that pre-loaded scene in (or loads the chosen one when the player changed their mind).

#include <array>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/reset.h"
#include "game/shell/data.h"

namespace engine {
class AsyncOperation;
class Image;
class OpacityGroup;
}  // namespace engine

namespace game {

/// The race scene of the stored "SelectedLevel" ("Level" + n). A stored value that is no
/// level would load a scene that does not exist and leave an overlay up for good: it is
/// logged and set back to level 0.
std::string SelectedLevelScene();

class Persistent : public engine::Component {
  public:
    static inline engine::Ref<Persistent> instance;
    /// The configuration asset, loaded by the first instance; null when it is missing.
    static inline std::shared_ptr<const Data> data;
    /// True once the overlay has been taken down after a race scene was loaded; the
    /// pause menu opens only while it is true.
    bool justLoadedGame = false;
    /// The overlay's own opacity group: 1 shows it, 0 hides it (taken when created).
    engine::Ref<engine::OpacityGroup> loading;
    /// Carried.
    bool checkCanvasSize = false;
    /// Loading progress shown on the overlay, 0..1.
    float progress = 0;
    /// Scene: the overlay's progress bar (a filled image); follows `progress`.
    engine::Ref<engine::Image> progressBar;
    /// The overlay's picture (cover and progress bar); shown while loading.
    engine::Ref<engine::SceneObject> overlayVisual;
    /// The pending background pre-load of a race scene (held until the race starts).
    std::shared_ptr<engine::AsyncOperation> asyncWait;
    /// One flag per level value 0..23 (asyncWait1 ... asyncWait24): a pre-load of that level
    /// was asked for since the last Load().
    std::array<int, 24> asyncWaitFlags{};
    /// The level value of the last pre-load request; -1 none since the last Load().
    int AsyncTheme = -1;

    /// Background pre-load of the selected level ("SelectedLevel"), held until Load().
    /// Only the first request after a Load() loads anything; later picks are noted.
    void LoadASync();
    /// Shows the overlay and loads the selected level's scene (the race start buttons).
    void Load();
    /// Loads the selected level's scene ("Level" + "SelectedLevel").
    void LoadFresh();
    /// Reloads the selected level's scene (retry, next level).
    void Retry();
    /// Hides the overlay one frame later and marks `justLoadedGame` (race scene start).
    void UnloadLoadingScene();
    engine::Routine Unload();
    /// Hides the overlay at once and re-enables its drawing (going home).
    void ResetLoading();
    /// Refreshes `progress` from the pre-load every 0.1 s until it reaches 0.9.
    void ShowLoading();
    /// Shows or hides the overlay.
    void SetShown(bool shown);
    bool shown() const { return shown_; }

    void OnCreated() override;
    void OnAfterFrame() override;
    void OnDestroyed() override;

  private:
    engine::Routine LoadAfterWait(std::string levelName);
    bool shown_ = false;
};

/// Back to a fresh process's values on engine::ResetAll (an inline variable: it registers
/// wherever this header is used).
inline const engine::ResetHook kResetPersistent{"Persistent", [] { Persistent::data.reset(); }};

}  // namespace game
