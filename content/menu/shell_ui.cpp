/*
 * Assembles ready-made screen pieces from the UI kit's pictures, groups and phrases. A builder
 * creates its objects once and hands back the one part the caller goes on to use: a panel to fill,
 * a picker, a bar's fill, a canvas. Nothing is kept here between calls except the list of splash
 * sprite names, which the splash and the progress bar draw from as well, so the list and the
 * pictures stay in step.
 */
#include "content/menu/shell_ui.h"

#include "content/race/ui_kit.h"
#include "engine/render/sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_factory.h"
#include "game/shell/language_default_toggle.h"

namespace content::shell {

using namespace engine;
using namespace content::ui;

Image* Backdrop(const std::string& name, Transform* parent, const std::string& sprite,
                Color color) {
    Image* img = Picture(name, parent, sprite, {0, 0}, {1920, 1080}, color);
    RectTransform& r = RectTransform::Of(img->gameObject());
    r.SetAnchors({0, 0}, {1, 1});
    // The picture was made 1920x1080; with the anchors now at the parent's corners, sizeDelta
    // counts as extra on top of the parent's size, so it has to be zero for an exact fit.
    r.sizeDelta = {0, 0};
    return img;
}

SceneObject* PopupPanel(const std::string& name, Transform* parent, Vec2 size,
                        const std::string& titlePhrase) {
    SceneObject* p = Group(name, parent, kCenter, {0, 0}, size);
    // Far larger than the panel, so the dimming reaches past its edges over the rest of the
    // screen; made before the back and header so that it lies behind them.
    Picture("Dim", &p->transform(), "ui_dim", {0, 0}, {4000, 3000}, Color(0, 0, 0, 0.55f));
    Picture("Back", &p->transform(), "ui_panel", {0, 0}, size)->type = ImageType::Sliced;
    // Centred on the panel's top edge: for a panel 800 high it sits at y = 400, with 65 of its 130
    // units standing above the edge.
    Image* header = Picture("Header", &p->transform(), "ui_panel_header", {0, size.y / 2},
                            {size.x * 0.78f, 130});
    header->type = ImageType::Sliced;
    header->raycastTarget = false;
    Phrase("Title", &header->transform(), titlePhrase, {0, 4}, {size.x * 0.72f, 100}, 52);
    ClearOfTopBar(*p, size);
    return p;
}

game::LanguageDefaultToggle* LanguagePicker(Transform* parent, Vec2 pos) {
    SceneObject* row = Group("Languages", parent, kCenter, pos, {560, 200});
    auto* group = row->AddComponent<ToggleGroup>();
    auto* picker = row->AddComponent<game::LanguageDefaultToggle>();
    const struct {
        const char* language;
        const char* sprite;
        const char* phrase;
        float x;
    } flags[] = {{"English", "ui_flag_english", "LanguageEnglish", -150},
                 {"Hindi", "ui_flag_hindi", "LanguageHindi", 150}};
    for (const auto& f : flags) {
        RectTransform* r =
            UiFactory::CreateRect(f.language, &row->transform(), {f.x, 20}, {200, 140});
        auto* toggle = r->gameObject().AddComponent<Toggle>();
        Image* flag = Picture("Flag", &r->transform(), f.sprite, {0, 0}, {180, 120});
        Image* frame = Picture("Frame", &r->transform(), "ui_toggle_frame", {0, 0}, {200, 140});
        frame->raycastTarget = false;
        Phrase("Name", &r->transform(), f.phrase, {0, -100}, {260, 60}, 40);
        toggle->targetGraphic = flag;
        toggle->graphic = frame;
        toggle->group = group;
        // Neither language is marked as chosen here; the toggles only start in a known state.
        toggle->SetIsOnWithoutNotify(false);
        // The listener outlives the loop and the table, so it keeps its own copy of the name.
        const std::string language = f.language;
        // Going from one language to the other also reports the old toggle going off, which is
        // ignored. Switching on the toggle of the language already in use sets nothing again.
        toggle->onValueChanged.Add(toggle, [language](bool on) {
            if (on && Localization::CurrentLanguage() != language)
                Localization::SetLanguage(language);
        });
        picker->toggles.push_back(toggle);
    }
    return picker;
}

namespace {
const char* const kProgressBack = "ui_progress_back";
const char* const kProgressFill = "ui_progress_fill";
const char* const kSplashPattern = "ui_pattern";
const char* const kSplashBadge = "ui_splash_badge";
const char* const kSplashLogo = "ui_logo";
}  // namespace

// Built on the first call and kept, so the reference stays good. A new picture on the splash has
// to be named here too.
const std::vector<std::string>& SplashSprites() {
    static const std::vector<std::string> names{kSplashPattern, kSplashBadge, kSplashLogo,
                                                kProgressBack, kProgressFill};
    return names;
}

Image* ProgressBar(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    SceneObject* bar = Group(name, parent, kCenter, pos, size);
    Picture("Track", &bar->transform(), kProgressBack, {0, 0}, size)->type = ImageType::Sliced;
    Image* fill = Picture("Fill", &bar->transform(), kProgressFill, {0, 0}, size);
    // fillAmount only cuts the picture in the Filled type. At 0.25 a bar 600 wide shows 150 units
    // of fill.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    return fill;
}

SceneObject* SplashCanvas(const std::string& name) {
    Canvas* canvas = UiFactory::CreateCanvas(name, 10);
    canvas->scaleMode = CanvasScaleMode::Expand;  // fits any window
    Transform* root = &canvas->transform();
    Backdrop("Back", root, kSplashPattern, Color::Hex(0x2b3a67));
    // The backdrop hangs on the root and not in this group, so it shows while the group is still
    // off; the caller switches "splash" on to reveal the badge and logo.
    SceneObject* splash = Stretch("splash", root, false);
    Picture("Badge", &splash->transform(), kSplashBadge, {0, 200}, {320, 320})->preserveAspect =
        true;
    Picture("Logo", &splash->transform(), kSplashLogo, {0, -60}, {760, 274})->preserveAspect = true;
    return &canvas->gameObject();
}

}  // namespace content::shell
