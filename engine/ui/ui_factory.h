#pragma once
// Builds common UI objects in one call each, for content builders, tools and tests.
//
//   Canvas* hud = UiFactory::CreateCanvas("HUD");
//   Transform* root = &hud->transform();
//   UiFactory::CreateText("Coins", root, "250", {-200, -60}, {300, 80}, 48)
//       ->GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
//   Button* gas = UiFactory::CreateButton("Throttle", root, Sprites::Get("ui_pedal_gas"), "",
//                                         {760, -340}, {260, 260});
//   gas->action = Input::FindAction("throttle");
//
// Positions are anchored positions and sizes UI units (reference pixels); anchors default
// to the parent's centre.

#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

class Button;
class Canvas;
class Image;
class RectTransform;
class ScrollView;
class Slider;
class Text;
class Toggle;
class Transform;

class UiFactory {
  public:
    /// An overlay canvas scaled from 1920 x 1080.
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
    /// An empty UI object (a group, a panel without a picture).
    static RectTransform* CreateRect(const std::string& name, Transform* parent, Vec2 position = {},
                                     Vec2 size = {100, 100});
    /// A picture; without a sprite, a flat rectangle of `color`.
    static Image* CreateImage(const std::string& name, Transform* parent, Sprite sprite,
                              Vec2 position, Vec2 size, Color color = Color::white());
    static Text* CreateText(const std::string& name, Transform* parent, const std::string& text,
                            Vec2 position, Vec2 size, float fontSize = 40);
    /// An image with a button; a label child named "Text" when `label` is not empty.
    /// Sprites with a 9-slice border are drawn sliced.
    static Button* CreateButton(const std::string& name, Transform* parent, Sprite sprite,
                                const std::string& label, Vec2 position, Vec2 size);
    /// A box with a check mark child "Checkmark" (the toggle's graphic) and a label.
    static Toggle* CreateToggle(const std::string& name, Transform* parent,
                                const std::string& label, Vec2 position, Vec2 size,
                                bool isOn = false);
    /// A horizontal slider: "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static Slider* CreateSlider(const std::string& name, Transform* parent, Vec2 position,
                                Vec2 size, float minValue = 0, float maxValue = 1, float value = 0);
    /// A scroll view with a masked "Viewport" and its "Content" of `contentSize`, anchored
    /// to the viewport's top-left.
    static ScrollView* CreateScrollView(const std::string& name, Transform* parent, Vec2 position,
                                        Vec2 size, Vec2 contentSize);
};

}  // namespace engine
