/*
 * Builds advert and message overlays from UI objects under one canvas root and hands back a handle
 * to the parts that change later. Open chooses the layout: modal content gets a full-screen
 * backdrop, anything else goes to OpenCard for a small card at the side. SetLine, SetProgress and
 * SetCountdown work through the references stored while building and skip parts the chosen layout
 * did not create. Close destroys the root and empties those references.
 */
#include "engine/platform/service_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/ad_video_scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace engine {

namespace {

// The modal video frame, centred 50 units above the middle, so it spans y from -292 to 392,
// between the title and the text lines.
constexpr float kVideoW = 1216, kVideoH = 684, kVideoY = 50;

// Makes a purely decorative image: with raycastTarget off it never takes a tap from what lies
// under it.
Image* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Color c,
           Sprite sprite = {}) {
    Image* img = UiFactory::CreateImage(name, parent, std::move(sprite), pos, size, c);
    img->raycastTarget = false;
    return img;
}

Text* Words(const std::string& name, Transform* parent, const std::string& text, Vec2 pos,
            Vec2 size, float font, Color c, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UiFactory::CreateText(name, parent, text, pos, size, font);
    t->color = c;
    t->alignment = align;
    return t;
}

/// Calls `onDismiss` on the back key or a tap that lands outside `card`; the tap itself
/// still goes to whatever lies under it.
class DismissOutside : public Component {
  public:
    Ref<Image> card;
    std::function<void()> onDismiss;
    void OnFrame() override {
        // Idle when no callback was given or it has already run.
        if (!onDismiss) return;
        bool away = Input::BackPressed();
        // Only a press counts, not a move or release, and presses marked fromAction are skipped.
        // Positions are converted to screen space before the card is tested; without a card every
        // such press counts as outside.
        for (const PointerEvent& e : Input::PointerEvents())
            if (e.type == PointerEvent::Type::Down && !e.fromAction &&
                !(card && card->Contains(EventSystem::ToScreen(e.position))))
                away = true;
        if (!away) return;
        // The callback is moved to a local and the member cleared before the call, so it runs at
        // most once and stays valid even if it closes the overlay that owns this component.
        auto f = std::move(onDismiss);
        onDismiss = nullptr;
        f();
    }
};

}  // namespace

