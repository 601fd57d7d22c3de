/*
 * Keeps a registry of all living cameras and converts points between world, viewport and target
 * pixels. The constructor and destructor maintain the registry, which main() and allCameras()
 * filter down to the active ones on each call. Pixel conversions go through the viewport ones,
 * whose extent comes from orthographicSize and the aspect of the current target, so results change
 * when the target is resized.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/display.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }
Camera::~Camera() { std::erase(Registry(), this); }

// The list is a copy, so callers may sort it without disturbing creation order; the pointers stay
// owned elsewhere.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width; }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height; }
float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

// With the camera at x 0, size 5 and aspect 1.6, world x 4 gives 4 / 16 + 0.5 = 0.75. A view
// without extent maps to the centre.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 c = transform().position();
    float hh = orthographicSize, hw = HalfWidth();
    return {hw != 0 ? (world.x - c.x) / (2 * hw) + 0.5f : 0.5f,
            hh != 0 ? (world.y - c.y) / (2 * hh) + 0.5f : 0.5f, world.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 c = transform().position();
    float hh = orthographicSize, hw = HalfWidth();
    return {c.x + (v.x - 0.5f) * 2 * hw, c.y + (v.y - 0.5f) * 2 * hh, c.z + v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    int w = pixelWidth(), h = pixelHeight();
    return ViewportToWorldPoint({w ? s.x / w : 0.f, h ? s.y / h : 0.f, s.z});
}

void Camera::Render() { Display::RenderCamera(*this); }

}  // namespace engine
