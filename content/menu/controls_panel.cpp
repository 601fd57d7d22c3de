/*
 * Builds the key and gamepad binding panel inside the settings screen, along with the button that
 * opens it. For every control action it lays out a name and a set of slot buttons, then hands the
 * slots' text labels to the ControlsMenu component as one row. A click on a slot goes back to that
 * component as action, slot index and device kind. The panel is left inactive until its opening
 * button is pressed.
 */
#include "content/menu/controls_panel.h"

#include "content/race/ui_kit.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "game/shell/controls_menu.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;

void BuildControlsPanel(Transform* settings) {
    SceneObject* panel = Group("ControlsGRP", settings, kCenter, {0, 0}, {1560, 860});
    Transform* p = &panel->transform();
    // Covers the settings under it and takes their taps.
    Picture("Back", p, "", {0, 0}, {1560, 860}, Color::Hex(0xfff3d6));
    auto* menu = panel->AddComponent<ControlsMenu>();
    // The click handlers outlive this function, so they hold a Ref and test it before use.
    Ref<ControlsMenu> m = menu;

    Phrase("Title", p, "ControlsTitle", {0, 375}, {1200, 80}, 52);
    Phrase("KeyboardColumn", p, "KeyboardColumn", {-60, 300}, {560, 60}, 38, {},
           Color::Hex(0xffe14f));
    Phrase("ControllerColumn", p, "ControllerColumn", {475, 300}, {380, 60}, 38, {},
           Color::Hex(0xffe14f));
    // Slot centres average to the column headings' x: -60 for keys, 475 for pads.
    const float keyX[] = {-250, -60, 130}, padX[] = {380, 570};
    for (int i = 0; i < ControlBindings::kCount; ++i) {
        const auto action = static_cast<ControlAction>(i);
        // Rows step down by 70 from 220, so the fourth sits at 10; 62-high buttons leave a gap of
        // 8.
        const float y = 220 - 70.f * i;
        const std::string name = std::string("Bind") + ControlBindings::Name(action);
        Text* label =
            Phrase(name + "Label", p, ControlBindings::Phrase(action), {-560, y}, {360, 64}, 34)
                ->GetComponent<Text>();
        label->alignment = TextAnchor::MiddleLeft;
        ControlsMenu::Row row;
        row.action = action;
        // Returns the button's empty text label for the row; the click handler copies its values
        // because the loop variables are gone by then.
        auto slot = [&](const std::string& slotName, float x, int index, bool pad) {
            Button* b = ActionButton(slotName, p, "ui_btn_blue", "", {x, y}, {180, 62},
                                     [m, action, index, pad] {
                                         if (m) m->Listen(action, index, pad);
                                     });
            return Label("Text", &b->transform(), "", {0, 0}, {170, 56}, 28);
        };
        for (int s = 0; s < ControlBindings::kKeySlots; ++s)
            row.keys[s] = slot(name + "Key" + std::to_string(s), keyX[s], s, false);
        for (int s = 0; s < ControlBindings::kPadSlots; ++s)
            row.pads[s] = slot(name + "Pad" + std::to_string(s), padX[s], s, true);
        // Added last, once all slot labels are filled in.
        menu->rows.push_back(row);
    }
    menu->message = Phrase("Message", p, "", {0, -330}, {1400, 60}, 34, {}, Color::Hex(0xffe14f));
    ActionButton("ControlsDefaults", p, "ui_btn_yellow", "Defaults", {-560, -400}, {280, 80}, [m] {
        if (m) m->ResetDefaults();
    });
    ActionButton("ControlsClose", p, "ui_btn_green", "Ok", {560, -400}, {280, 80},
                 [panel = Ref<SceneObject>(panel)] {
                     if (panel) panel->SetActive(false);
                 });
    panel->SetActive(false);

    // Parented to the settings, not the panel, so it stays reachable while the panel is inactive.
    ActionButton("KeysButton", settings, "ui_btn_blue", "KeysButton", {-600, -215}, {220, 90},
                 [panel = Ref<SceneObject>(panel)] {
                     if (panel) panel->SetActive(true);
                 });
    panel->transform().SetAsLastSibling();  // over the button too
}

}  // namespace content