// Lays out the non-modal card. It has no backdrop, so the game around it stays usable, and it
// builds no progress bar or countdown: SetProgress and SetCountdown have no effect on its handle.
ServiceOverlay ServiceOverlay::OpenCard(const std::string& name, const Content& content) {
    World::ConstructionScope scope;
    ServiceOverlay overlay;
    Canvas* canvas = UiFactory::CreateCanvas(name, kSortingOrder);
    canvas->scaleMode = CanvasScaleMode::Expand;  // lays out as the game's own canvases do
    SceneObject& root = canvas->gameObject();
    DontDestroyOnLoad(&root);
    overlay.root_ = &root;
    // At the right edge, clear of a 1000-unit wide window in the middle.
    const Vec2 size{440, 600};
    // Centred at x 725 and 440 wide, the card spans 505 to 945, just past the 500 where the middle
    // window ends.
    Image* card =
        UiFactory::CreateImage("Card", &root.transform(), {}, {725, 0}, size, content.background);
    card->raycastTarget = true;  // its own taps stop here
    Transform* t = &card->transform();
    Words("Title", t, content.title, {0, 255}, {420, 60}, 36, Color::white());
    const Vec2 vs{400, 225};
    const float vy = 110;
    Box("VideoBorder", t, {0, vy}, {vs.x + 8, vs.y + 8}, Color::Hex(0x2a3550));
    RectTransform* frame = UiFactory::CreateRect("Video", t, {0, vy}, vs);
    // Clips the moving video scene to the frame.
    frame->gameObject().AddComponent<RectMask>();
    AdVideoScene::Build(frame->gameObject(), vs);
    // Offsets run from the frame's centre: -200 + 34 puts the 56-wide badge 6 units inside the
    // left edge.
    Box("AdBadge", &frame->transform(), {-vs.x / 2 + 34, vs.y / 2 - 22}, {56, 32},
        Color::Hex(0xffc93c));
    Words("AdLabel", &frame->transform(), "Ad", {-vs.x / 2 + 34, vs.y / 2 - 22}, {56, 32}, 22,
          Color::Hex(0x1b1b1b))
        ->fontStyle = FontStyle::Bold;
    // Running height for the text, moving down. With a video the advertiser sits at -40, the
    // tagline at -82 and the first line at -130. The button row's top edge is at -218, so two
    // lines fit below an advert.
    float y = -40;
    if (content.video) {
        Words("Advertiser", t, content.video->advertiser, {0, y}, {420, 48}, 32, Color::white())
            ->fontStyle = FontStyle::Bold;
        Words("Tagline", t, content.video->tagline, {0, y - 42}, {420, 40}, 26,
              Color::Hex(0xc9d3e0));
        y -= 90;
    }
    // Lines are stored in content order, so SetLine's index matches content.lines.
    for (size_t i = 0; i < content.lines.size(); ++i, y -= 40)
        overlay.lines_.emplace_back(Words("Line" + std::to_string(i), t, content.lines[i], {0, y},
                                          {420, 40}, 24, Color::Hex(0xd8e2f0)));
    // The advert's own button and the card's buttons in one row at the bottom.
    const size_t n = content.actions.size() + (content.video ? 1 : 0);
    // Two entries take 2 * 190 + 20 = 400 of the card's 440 units, with centres at -105 and 105; a
    // single one is 240 wide at 0. Subtracting 1.f keeps the sum in floats, so an empty row does
    // not wrap the unsigned count.
    const float width = n > 1 ? 190.f : 240.f, gap = 20;
    float x = -(n * width + (n - 1.f) * gap) / 2 + width / 2;
    // The advert's own action is a drawn box with text, not a Button, so it has no click handler;
    // it takes the first place in the row.
    if (content.video) {
        Box("ActionBack", t, {x, -250}, {width, 64}, Color::Hex(0x35b84a));
        Words("Action", t, content.video->action, {x, -250}, {width, 64}, 28, Color::white());
        x += width + gap;
    }
    for (const Action& a : content.actions) {
        Button* b = UiFactory::CreateButton(a.name, t, {}, a.label, {x, -250}, {width, 64});
        if (auto* img = b->GetComponent<Image>()) img->color = Color::Hex(0x3d7bd9);
        if (auto* label = b->GetComponentInChildren<Text>()) {
            label->color = Color::white();
            label->fontSize = 28;
        }
        // An action without a callback still shows its button.
        if (a.onClick) b->onClick.Add(&root, a.onClick);
        x += width + gap;
    }
    // Attached to the root, so it goes away with the overlay. It keeps its own copy of the
    // callback, as content belongs to the caller.
    auto* dismiss = root.AddComponent<DismissOutside>();
    dismiss->card = card;
    dismiss->onDismiss = content.onDismiss;
    canvas->UpdateLayout();
    return overlay;
}

