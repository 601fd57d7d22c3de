/*
 * Reports what the main menu shows as a "menu" object in the run report. Registering only stores a
 * callback; the scene is read later, each time a report is built, starting from the hub instance.
 * Visibility means active in the hierarchy, so an object under a hidden parent counts as hidden.
 */
#include "app/menu_report.h"

#include "app/run_report.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/progress/level_list.h"
#include "game/progress/level_lock_data.h"
#include "game/shell/character_selection.h"
#include "game/shell/main_menu_canvas_control.h"
#include "game/shell/screen_item.h"

namespace app {

using namespace engine;
using game::CharacterSelection;

namespace {

bool Shown(const SceneObject* o) { return o && o->activeInHierarchy(); }

nlohmann::ordered_json LevelButtons(const game::LevelList& list) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& button : list.totalLevelList) {
        // A null entry leaves no placeholder, so a row's position can differ from the button's
        // index in totalLevelList.
        if (!button) continue;
        int stars = 0;
        if (Shown(button->bestScoreObject.get()))
            for (const char* n : {"1", "2", "3"})
                if (Transform* star = button->bestScoreObject->transform().Find(
                        std::string("VerticalLayoutGRPLevel/LevelStarFillGRP/") + n))
                    stars += Shown(&star->gameObject()) ? 1 : 0;
        // A button without a lock object counts as open, because Shown(nullptr) is false.
        out.push_back({{"open", !Shown(button->lockObject.get())}, {"stars", stars}});
    }
    return out;
}

}  // namespace

void RegisterMenuReport() {
    // Guards against a second section, which would redo the same work on every build.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RunReport::AddSection([](nlohmann::ordered_json& r) {
        CharacterSelection* hub = CharacterSelection::instance;
        // Without a hub the report gets no "menu" key at all, rather than an empty object.
        if (!hub) return;
        nlohmann::ordered_json menu;
        nlohmann::ordered_json screens = nlohmann::ordered_json::array();
        if (auto* switcher = hub->canvasControl())
            for (const auto& s : switcher->allScreens)
                if (s && Shown(&s->gameObject())) screens.push_back(s->gameObject().name);
        menu["screens"] = screens;
        menu["exitWindow"] = Shown(hub->ExitWin.get());
        menu["coins"] = hub->coins ? hub->coins->text() : "";
        if (auto* list = SceneObject::FindObjectOfType<game::LevelList>();
            list && Shown(&list->gameObject()))
            menu["levels"] = LevelButtons(*list);
        r["menu"] = menu;
    });
}

}  // namespace app
