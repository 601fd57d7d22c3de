#pragma once
// Base of everything a camera draws: sprites, meshes, particle systems, world-space UI.
//
// A renderer draws while its object is active in the hierarchy and the component is
// enabled, and when the camera's culling mask holds its object's layer. Order: sorting
// layer (SortingLayers), then `sortingOrder`, then distance to the camera (larger world z
// first), then creation order.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class RenderContext;

class Renderer : public Component {
  public:
    Renderer();
    ~Renderer() override;

    /// Name of the sorting layer (see SortingLayers).
    std::string sortingLayerName = "Default";
    /// Order inside the sorting layer; higher draws later (on top).
    int sortingOrder = 0;

    /// Draws into the pass. Called only when active and enabled.
    virtual void Draw(RenderContext& ctx) = 0;
    /// False for renderers that a camera pass skips (overlay canvases draw on their own).
    virtual bool DrawsInCameraPass() const { return true; }

    /// Creation serial, the last sorting key.
    uint64_t serial() const { return serial_; }

    /// Every live renderer (active or not), in creation order.
    static const std::vector<Renderer*>& All();

  private:
    uint64_t serial_;
};

}  // namespace engine