// The modal layout below does not use onDismiss; its way out is through the action buttons. A
// video switches the whole layout to smaller text and tighter spacing.
ServiceOverlay ServiceOverlay::Open(const std::string& name, const Content& content) {
    if (!content.modal) return OpenCard(name, content);
    World::ConstructionScope scope;
    ServiceOverlay overlay;
    Canvas* canvas = UiFactory::CreateCanvas(name, kSortingOrder);
    SceneObject& root = canvas->gameObject();
    DontDestroyOnLoad(&root);
    overlay.root_ = &root;
    Transform* t = &root.transform();

    // The backdrop fills the screen and catches every tap meant for the game below.
    Image* back = UiFactory::CreateImage("Backdrop", t, {}, {0, 0}, {0, 0}, content.background);
    RectTransform& br = RectTransform::Of(back->gameObject());
    // With anchors at opposite corners sizeDelta is added to the parent's size, so zero means an
    // exact fill at any resolution.
    br.SetAnchors({0, 0}, {1, 1});
    br.sizeDelta = {0, 0};
    back->raycastTarget = true;

    const bool video = content.video.has_value();
    Text* title = UiFactory::CreateText("Title", t, content.title, {0, video ? 455.f : 360.f},
                                        {1600, video ? 90.f : 120.f}, video ? 50.f : 72.f);
    title->color = Color::white();
    // Below a video the first line is at 50 - 342 - 45 = -337 and the next at -387; the buttons
    // start at -434, leaving room for two. Without a video the lines run 200, 110, 20 and on.
    float y = video ? kVideoY - kVideoH / 2 - 45 : 200;
    const float step = video ? 50 : 90;
    for (size_t i = 0; i < content.lines.size(); ++i, y -= step) {
        Text* line = UiFactory::CreateText("Line" + std::to_string(i), t, content.lines[i], {0, y},
                                           {1600, video ? 56.f : 80.f}, video ? 38.f : 48.f);
        line->color = Color::Hex(0xd8e2f0);
        overlay.lines_.emplace_back(line);
    }
    if (video) {
        const Video& v = *content.video;
        const float w = kVideoW, h = kVideoH;
        // Made before the frame, which then covers all but an 8-unit rim.
        Box("VideoBorder", t, {0, kVideoY}, {w + 16, h + 16}, Color::Hex(0x2a3550));
        RectTransform* frame = UiFactory::CreateRect("Video", t, {0, kVideoY}, {w, h});
        frame->gameObject().AddComponent<RectMask>();
        AdVideoScene::Build(frame->gameObject(), {w, h});
        // Everything placed under f is measured from the frame's centre and clipped by its mask.
        Transform* f = &frame->transform();
        // The label every advert carries, top left.
        Box("AdBadge", f, {-w / 2 + 64, h / 2 - 44}, {96, 54}, Color::Hex(0xffc93c));
        Words("AdLabel", f, "Ad", {-w / 2 + 64, h / 2 - 44}, {96, 54}, 36, Color::Hex(0x1b1b1b))
            ->fontStyle = FontStyle::Bold;
        if (v.countdown) {
            // Puts the 120-unit disc's centre at (530, 264), leaving 18 units to the top and right
            // edges.
            const Vec2 at{w / 2 - 78, h / 2 - 78};
            const Sprite disc = AdVideoScene::DiscSprite();
            Box("CountdownBack", f, at, {120, 120}, Color(0, 0, 0, 0.55f), disc);
            // The ring is a full disc filled by angle; the 94-unit face drawn over it leaves a
            // band 13 units wide.
            Image* ring = Box("CountdownRing", f, at, {120, 120}, Color::Hex(0xffc93c), disc);
            ring->type = ImageType::Filled;
            ring->fillMethod = FillMethod::Radial360;
            ring->fillOrigin = 2;  // from the top
            // Filling counterclockwise from the top makes the gap open clockwise as the remaining
            // share falls.
            ring->fillClockwise = false;
            Box("CountdownFace", f, at, {94, 94}, Color::Hex(0x1b2233), disc);
            overlay.ring_ = ring;
            overlay.ringText_ = Words("CountdownText", f, "", at, {94, 94}, 44, Color::white());
        }
        // The advertiser's strip along the bottom, with its own button.
        Box("InfoBar", f, {0, -h / 2 + 74}, {w, 128}, Color(0, 0, 0, 0.6f));
        Words("Advertiser", f, v.advertiser, {-w / 2 + 420, -h / 2 + 96}, {780, 56}, 44,
              Color::white(), TextAnchor::MiddleLeft)
            ->fontStyle = FontStyle::Bold;
        Words("Tagline", f, v.tagline, {-w / 2 + 420, -h / 2 + 46}, {780, 44}, 32,
              Color::Hex(0xc9d3e0), TextAnchor::MiddleLeft);
        Box("ActionBack", f, {w / 2 - 150, -h / 2 + 74}, {236, 80}, Color::Hex(0x35b84a));
        Words("Action", f, v.action, {w / 2 - 150, -h / 2 + 74}, {236, 80}, 36, Color::white());
        if (content.progressBar) {
            // The player's bar along the frame's bottom edge.
            Box("ProgressBack", f, {0, -h / 2 + 5}, {w, 10}, Color(0, 0, 0, 0.5f));
            Image* fill =
                Box("ProgressFill", f, {-w / 2, -h / 2 + 5}, {0, 10}, Color::Hex(0xffc93c));
            // The pivot on the left edge pins that side at -w / 2, so the bar grows rightward
            // only. It starts with zero width until SetProgress is called.
            RectTransform::Of(fill->gameObject()).pivot = {0, 0.5f};
            overlay.fill_ = fill;
            // SetProgress scales by these, so they have to match the bar's back.
            overlay.fillWidth_ = w;
            overlay.fillHeight_ = 10;
        }
    } else if (content.progressBar) {
        UiFactory::CreateImage("ProgressBack", t, {}, {0, y - 20}, {1000, 24},
                               Color::Hex(0x2a3550));
        // Starts at -500, the left end of the 1000-unit back, below the last text line. The stored
        // fill size is not set in this branch, so SetProgress uses the handle's initial values.
        Image* fill = UiFactory::CreateImage("ProgressFill", t, {}, {-500, y - 20}, {0, 24},
                                             Color::Hex(0xffc93c));
        RectTransform::Of(fill->gameObject()).pivot = {0, 0.5f};
        overlay.fill_ = fill;
    }
    const float width = 420, gap = 60;
    // Two buttons give 2 * 420 + 60 = 900, so their centres fall at -240 and 240.
    const float total = content.actions.size() * width + (content.actions.size() - 1.f) * gap;
    float x = -total / 2 + width / 2;
    for (const Action& a : content.actions) {
        Button* b = UiFactory::CreateButton(a.name, t, {}, a.label, {x, video ? -478.f : -380.f},
                                            {width, video ? 88.f : 120.f});
        if (auto* img = b->GetComponent<Image>()) img->color = Color::Hex(0x3d7bd9);
        if (auto* label = b->GetComponentInChildren<Text>()) label->color = Color::white();
        if (a.onClick) b->onClick.Add(&root, a.onClick);
        x += width + gap;
    }
    canvas->UpdateLayout();
    return overlay;
}

