#pragma once
// The garage's preview world: a backdrop, the stand and one preview car per car of each
// list, far off to the side of the menu, drawn by its own camera into a texture that the
// garage and upgrade panels show. The shown car's body turns dynamic and drops onto the
// stand (the garage does that); the others wait hidden and static.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class Image;
class SceneObject;
class Transform;
}  // namespace engine

namespace content::progress {

struct GaragePreview {
    engine::Ref<engine::SceneObject> root;
    /// The preview camera; its target texture is the picture (it lives with the scene).
    engine::Ref<engine::Camera> camera;
    /// Preview cars by car id (UpgradeLoaderUI and CarCustomizationLoader on each root).
    std::vector<engine::Ref<engine::SceneObject>> hero, rival;
    /// Views of the picture (GarageView) shown now: the camera draws only while one is.
    std::shared_ptr<int> shownViews = std::make_shared<int>(0);
};

/// The layer of the preview world's objects: only the preview camera draws it.
inline constexpr int kGaragePreviewLayer = 20;

/// Builds the preview world in the scene being built.
GaragePreview BuildGaragePreview();

/// A picture of the preview world under `parent`; the preview camera draws while such a
/// picture is active (a hidden panel's picture costs no drawing, and no sheet of the
/// preview world is needed before a panel showing it opens).
engine::Image* GarageView(const std::string& name, engine::Transform* parent,
                          const GaragePreview& preview, engine::Vec2 pos, engine::Vec2 size);

}  // namespace content::progress
