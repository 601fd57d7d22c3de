#include "content/demo_scene.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace content {
namespace {

using namespace engine;

/// Moves its object along a figure of eight, counts physics steps, and every second of
/// game time logs where it is (a routine).
class DemoMarker : public Component {
  public:
    long long steps = 0;
    int seconds = 0;
    void OnStarted() override { StartRoutine(EverySecond()); }
    void OnPhysicsStep() override { ++steps; }
    void OnFrame() override {
        float t = static_cast<float>(Time::time);
        transform().SetPosition({4.f * std::sin(t), 2.f * std::sin(2.f * t), 0});
    }
    Routine EverySecond() {
        for (;;) {
            co_await WaitSeconds(1.f);
            ++seconds;
            Vec3 p = transform().position();
            Log::Debug(Str("demo: ", seconds, " s, marker at (", p.x, ", ", p.y, ")"));
        }
    }
};

}  // namespace

void BuildDemoScene() {
    SceneObject* marker = SceneObject::Create("DemoMarker");
    marker->AddComponent<DemoMarker>();
}

}  // namespace content
