/*
 * Creates and places the widgets of the race screens and colours their texts to stay readable. The
 * builders make an element through UiFactory, set its anchor and then its position, which is
 * measured from that anchor. Label asks ToneUnder for the picture beneath and lets Ink choose
 * colour and outline; Phrase builds on Label, and ActionButton's caption on Phrase. The tone is
 * read once, at creation, so a background has to exist before the text that lies on it.
 */
#include "content/race/ui_kit.h"

#include <algorithm>
#include <optional>
#include <set>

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
// Both anchors and the pivot share one point, so a position is the offset between matching points
// of parent and element: at the top right, {-20, -20} leaves a gap of 20 to both edges.
void Anchor(RectTransform& r, Vec2 anchor) {
    r.SetAnchors(anchor, anchor);
    r.pivot = anchor;
}

// Perceived brightness with the Rec. 601 weights, which add up to 1: black gives 0 and white 1.
// Alpha is ignored.
float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

/// The tone of a picture as drawn: its sprite's, or for a flat rectangle its colour's;
/// nothing for a picture too faint to be seen (a drag area, a faded cover).
std::optional<Tone> ToneOfPicture(const Image& img) {
    if (!img.enabled() || img.color.a < 0.5f) return std::nullopt;
    // A placeholder says nothing about the real art, so its name is not looked up.
    if (!img.sprite.name.empty() && !img.sprite.placeholder) return ToneOf(img.sprite.name);
    // A texture that cannot be judged by name has an unknown tone; its tint alone would mislead,
    // so the search goes on.
    if (img.sprite.texture) return std::nullopt;
    const float l = Luma(img.color);
    // A flat grey of 0.8 has luma 0.8 and counts as Bright.
    return l >= 0.9f ? Tone::Light : l >= 0.7f ? Tone::Bright : Tone::Dark;
}
}  // namespace

Tone ToneOf(const std::string& sprite) {
    // Measured where a caption goes (the middle half of the picture): light >= 0.9 of white,
    // bright 0.7 .. 0.9 (buttons only: those are the bright pictures a caption sits on).
    static const std::set<std::string, std::less<>> light = {
        "ui_panel",        "ui_store_card",   "ui_upgrade_card",
        "ui_char_card",    "ui_picker_frame", "ui_picker_frame_selected",
        "ui_daily_cell",   "ui_photo_frame",  "ui_win_burst",
        "ui_paint_swatch", "ui_gauge_speed",  "ui_gauge_boost"};
    static const std::set<std::string, std::less<>> bright = {
        "ui_btn_yellow", "ui_btn_yellow_pressed",       "ui_btn_round_yellow",
        "ui_btn_grey",   "ui_btn_grey_pressed",         "ui_btn_round_grey",
        "ui_btn_noads",  "ui_btn_revive_coin_disabled", "ui_btn_revive_video_disabled"};
    if (light.count(sprite)) return Tone::Light;
    if (bright.count(sprite)) return Tone::Bright;
    // A name in neither set is Dark, so a pale picture missing above would get white text with
    // just the thin outline.
    return Tone::Dark;
}

// At each level the object's own image is tried first, then its direct child "Back", then the
// search moves to the parent. Pictures under other sibling names are not considered. A null
// parent, or no visible picture on the way up, gives Dark.
Tone ToneUnder(const Transform* parent) {
    for (const Transform* a = parent; a; a = a->parent()) {
        if (const Image* img = a->gameObject().GetComponent<Image>())
            if (auto tone = ToneOfPicture(*img)) return *tone;
        if (const Transform* back = a->Find("Back"))
            if (back->parent() == a)
                if (const Image* img = back->gameObject().GetComponent<Image>())
                    if (auto tone = ToneOfPicture(*img)) return *tone;
    }
    return Tone::Dark;
}

