#pragma once
// The moving picture of a desktop video advert: a little car drives over rolling hills
// under a sun, inside the advert's 16:9 frame. It runs on unscaled frame time, so it moves
// while the game under it is paused (time scale 0), and headless it moves the same on
// every run.
//
// Build() makes the scene's objects under a frame of `size` UI units (the frame should
// carry a RectMask so the scrolling strips are clipped to it).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

class Image;

class AdVideoScene : public Component {
  public:
    /// A white disc with a soft edge (tinted by the image that shows it).
    static Sprite DiscSprite();
    /// Makes the picture's objects under `frame` (its own object) and returns the scene.
    static AdVideoScene* Build(SceneObject& frame, Vec2 size);

    /// Seconds of picture shown so far.
    double time() const { return time_; }
    /// The ground's top above the frame's bottom edge at frame x (UI units, centre 0) after
    /// `seconds` of picture: where the car's wheels touch.
    float GroundAt(float x, double seconds) const;

    void OnFrame() override;

  private:
    void Place();

    Vec2 size_;
    float k_ = 1;  ///< the frame's height over the design height
    double time_ = 0;
    Ref<Image> clouds_[2], hills_[2], ground_[2];
    Ref<SceneObject> car_;
};

}  // namespace engine
