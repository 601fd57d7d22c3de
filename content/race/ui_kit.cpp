#include "content/race/ui_kit.h"

#include <algorithm>

#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace content::ui {

using namespace engine;

namespace {
void Anchor(RectTransform& r, Vec2 anchor) {
    r.SetAnchors(anchor, anchor);
    r.pivot = anchor;
}
}  // namespace

SceneObject* Group(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   bool active) {
    RectTransform* r = UiFactory::CreateRect(name, parent, {}, size);
    Anchor(*r, anchor);
    r->SetAnchoredPosition(pos);
    r->gameObject().SetActive(active);
    return &r->gameObject();
}

SceneObject* Stretch(const std::string& name, Transform* parent, bool active) {
    RectTransform* r = UiFactory::CreateRect(name, parent);
    r->SetAnchors({0, 0}, {1, 1});
    r->sizeDelta = {0, 0};
    r->SetAnchoredPosition({0, 0});
    r->gameObject().SetActive(active);
    return &r->gameObject();
}

Image* Picture(const std::string& name, Transform* parent, const std::string& sprite, Vec2 pos,
               Vec2 size, Color color, Vec2 anchor) {
    Image* img = UiFactory::CreateImage(
        name, parent, sprite.empty() ? Sprite{} : Sprites::Get(sprite), {}, size, color);
    RectTransform& r = RectTransform::Of(img->gameObject());
    if (anchor != kCenter) Anchor(r, anchor);
    r.SetAnchoredPosition(pos);
    return img;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, Vec2 pos,
            Vec2 size, float fontSize, Color color, Vec2 anchor) {
    Text* t = UiFactory::CreateText(name, parent, text, {}, size, fontSize);
    t->color = color;
    t->outline = true;
    t->wrap = false;
    RectTransform& r = RectTransform::Of(t->gameObject());
    if (anchor != kCenter) Anchor(r, anchor);
    r.SetAnchoredPosition(pos);
    return t;
}

LocalizedText* Phrase(const std::string& name, Transform* parent, const std::string& phrase,
                      Vec2 pos, Vec2 size, float fontSize, std::vector<std::string> args,
                      Color color, Vec2 anchor) {
    Text* t = Label(name, parent, "", pos, size, fontSize, color, anchor);
    t->wrap = true;
    auto* lt = t->gameObject().AddComponent<LocalizedText>();
    lt->phrase = phrase;
    lt->arguments = std::move(args);
    return lt;
}

Button* ActionButton(const std::string& name, Transform* parent, const std::string& sprite,
                     const std::string& phrase, Vec2 pos, Vec2 size, std::function<void()> onClick,
                     const std::string& icon, Vec2 anchor) {
    Button* b = UiFactory::CreateButton(name, parent, Sprites::Get(sprite), "", {}, size);
    RectTransform& r = RectTransform::Of(b->gameObject());
    if (anchor != kCenter) Anchor(r, anchor);
    r.SetAnchoredPosition(pos);
    Transform* bt = &b->transform();
    if (!icon.empty()) {
        const float s = size.y * 0.62f;
        const float x = phrase.empty() ? 0 : -size.x / 2 + s * 0.75f;
        Image* ic = Picture("Icon", bt, icon, {x, 0}, {s, s});
        ic->raycastTarget = false;
        ic->preserveAspect = true;
    }
    if (!phrase.empty()) {
        const float shift = icon.empty() ? 0 : size.y * 0.3f;
        const float font = std::min(size.y * 0.38f, (size.x - 2 * shift) * 0.13f);
        Phrase("Text", bt, phrase, {shift, 0}, {size.x - 2 * shift - 20, size.y}, font);
    }
    if (onClick) OnClick(*b, std::move(onClick));
    return b;
}

void OnClick(Button& b, std::function<void()> handler) { b.onClick.Add(&b, std::move(handler)); }

}  // namespace content::ui
