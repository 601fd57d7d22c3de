#pragma once
// "Watch the run" in a race scene: the replay car ("ReplayCar", hidden until it plays),
// the skip hint over the race ("ReplaySkip" with "ReplaySkipButton"), the RunReplay that
// plays the run, and the panels' buttons "ResultWatchButton" and "WinWatchButton".

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace content {

void BuildRunReplay(engine::Canvas& panels, engine::Transform& resultPanel,
                    engine::Transform& winPanel);

}  // namespace content
