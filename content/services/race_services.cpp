/*
 * Adds the service features to a race whose canvas and game manager already exist.
 * BuildRaceServices first ensures the platform objects, then puts SendEvents, CarUpgradeOffer and
 * ScreenshotShare on the UI canvas. The two helpers follow one pattern: add the component, build
 * its widgets, give it references to the objects it works with, and bind the buttons back to its
 * methods.
 */
#include "content/services/race_services.h"

#include "content/race/race_parts.h"
#include "content/race/ui_kit.h"
#include "content/services/service_objects.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/race/game_manager.h"
#include "game/services/car_upgrade_offer.h"
#include "game/services/screenshot_share.h"
#include "game/services/send_events.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;

namespace {

/// The badge of the in-race upgrade offer, right of the road, with its three video buttons.
void BuildUpgradeOffer(SceneObject& ui) {
    auto* offer = ui.AddComponent<CarUpgradeOffer>();
    SceneObject* badge =
        Group("UpgradeOffer", &ui.transform(), kRight, {-200, 90}, {440, 540}, false);
    // All widgets of the offer are children of the badge, so this one reference covers the whole
    // offer.
    offer->offer = badge;
    Transform* bt = &badge->transform();
    Picture("Back", bt, "ui_panel_dark", {0, 0}, {440, 540}, Color(1, 1, 1, 0.92f))->raycastTarget =
        true;
    Picture("Badge", bt, "ui_upgrade_offer", {0, 205}, {110, 110})->raycastTarget = false;
    Phrase("Title", bt, "UpgradeOfferTitle", {0, 118}, {400, 50}, 32, {}, Color::Hex(0xffe14f));
    struct Choice {
        const char* name;
        const char* phrase;
        const char* icon;
        const char* reward;
        float y;
    };
    // The rows are 105 apart (35, -70, -175), which leaves a gap of 9 between buttons 96 high. A
    // further row or a taller button has to fit above the note at -240.
    for (const Choice& c :
         {Choice{"UpgradeEngineButton", "UpgradeOfferEngine", "ui_icon_engine", "ENGINEUPGRADE",
                 35},
          Choice{"UpgradeSpeedButton", "UpgradeOfferSpeed", "ui_icon_speed", "SPEEDUPGRADE", -70},
          Choice{"UpgradeComboButton", "UpgradeOfferCombo", "ui_icon_video", "COMBOUPGRADE",
                 -175}}) {
        // The callback needs its own copy of the reward id, since the list that c refers to is
        // gone when the button is tapped.
        const std::string reward = c.reward;
        ActionButton(c.name, bt, "ui_btn_green", c.phrase, {0, c.y}, {420, 96},
                     BindTo(offer, [reward](CarUpgradeOffer& o) { o.Take(reward); }), c.icon);
    }
    Phrase("Note", bt, "UpgradeOfferNote", {0, -240}, {400, 40}, 22, {}, Color(1, 1, 1, 0.8f));
}

/// The capture button on the win panel and the panel that shows and shares the picture.
void BuildScreenshotShare(SceneObject& ui, GameManager& gm) {
    auto* share = ui.AddComponent<ScreenshotShare>();
    SceneObject* win = gm.youWinMenu.get();
    // Without a win panel there is no capture button and gameCanvas is left unset, but the share
    // panel is still built.
    if (win) {
        Button* capture = ActionButton(
            "ScreenshotButton", &win->transform(), "ui_btn_round_blue", "", {470, 370}, {120, 120},
            BindTo(share, [](ScreenshotShare& s) { s.ButtonTakeScreenShotAndShare(); }),
            "ui_icon_share");
        share->screenShotButtonGo = &capture->gameObject();
        share->gameCanvas = win;
    }
    SceneObject* panel = Stretch("SharePanel", &ui.transform(), false);
    share->sharePanel = panel;
    Transform* pt = &panel->transform();
    Picture("Dim", pt, "ui_dim", {0, 0}, {4000, 3000}, Color(0, 0, 0, 0.7f))->raycastTarget = true;
    Picture("Frame", pt, "ui_photo_frame", {0, 60}, {1120, 840})->raycastTarget = false;
    Image* photo = Picture("Snapshot", pt, "", {0, 70}, {960, 540});
    photo->raycastTarget = false;
    // Keeps a picture that is not 16:9 from being stretched to the 960 by 540 box.
    photo->preserveAspect = true;
    share->snapShotIMG = photo;
    ActionButton("ShareButton", pt, "ui_btn_green", "Share", {-270, -430}, {500, 120},
                 BindTo(share, [](ScreenshotShare& s) { s.shareScreen(); }), "ui_icon_share");
    ActionButton("BackToGameButton", pt, "ui_btn_yellow", "BackToGame", {270, -430}, {500, 120},
                 BindTo(share, [](ScreenshotShare& s) { s.ButtonBackToGame(); }), "ui_icon_back");
}

}  // namespace

void BuildRaceServices(RaceParts& parts) {
    // This needs nothing from the race, so it comes before the test: the service objects are made
    // even when the canvas or the manager is missing, while everything after needs both.
    EnsureServiceObjects();
    if (!parts.uiCanvas || !parts.gm) return;
    parts.uiCanvas->AddComponent<SendEvents>();
    BuildUpgradeOffer(*parts.uiCanvas);
    BuildScreenshotShare(*parts.uiCanvas, *parts.gm);
}

}  // namespace content
