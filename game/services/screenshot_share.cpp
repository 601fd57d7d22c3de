/*
 * Turns a screen or camera capture into the sprite of `snapShotIMG` and into a JPG for an Android
 * send intent. The capture routines fill `screenTx`, which ShowPicture and shareScreen read later,
 * so sharing needs an earlier capture. The share capture also swaps the race UI for the share
 * panel; ButtonBackToGame swaps them back and raises OnBackToGame.
 */
#include "game/services/screenshot_share.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/java_bridge.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "game/services/bridge_call.h"

namespace game {

using namespace engine;

namespace {
/// Every pixel opaque: the picture is RGB, as a share target expects.
void MakeOpaque(Picture& p) {
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            Rgba8 c = p.GetPixel(x, y);
            c.a = 255;
            p.SetPixel(x, y, c);
        }
}
}  // namespace

void ScreenshotShare::OnCreated() { instance = this; }

// Clears `instance` only while it still points here: if another object has registered since, its
// entry stays.
void ScreenshotShare::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

std::string ScreenshotShare::SharedFilePath() {
    return Application::persistentDataPath.empty()
               ? ""
               : Application::persistentDataPath + "/" + kFileName;
}

void ScreenshotShare::ButtonTakeScreenShotAndShare() {
    // A press during a capture is dropped; the routines set the flag and clear it once they have
    // the pixels.
    if (isProcessing) return;
    StartRoutine(TakeScreenShotAndShareMedia());
}

void ScreenshotShare::ShowPicture(Vec2 pivot, float pixelsPerUnit) {
    if (!snapShotIMG || screenTx.empty()) return;
    // The texture is made from a clone, so `screenTx` keeps its pixels for shareScreen to write.
    auto texture = Texture::FromPicture(screenTx.Clone(), "screenshot");
    snapShotIMG->sprite = Sprite::Create(texture, {}, pivot, pixelsPerUnit);
}

Routine ScreenshotShare::TakeScreenShot() {
    isProcessing = true;
    co_await WaitEndOfFrame();
    if (!_camera) _camera = Camera::main();
    if (_camera) {
        auto target = RenderTexture::Create(Screen::width, Screen::height);
        _camera->targetTexture = target;
        _camera->Render();
        screenTx = target->ReadPixels();
        // Detached again so that the camera's later renders don't go into this capture's target.
        _camera->targetTexture = nullptr;
        MakeOpaque(screenTx);
        ShowPicture({0, 0}, 100);
    }
    isProcessing = false;
}

Routine ScreenshotShare::TakeScreenShotAndShareMedia() {
    isProcessing = true;
    co_await WaitEndOfFrame();
    screenTx = Display::ReadPixels();
    // Cleared before the empty check, so a capture that got nothing doesn't leave the button
    // blocked.
    isProcessing = false;
    if (screenTx.empty()) {
        Log::Warning("screenshot: nothing on screen to capture (no display)");
        co_return;
    }
    MakeOpaque(screenTx);
    ShowPicture({0.5f, 0.5f}, 100);
    // The objects are switched only after the pixels were read, so the race UI is still in the
    // picture; an empty capture has returned above and leaves the UI as it was.
    if (gameCanvas) gameCanvas->SetActive(false);
    if (screenShotButtonGo) screenShotButtonGo->SetActive(false);
    if (sharePanel) sharePanel->SetActive(true);
}

void ScreenshotShare::shareScreen() {
    if (screenTx.empty()) {
        Log::Warning("share: no picture was captured; nothing to share");
        return;
    }
    const std::string path = SharedFilePath();
    if (path.empty()) {
        Log::Warning("share: no data folder to write the picture to");
        return;
    }
    if (!screenTx.SaveJpg(path)) return;  // the picture's own log line says why
    Log::Debug("File saved at: " + path);

    auto intentClass = kestova::BridgeCall::Find("android.content.Intent");
    auto uriClass = kestova::BridgeCall::Find("android.net.Uri");
    JavaObjectPtr activity = JavaRuntime::CurrentActivity();
    // Without the Java classes or an activity the JPG stays written, but no share starts.
    if (!intentClass || !uriClass || !activity) return;
    JavaObjectPtr intent = intentClass->New();
    intent->Call("setAction", {intentClass->GetStatic("ACTION_SEND")});
    JavaValue uri = uriClass->CallStatic("parse", {"file://" + path});
    intent->Call("putExtra", {intentClass->GetStatic("EXTRA_STREAM"), uri});
    intent->Call("setType", {"image/jpeg"});
    activity->Call("startActivity", {intent});
    // A Java exception left pending would upset later JNI calls, so it is logged and then cleared.
    if (JavaRuntime::ExceptionCheck()) {
        Log::Warning("share: " + JavaRuntime::ExceptionMessage());
        JavaRuntime::ExceptionClear();
    }
}

void ScreenshotShare::ButtonBackToGame() {
    if (screenShotButtonGo) screenShotButtonGo->SetActive(true);
    if (gameCanvas) gameCanvas->SetActive(true);
    if (sharePanel) sharePanel->SetActive(false);
    OnBackToGame.Raise();
}

}  // namespace game
