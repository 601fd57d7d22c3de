#pragma once
// The race camera: holds the followed car at a fixed viewport point (30 % from the left,
// half height), zooms out while the car stands or rolls and in while it accelerates or
// flies, scales a set of objects with the zoom, and takes its background colour from the
// level. On the main camera.
//
// Zooming is one interpolation per call (the car controller calls ZoomIn or ZoomOut every
// physics step), so the size approaches its goal exponentially: 7 % of the gap per
// zoom-in call, 1.5 % per zoom-out call, never overshooting.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace game {

class SmoothFollow2D : public engine::Component {
  public:
    /// The scene's race camera; set when created (one per race scene).
    static inline engine::Ref<SmoothFollow2D> instance;

    // --- fields, in declaration order ---
    /// Velocity state of the smoothing, metres per second.
    engine::Vec3 velocity{};
    engine::Ref<engine::Transform> target;
    std::string targetTag = "Player";
    /// Viewport point (0..1 in x and y) at which the target is held.
    engine::Vec2 position{0.3f, 0.5f};
    /// Orthographic size (half the view height, metres) when zoomed in.
    float zoomInValue = 22.f;
    /// Interpolation factor per ZoomIn call.
    float zoomInSpeed = 0.07f;
    /// Orthographic size when zoomed out; copied into `zoomOut` by the set-up routine.
    float zoomOutValue = 12.f;
    float zoomOut = 12.f;
    /// Interpolation factor per ZoomOut call.
    float zoomOutSpeed = 0.015f;
    /// Filled by the set-up routine: every object tagged "Collectable".
    std::vector<engine::Ref<engine::SceneObject>> collectableObjects;
    /// Set on the scene object: objects whose scale follows the zoom.
    std::vector<engine::Ref<engine::Transform>> collectedTransforms;
    /// Set on the scene object: camera background colour per level index.
    std::vector<engine::Color> themeColors;

    /// Scale the collected transforms approach when zoomed out.
    static constexpr float kZoomedOutScale = 0.4f;
    /// Zoomed-in scale of the collected transforms is zoomInValue / this.
    static constexpr float kZoomScaleDivisor = 30.f;

    /// Restarts the set-up routine: at the end of this frame, find the target by tag, the
    /// collectables, reset the zoom-out size and the background colour.
    void ResetCam();
    /// One zoom-in step (towards `zoomInValue`).
    void ZoomIn();
    /// One zoom-out step (towards `zoomOut`).
    void ZoomOut();
    /// Stops following; the camera then stays where it is.
    void ReleaseCam();
    /// The follow step: puts the target at viewport point `position`. After every frame.
    void UpdateCollectableObjects();

    void OnCreated() override;
    void OnStarted() override;
    void OnAfterFrame() override;
    void OnDestroyed() override;

  private:
    engine::Routine SetUp();
    engine::Camera* Cam() const;
    engine::RoutineHandle setUp_;
};

}  // namespace game
