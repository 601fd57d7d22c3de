#pragma once
// Small builders shared by the garage, roster, upgrade and theme panels of the main menu:
// the full-screen panel with its screen and slide, title plate, coin counter, pop-up
// messages, round back buttons and video offer buttons.

#include <functional>
#include <memory>
#include <string>

#include "content/menu/menu_panels.h"
#include "engine/core/math.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Button;
class LocalizedText;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {
class ScreenItem;
}

namespace content::progress {

/// A full-screen panel under the menu canvas, with its ScreenItem; panels the hub slides
/// in get a "COME" slide from `slideFrom` (UI units from their place), the ones it only
/// switches on (`slide` false) show at once.
struct Panel {
    engine::SceneObject* root = nullptr;
    game::ScreenItem* screen = nullptr;
};
Panel MakePanel(const std::string& name, engine::Transform* canvas, bool slide,
                engine::Vec2 slideFrom = {0, -1200});

/// The panel's title on a plate at the top centre.
engine::LocalizedText* TitlePlate(engine::Transform* parent, const std::string& phrase);

/// The coin balance the screens keep up to date: the hub's own counter in the top bar
/// when there is one, else a counter at the panel's top right.
engine::Text* CoinCounter(const content::MenuParts& parts, engine::Transform* parent);

/// A message that pops up for two seconds each time its animator gets `trigger`.
struct Toast {
    engine::Animator* anim = nullptr;
    engine::LocalizedText* text = nullptr;
};
Toast MakeToast(const std::string& name, engine::Transform* parent, const std::string& phrase,
                const std::string& trigger, engine::Vec2 pos);

/// A round button with an icon (back, driver, arrows ...).
engine::Button* RoundButton(const std::string& name, engine::Transform* parent,
                            const std::string& icon, engine::Vec2 pos,
                            std::function<void()> onClick, float size = 140,
                            const std::string& sprite = "ui_btn_round_blue");

/// A button that pays with a rewarded video: greyed while no video is ready. A rent button
/// (`rentLook`) also says "Rent" or "NoAds" and dims while no video is ready.
engine::Button* VideoButton(const std::string& name, engine::Transform* parent,
                            const std::string& phrase, engine::Vec2 pos, engine::Vec2 size,
                            std::function<void()> onClick, bool rentLook = false);

/// A price button: a coin, the price text (returned through `price`) and a caption.
engine::Button* PriceButton(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                            engine::Vec2 size, std::function<void()> onClick, engine::Text** price);

/// Plays `clip` once on `source` (menu clicks); nothing when either is missing.
void PlayOnce(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip);

}  // namespace content::progress
