/*
 * Builds what is needed to watch a finished run again: a copy of the player's car without physics,
 * a skip hint on a canvas of its own, and a watch button on each of the two given panels.
 * BuildRunReplay creates the RunReplay component first, then fills in the car's transforms and the
 * hint as it makes them. The car and the hint are left inactive at the end. From then on the
 * buttons drive everything, calling only Watch and Stop on that component.
 */
#include "content/race/run_replay_parts.h"

#include "content/cars/car_catalogue.h"
#include "content/race/ui_kit.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/progress/keys.h"
#include "game/race/run_replay.h"

namespace content {

using namespace engine;
using namespace content::ui;

namespace {

/// The art's wheel pictures show a tyre of this radius at scale 1, m.
constexpr float kWheelArtRadius = 0.5f;

// Position is local to the parent. An empty or unknown sprite name leaves the renderer without an
// assigned picture, but the object still exists, so its transform can be handed to the replay.
SpriteRenderer* Part(const std::string& name, Transform& parent, const std::string& sprite,
                     int order, Vec2 at = {}) {
    SceneObject* o = SceneObject::Create(name, &parent);
    o->transform().SetLocalPosition(at);
    auto* sr = o->AddComponent<SpriteRenderer>();
    if (!sprite.empty() && Sprites::Has(sprite)) sr->sprite = Sprites::Get(sprite);
    sr->sortingLayerName = "Vehicle";
    sr->sortingOrder = 40 + order;  // over the cars standing on the road
    return sr;
}

}  // namespace

void BuildRunReplay(Canvas& panels, Transform& resultPanel, Transform& winPanel) {
    // The player's car as the garage dresses it: body, trim and wheels (no physics).
    const int character = game::Keys::CharacterID.Get();
    const CarCatalogue& cat = CarCatalogue::Get();
    // Characters 0 to 2 drive hero cars and higher ids rival cars, each family with its own saved
    // selection.
    const CarData* data = character < 3 ? cat.Hero(game::Keys::SelectedCar.Get())
                                        : cat.Rival(game::Keys::SelectedMogwitCar.Get());
    // A saved index that names no car falls back to the first of the same family. That can be
    // missing too, hence the second test below.
    if (!data) data = character < 3 ? cat.Hero(0) : cat.Rival(0);

    SceneObject* replayObj = SceneObject::Create("RunReplay");
    auto* replay = replayObj->AddComponent<game::RunReplay>();
    replay->panels = &panels;
    SceneObject* root = SceneObject::Create("ReplayCar");
    replay->carRoot = &root->transform();
    if (data) {
        SpriteRenderer* body = Part("Body", root->transform(), data->bodySprite, 0);
        replay->carBody = &body->transform();
        // The trim hangs on the body and moves with it, while the wheels hang on the root and can
        // turn and travel on their own.
        Part("Trim", body->transform(), data->trimSprite, 1);
        auto wheel = [&](const char* name, const WheelData& w) {
            SpriteRenderer* r =
                Part(name, root->transform(),
                     data->wheelUpgrade.empty() ? "" : data->wheelUpgrade.front(), 3, w.position);
            // A wheel of radius 0.35 gets scale 0.7.
            const float scale = w.radius / kWheelArtRadius;
            r->transform().SetLocalScale({scale, scale, 1});
            return &r->transform();
        };
        replay->carFrontWheel = wheel("FrontWheel", data->front);
        replay->carRearWheel = wheel("RearWheel", data->back);
    }
    root->SetActive(false);

    // Over the race while it plays: how to get back.
    Canvas* hintCanvas = UiFactory::CreateCanvas("ReplayCanvas", 60);
    hintCanvas->scaleMode = CanvasScaleMode::Expand;  // fits any window
    SceneObject* hint = Group("ReplaySkip", &hintCanvas->transform(), kBottom, {0, 40}, {900, 110});
    // With an alpha of 0.45 this backdrop is below the 0.5 that ToneUnder counts as visible, so it
    // does not decide the text's colours. It takes no raycasts.
    Picture("Back", &hint->transform(), "", {0, 0}, {900, 110}, Color(0, 0, 0, 0.45f))
        ->raycastTarget = false;
    Phrase("Text", &hint->transform(), "ReplaySkip", {-120, 0}, {560, 90}, 44);
    Ref<game::RunReplay> r = replay;
    ActionButton(
        "ReplaySkipButton", &hint->transform(), "ui_btn_red", "", {330, 0}, {110, 90},
        [r] {
            if (r) r->Stop();
        },
        "ui_icon_close");
    hint->SetActive(false);
    replay->skipHint = hint;

    auto watch = [r] {
        if (r) r->Watch();
    };
    ActionButton("ResultWatchButton", &resultPanel, "ui_btn_blue", "WatchRun", {0, -385}, {420, 80},
                 watch, "ui_icon_video");
    // Under the win panel's row of buttons (its top corner holds the share button).
    ActionButton("WinWatchButton", &winPanel, "ui_btn_blue", "WatchRun", {0, -402}, {400, 76},
                 watch, "ui_icon_video");
}

}  // namespace content