// Every call writes all four fields, so a text can be inked again for another tone. Yellow {1, 1,
// 0} has luma 0.886 but a blue of 0, so it is not white: on a light picture it stays yellow inside
// the 3.5 outline, where white would turn to ink.
void Ink(Text& t, Color wanted, Tone tone) {
    const bool dark = Luma(wanted) < 0.35f;
    const bool white = std::min({wanted.r, wanted.g, wanted.b}) > 0.85f;
    t.color = wanted;
    t.outline = !dark;
    t.outlineColor = Color::black();
    t.outlineWidth = 2;
    // The settings so far suit a dark background. Dark colours also stop here, without an outline
    // on any tone.
    if (tone == Tone::Dark || dark) return;
    t.outlineColor = kInk;
    t.outlineWidth = 3.5f;
    if (tone == Tone::Light && white) {
        // Alpha comes from the wanted colour, so a translucent text stays translucent.
        t.color = Color(kInk.r, kInk.g, kInk.b, wanted.a);
        t.outline = false;
    }
}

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
    // Anchors on opposite corners with a zero size delta make the rectangle follow its parent's
    // size.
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
    // Later changes to the parent's picture do not recolour the text; call Ink again for that.
    Ink(*t, color, ToneUnder(parent));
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
    // Label switched wrapping off; here it is on again, so a long translation can break into
    // lines.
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
        // For a 420 x 80 button the icon is 49.6 wide and sits at x = -210 + 37.2 = -172.8, near
        // the left edge. Without a caption it is centred.
        const float s = size.y * 0.62f;
        const float x = phrase.empty() ? 0 : -size.x / 2 + s * 0.75f;
        Image* ic = Picture("Icon", bt, icon, {x, 0}, {s, s});
        // The icon must not catch the click meant for the button.
        ic->raycastTarget = false;
        ic->preserveAspect = true;
    }
    if (!phrase.empty()) {
        const float shift = icon.empty() ? 0 : size.y * 0.3f;
        // The caption moves right to make room for the icon. At 420 x 80 the shift is 24 and the
        // font min(30.4, 48.4) = 30.4; on a narrow button the width term sets the size instead.
        const float font = std::min(size.y * 0.38f, (size.x - 2 * shift) * 0.13f);
        // On the button's face: the bottom fifth of a button picture is its raised edge.
        Phrase("Text", bt, phrase, {shift, size.y * 0.06f},
               {size.x - 2 * shift - 20, size.y * 0.8f}, font);
    }
    // An empty handler is not bound, so the caller may wire the button later.
    if (onClick) OnClick(*b, std::move(onClick));
    return b;
}

// The room is 1080 - 230 - 20 = 830 and the upper limit 540 - 230 = 310 above the centre, so
// pop-ups up to 620 high stay put. One 900 high is scaled by 0.922 and centred at y = 20 + 415 -
// 540 = -105, covering -520 to 310. The x position is kept.
void ClearOfTopBar(SceneObject& popup, Vec2 size) {
    // The reference screen is 1080 high; a taller screen only has more room.
    const float room = 1080 - kTopBarBand - kPopupMargin;
    if (size.y / 2 <= 540 - kTopBarBand) return;  // clear where it is
    const float scale = std::min(1.f, room / size.y);
    popup.transform().SetLocalScale({scale, scale, 1});
    RectTransform& r = RectTransform::Of(popup);
    r.SetAnchoredPosition({r.anchoredPosition().x, kPopupMargin + room / 2 - 540});
}

// Measured from the pop-up's centre to the button's centre. The inset is 55 + 20 = 75, so an 800 x
// 600 pop-up gives {325, 225}, with 20 left to both edges.
Vec2 CloseButtonPlace(Vec2 popupSize) {
    const float inset = kCloseButtonSize / 2 + 20;
    return {popupSize.x / 2 - inset, popupSize.y / 2 - inset};
}

void OnClick(Button& b, std::function<void()> handler) { b.onClick.Add(&b, std::move(handler)); }

}  // namespace content::ui