bool ServiceOverlay::IsOpen() const { return static_cast<bool>(root_); }

void ServiceOverlay::SetLine(size_t index, const std::string& text) {
    // An index past the last line is ignored.
    if (index < lines_.size() && lines_[index]) lines_[index]->SetText(text);
}

void ServiceOverlay::SetProgress(float fraction) {
    if (!fill_) return;
    // Clamped so the fill never leaves its back: 0.25 of the 1216-unit video bar is 304, and 1.5
    // is drawn as full.
    RectTransform::Of(fill_->gameObject()).sizeDelta = {fillWidth_ * std::clamp(fraction, 0.f, 1.f),
                                                        fillHeight_};
}

void ServiceOverlay::SetCountdown(double secondsLeft, float remaining) {
    // The ring follows the remaining share and the text the seconds, rounded up: 4.2 shows 5, and
    // 0 appears only when the time is up.
    if (ring_) ring_->fillAmount = std::clamp(remaining, 0.f, 1.f);
    if (ringText_)
        ringText_->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0, secondsLeft)))));
}

void ServiceOverlay::Close() {
    // Destroying the root takes the whole overlay with it. The references are dropped as well, so
    // later setter calls do nothing and a second Close finds no root.
    if (root_) Destroy(root_.get());
    root_.reset();
    lines_.clear();
    fill_.reset();
    ring_.reset();
    ringText_.reset();
}

// Null once the overlay is closed.
SceneObject* ServiceOverlay::root() const { return root_.get(); }

}  // namespace engine
