#pragma once
// Small builders for the race screens on top of the engine's UI factory: anchored groups,
// pictures, plain and localised labels, and buttons wired to a handler.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class Image;
class LocalizedText;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace content::ui {

/// Anchor presets (anchorMin = anchorMax = the point).
inline constexpr engine::Vec2 kCenter{0.5f, 0.5f}, kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1},
    kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};

/// An empty group anchored at `anchor` (its pivot too), at `pos` from it.
engine::SceneObject* Group(const std::string& name, engine::Transform* parent,
                           engine::Vec2 anchor = kCenter, engine::Vec2 pos = {},
                           engine::Vec2 size = {100, 100}, bool active = true);
/// A group that fills its parent.
engine::SceneObject* Stretch(const std::string& name, engine::Transform* parent,
                             bool active = true);
/// A picture by sprite name ("" for a flat rectangle of `color`).
engine::Image* Picture(const std::string& name, engine::Transform* parent,
                       const std::string& sprite, engine::Vec2 pos, engine::Vec2 size,
                       engine::Color color = engine::Color::white(), engine::Vec2 anchor = kCenter);
/// How light a picture is where text sits on it. Every label is dressed for the picture it
/// is seen on (Ink): dark ink on a light one (the cream panels, the pale cards), white with
/// a heavy dark outline on a bright one (the yellow and grey buttons), white with a thin
/// outline on anything else and over the game world. tests/content/text_tone_test.cpp
/// measures the pictures and keeps these lists true.
enum class Tone { Dark, Bright, Light };
/// The tone of a sprite by name.
Tone ToneOf(const std::string& sprite);
/// The tone a text made under `parent` is seen on: the nearest picture at or above `parent`
/// (the parent's own picture, else the picture named "Back" that a group is drawn on).
Tone ToneUnder(const engine::Transform* parent);
/// The text's colour and outline for `tone`: on a light picture white becomes dark ink and a
/// colour keeps its hue inside a heavy dark outline; dark colours are drawn as they are.
void Ink(engine::Text& t, engine::Color wanted, Tone tone);
/// The dark ink of texts on light pictures (the art's own outline colour).
inline constexpr engine::Color kInk = engine::Color::Hex(0x2b1d2e);

/// A text dressed for the picture under it (Ink).
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    engine::Vec2 pos, engine::Vec2 size, float fontSize,
                    engine::Color color = engine::Color::white(), engine::Vec2 anchor = kCenter);
/// A text filled from a phrase of the localisation tables.
engine::LocalizedText* Phrase(const std::string& name, engine::Transform* parent,
                              const std::string& phrase, engine::Vec2 pos, engine::Vec2 size,
                              float fontSize, std::vector<std::string> args = {},
                              engine::Color color = engine::Color::white(),
                              engine::Vec2 anchor = kCenter);
/// A button with a picture, an optional localised caption and an icon; `onClick` runs
/// on a click (press and release on it).
engine::Button* ActionButton(const std::string& name, engine::Transform* parent,
                             const std::string& sprite, const std::string& phrase, engine::Vec2 pos,
                             engine::Vec2 size, std::function<void()> onClick,
                             const std::string& icon = "", engine::Vec2 anchor = kCenter);

/// Places a centred pop-up of `size` (UI units) clear of the band along the top edge where
/// the coin counter and the round buttons stand (the menu's top bar, the race's pause
/// button): it moves down into the room under the band and shrinks when it is taller
/// than that room. Call before the pop-up gets its slide (ComeAnimator).
void ClearOfTopBar(engine::SceneObject& popup, engine::Vec2 size);
/// The height of that band and the room a pop-up keeps from the bottom edge, UI units.
inline constexpr float kTopBarBand = 230, kPopupMargin = 20;
/// Where a pop-up's close button goes: inside its top-right corner, its size.
engine::Vec2 CloseButtonPlace(engine::Vec2 popupSize);
inline constexpr float kCloseButtonSize = 110;

/// Binds a handler to a button's click (several handlers run in the order bound).
void OnClick(engine::Button& b, std::function<void()> handler);

}  // namespace content::ui
