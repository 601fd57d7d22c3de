#include "content/demo_scene.h"

#include <cmath>

#include "content/menu/shell_ui.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/opacity_group.h"
#include "engine/ui/ui_factory.h"
#include "game/shell/click_for_next_scene.h"
#include "game/shell/empty_persistent.h"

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
    // A scene without a menu: its bare overlay loads the selected level's race 30 s in.
    Canvas* canvas = UiFactory::CreateCanvas("DemoLoading", 100);
    auto* group = canvas->gameObject().AddComponent<OpacityGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    auto* overlay = canvas->gameObject().AddComponent<game::EmptyPersistent>();
    overlay->progress = shell::ProgressBar("Progress", &canvas->transform(), {0, -420}, {720, 56});
    // Holding the pointer for a second steps through the build's scenes.
    SceneObject::Create("ClickForNextScene")->AddComponent<game::ClickForNextScene>();
}

}  // namespace content
