#include "game/world/smooth_follow_2d.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/progress/keys.h"

namespace game {

void SmoothFollow2D::OnCreated() { instance = this; }

void SmoothFollow2D::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void SmoothFollow2D::OnStarted() { setUp_ = StartRoutine(SetUp()); }

void SmoothFollow2D::ResetCam() {
    StopRoutine(setUp_);
    setUp_ = StartRoutine(SetUp());
}

engine::Camera* SmoothFollow2D::Cam() const {
    if (auto* own = GetComponent<engine::Camera>()) return own;
    return engine::Camera::main();
}

engine::Routine SmoothFollow2D::SetUp() {
    co_await engine::WaitEndOfFrame();
    engine::SceneObject* found = engine::SceneObject::FindWithTag(targetTag);
    target = found ? &found->transform() : nullptr;
    collectableObjects.clear();
    for (engine::SceneObject* o : engine::SceneObject::FindAllWithTag("Collectable"))
        collectableObjects.emplace_back(o);
    zoomOut = zoomOutValue;
    if (engine::Camera* cam = Cam()) {
        const int level = Keys::SelectedLevel.Get(0);
        if (level >= 0 && level < static_cast<int>(themeColors.size())) {
            cam->backgroundColor = themeColors[static_cast<size_t>(level)];
        } else {
            // Scene data error; keep the camera's own colour rather than read past the table.
            engine::Log::Warning(engine::Str("SmoothFollow2D: no theme colour for level ", level,
                                             " (", themeColors.size(), " colours)"));
        }
    }
}

void SmoothFollow2D::UpdateCollectableObjects() {
    if (!target) return;
    engine::Camera* cam = Cam();
    if (!cam) return;
    engine::Transform& own = transform();
    const engine::Vec3 targetPos = target->position();
    const float depth = cam->WorldToViewportPoint(targetPos).z;
    const engine::Vec3 a = cam->ViewportToWorldPoint({position.x, position.y, depth});
    const engine::Vec3 current = own.position();
    const engine::Vec3 destination = current + (targetPos - a);
    // Critically damped smoothing with a smoothing time of 0 lands on the destination in
    // the same frame; the damped step itself would leave a residue of a few parts in 1e5
    // of the distance, so the camera is put there and keeps no velocity.
    velocity = {};
    own.SetPosition(destination);
}

void SmoothFollow2D::OnAfterFrame() { UpdateCollectableObjects(); }

void SmoothFollow2D::ZoomIn() {
    if (engine::Camera* cam = Cam())
        cam->orthographicSize =
            engine::Mathf::Lerp(cam->orthographicSize, zoomInValue, zoomInSpeed);
    const float s = zoomInValue / kZoomScaleDivisor;
    for (auto& t : collectedTransforms)
        if (t) t->SetLocalScale(engine::Vec3::Lerp(t->localScale(), {s, s, s}, zoomInSpeed));
}

void SmoothFollow2D::ZoomOut() {
    if (engine::Camera* cam = Cam())
        cam->orthographicSize = engine::Mathf::Lerp(cam->orthographicSize, zoomOut, zoomOutSpeed);
    const float s = kZoomedOutScale;
    for (auto& t : collectedTransforms)
        if (t) t->SetLocalScale(engine::Vec3::Lerp(t->localScale(), {s, s, s}, zoomOutSpeed));
}

void SmoothFollow2D::ReleaseCam() {
    if (target) target.reset();
}

}  // namespace game
