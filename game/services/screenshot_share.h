#pragma once
// Captures the screen as a picture and hands it to the platform's share sheet, on the race
// UI object tagged "UIcanvas". The capture button takes the screen as shown (after the
// frame is drawn), shows the picture in `snapShotIMG` and hides the race UI; the share
// button writes it as "Hillvex.jpg" to the data folder and starts the share intent; back to
// the game shows the race UI again.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/render/picture.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace game {

/// Handler of OnBackToGame: no arguments.
using SocialHandler = engine::Event<>;

class ScreenshotShare : public engine::Component {
  public:
    static inline engine::Ref<ScreenshotShare> instance;
    static inline SocialHandler OnBackToGame;
    /// The name of the shared file in the data folder.
    static constexpr const char* kFileName = "Hillvex.jpg";

    // --- set on the scene object ---
    engine::Ref<engine::Image> snapShotIMG;       ///< shows the captured picture
    engine::Ref<engine::SceneObject> gameCanvas;  ///< the race UI
    engine::Ref<engine::SceneObject> screenShotButtonGo;
    std::vector<engine::Ref<engine::SceneObject>> buttonsGo;
    engine::Ref<engine::SceneObject> fuelBarGo;
    /// What shows the picture and its share / back buttons (shown after a capture).
    engine::Ref<engine::SceneObject> sharePanel;

    // --- run time ---
    engine::Ref<engine::Camera> _camera;  ///< the camera of a camera capture
    bool isProcessing = false;
    engine::Picture screenTx;  ///< the captured picture (opaque)

    /// The capture button: the screen as shown, then the share panel.
    void ButtonTakeScreenShotAndShare();
    void ButtonBackToGame();
    /// Writes the picture and starts the share intent; nothing without a picture.
    void shareScreen();
    /// The path the picture is written to ("" without a data folder).
    static std::string SharedFilePath();

    /// A capture through the main camera (the world without the UI), shown pivoted at (0, 0).
    engine::Routine TakeScreenShot();
    /// A capture of the screen as shown, pivoted at its centre, 100 pixels per unit.
    engine::Routine TakeScreenShotAndShareMedia();

    void OnCreated() override;
    void OnDestroyed() override;

  private:
    void ShowPicture(engine::Vec2 pivot, float pixelsPerUnit);
};

}  // namespace game
