/*
 * Assembles ready-made UI hierarchies and returns the main component of each, so a caller can go
 * on adjusting it. CreateRect is the base step: CreateImage and CreateText add a graphic to its
 * object, and the button, toggle, slider and scroll view are composed from these pieces. The
 * composite builders hand their children to the controlling component through its fields, and set
 * the starting state after that wiring. Where a child is passed to Stretch, the size and position
 * given at its creation are only provisional.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {
// Pins the rect to its parent's corners. With the anchors there, sizeDelta is the difference from
// the parent's size, so zero means an exact fill that follows the parent. Returns its argument so
// that a creation call can be wrapped directly.
RectTransform* Stretch(RectTransform* r) {
    r->SetAnchors({0, 0}, {1, 1});
    r->sizeDelta = {0, 0};
    r->SetAnchoredPosition({0, 0});
    return r;
}
}  // namespace

Canvas* UiFactory::CreateCanvas(const std::string& name, int sortingOrder) {
    SceneObject* o = SceneObject::Create(name);
    // Called for its effect on the new object; the returned rect is not needed here.
    RectTransform::Of(*o);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->UpdateLayout();
    return c;
}

RectTransform* UiFactory::CreateRect(const std::string& name, Transform* parent, Vec2 position,
                                     Vec2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    RectTransform& r = RectTransform::Of(*o);
    r.sizeDelta = size;
    r.SetAnchoredPosition(position);
    return &r;
}

Image* UiFactory::CreateImage(const std::string& name, Transform* parent, Sprite sprite,
                              Vec2 position, Vec2 size, Color color) {
    RectTransform* r = CreateRect(name, parent, position, size);
    auto* img = r->gameObject().AddComponent<Image>();
    // The border has to be read before the sprite is moved from on the next line.
    if (sprite.border.any()) img->type = ImageType::Sliced;
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

Text* UiFactory::CreateText(const std::string& name, Transform* parent, const std::string& text,
                            Vec2 position, Vec2 size, float fontSize) {
    RectTransform* r = CreateRect(name, parent, position, size);
    auto* t = r->gameObject().AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    return t;
}

Button* UiFactory::CreateButton(const std::string& name, Transform* parent, Sprite sprite,
                                const std::string& label, Vec2 position, Vec2 size) {
    Image* img = CreateImage(name, parent, std::move(sprite), position, size);
    auto* b = img->gameObject().AddComponent<Button>();
    b->targetGraphic = img;
    // An empty label adds no child at all, which suits buttons that are only a picture.
    if (!label.empty()) {
        // The font is 40% of the button's height: a button 100 high gets size 40. Stretch then
        // replaces the size passed here, so the label covers the whole button.
        Text* t = CreateText("Text", &img->transform(), label, {}, size, size.y * 0.4f);
        Stretch(t->GetComponent<RectTransform>());
        t->color = Color::Hex(0x202020);
    }
    return b;
}

Toggle* UiFactory::CreateToggle(const std::string& name, Transform* parent,
                                const std::string& label, Vec2 position, Vec2 size, bool isOn) {
    RectTransform* r = CreateRect(name, parent, position, size);
    auto* toggle = r->gameObject().AddComponent<Toggle>();
    // The box is a square as high as the row. For a size of 300 x 60 its centre lies at -150 + 30
    // = -120, so its left edge meets the row's left edge at -150.
    const float box = size.y;
    Image* bg = CreateImage("Background", &r->transform(), {}, {-size.x * 0.5f + box * 0.5f, 0},
                            {box, box}, Color::Hex(0xf0f0f0));
    Image* check = CreateImage("Checkmark", &bg->transform(), {}, {}, {box * 0.6f, box * 0.6f},
                               Color::Hex(0x2a7d2a));
    // The check mark lies over the box; without this it would take the pointer hits meant for the
    // background.
    check->raycastTarget = false;
    if (!label.empty()) {
        // For 300 x 60 the label is 300 - 72 = 228 wide and centred at 36, so it runs from -78 to
        // the row's right edge at 150. That leaves a gap of 12 after the box, which ends at -90. A
        // row needs to be wider than 1.2 times its height for the label to have any width.
        Text* t = CreateText("Label", &r->transform(), label, {box * 0.6f, 0},
                             {size.x - box * 1.2f, size.y}, size.y * 0.6f);
        t->alignment = TextAnchor::MiddleLeft;
    }
    toggle->targetGraphic = bg;
    toggle->graphic = check;
    // Set after `graphic`, so the starting state has a check mark to act on, and without notifying
    // listeners.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Slider* UiFactory::CreateSlider(const std::string& name, Transform* parent, Vec2 position,
                                Vec2 size, float minValue, float maxValue, float value) {
    RectTransform* r = CreateRect(name, parent, position, size);
    auto* slider = r->gameObject().AddComponent<Slider>();
    Image* bg = CreateImage("Background", &r->transform(), {}, {}, size, Color::Hex(0x404040));
    Stretch(bg->GetComponent<RectTransform>());
    RectTransform* fillArea = Stretch(CreateRect("Fill Area", &r->transform()));
    Image* fill = CreateImage("Fill", &fillArea->transform(), {}, {}, {}, Color::Hex(0x3cb043));
    Stretch(fill->GetComponent<RectTransform>());
    RectTransform* slide = Stretch(CreateRect("Handle Slide Area", &r->transform()));
    Image* handle = CreateImage("Handle", &slide->transform(), {}, {},
                                {size.y * 1.2f, size.y * 1.2f}, Color::Hex(0xffffff));
    RectTransform* hr = handle->GetComponent<RectTransform>();
    // Replaces the square size given above. With the anchors on the left edge from bottom to top,
    // x is a real width and y only a difference from the area's height: a slider 40 high gets a
    // handle 48 wide and 40 high.
    hr->sizeDelta = {size.y * 1.2f, 0};
    hr->SetAnchors({0, 0}, {0, 1});
    hr->SetAnchoredPosition({0, 0});
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = hr;
    slider->targetGraphic = handle;
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    // Comes last, once the range and both rects are in place, so the value is applied against this
    // slider's own limits.
    slider->SetValueWithoutNotify(value);
    return slider;
}

ScrollView* UiFactory::CreateScrollView(const std::string& name, Transform* parent, Vec2 position,
                                        Vec2 size, Vec2 contentSize) {
    Image* bg = CreateImage(name, parent, {}, position, size, Color(0, 0, 0, 0.25f));
    auto* view = bg->gameObject().AddComponent<ScrollView>();
    RectTransform* viewport = Stretch(CreateRect("Viewport", &bg->transform()));
    viewport->gameObject().AddComponent<RectMask>();
    RectTransform* content = CreateRect("Content", &viewport->transform());
    // Both anchors at one point make sizeDelta the plain size. With the pivot also at the top
    // left, the content hangs right and down from the viewport's corner: content 600 high in a
    // viewport of 400 starts with its lowest 200 masked.
    content->SetAnchors({0, 1}, {0, 1});
    content->pivot = {0, 1};
    content->sizeDelta = contentSize;
    content->SetAnchoredPosition({0, 0});
    view->viewport = viewport;
    view->content = content;
    return view;
}

}  // namespace engine
