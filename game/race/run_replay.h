#pragma once
// "Watch the run" on the result and win panels: the pose record of the run just driven
// (the pose recorder on the player's car still holds it) played back on a replay car with
// the race camera, in real time, because the result panel may have stopped the game's
// time. The race's panels step aside while it plays; back (or the skip button, or the end
// of the record) returns to the panel it came from.

#include <vector>

#include "engine/core/component.h"
#include "game/rivals/rv_car_data.h"

namespace engine {
class Canvas;
class Renderer;
}  // namespace engine

namespace game {

class RunReplay : public engine::Component {
  public:
    static inline engine::Ref<RunReplay> instance;
    /// Scene: the replay car (kept hidden until it plays) and its parts.
    engine::Ref<engine::Transform> carRoot, carBody, carFrontWheel, carRearWheel;
    /// Scene: the race's panels, which stop drawing while it plays, and the skip hint.
    engine::Ref<engine::Canvas> panels;
    engine::Ref<engine::SceneObject> skipHint;

    /// True while playing, and in the frame back stopped it (that back press was the skip,
    /// not a back for the race).
    static bool TakesBack();
    bool playing() const { return playing_; }
    /// Index of the sample being shown.
    size_t Sample() const { return static_cast<size_t>(t_); }
    size_t SampleCount() const { return record_.SampleCount(); }

    /// Plays the record of the player's car; false (with a log line) when it has fewer than
    /// two samples.
    bool Watch();
    /// Ends the playback and gives the panels, camera and car back.
    void Stop();

    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;

  private:
    void Pose(size_t i, float f);
    /// Draws the road under the whole record: the race keeps only three pieces laid, so
    /// copies of the level's ground meshes go where the pieces lie along the run.
    void LayRoad();
    engine::Ref<engine::SceneObject> road_;
    void FollowWithCamera();
    RV_CarData record_;
    float t_ = 0;
    bool playing_ = false;
    long long stoppedFrame_ = -1;
    std::vector<engine::Ref<engine::Renderer>> hidden_;
};

}  // namespace game
