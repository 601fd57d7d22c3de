#pragma once
// An orthographic camera. It looks along +z from its transform's position; the view is
// `orthographicSize` world units from the centre to the top edge (half the view height)
// and as wide as the target's aspect asks. Cameras do not rotate.
//
// Viewport points run from (0, 0) bottom-left to (1, 1) top-right of the view; their z is
// the distance in front of the camera (world z minus the camera's z). Screen points are
// target pixels from the bottom-left corner.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;
    Color backgroundColor = Color::Hex(0x314d79);
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    /// Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth = 0;
    /// Layers (SceneObject::layer bits) this camera draws.
    uint32_t cullingMask = 0xffffffffu;
    /// Draws into this texture instead of the screen when set.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The first active, enabled camera tagged "MainCamera", else the first active camera;
    /// null when there is none.
    static Camera* main();
    /// Every active, enabled camera, in creation order.
    static std::vector<Camera*> allCameras();

    /// Target size in pixels (the texture's, else the screen's).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// Half the view width in world units.
    float HalfWidth() const { return orthographicSize * aspect(); }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    /// Draws this camera once, now, into its target texture (or the screen).
    void Render();
};

}  // namespace engine
