/*
 * Builds the window object only when none exists: a guard at the top returns early if a
 * DisplaySettings is found, so more than one scene can ask for it. Both components sit on the
 * canvas root, and FPS is handed the hidden corner panel and its label once they are built.
 */
#include "content/boot/desktop_objects.h"

#include "content/race/ui_kit.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/shell/display_settings.h"
#include "game/shell/fps.h"

namespace content {

using namespace engine;
using namespace game;
using namespace content::ui;

void EnsureDesktopObjects() {
    if (DisplaySettings::instance || SceneObject::FindObjectOfType<DisplaySettings>(true)) return;
    World::ConstructionScope scope;
    Canvas* canvas = UiFactory::CreateCanvas("DesktopWindow", 1000);
    canvas->scaleMode = CanvasScaleMode::Expand;  // fits any window
    SceneObject& root = canvas->gameObject();
    DontDestroyOnLoad(&root);
    root.AddComponent<DisplaySettings>();
    auto* fps = root.AddComponent<FPS>();

    SceneObject* corner = Group("FpsCorner", &root.transform(), kTopLeft, {4, -4}, {400, 40});
    Image* back = Picture("Back", &corner->transform(), "", {0, 0}, {400, 40},
                          Color(0, 0, 0, 0.55f), {0.5f, 0.5f});
    // The backing must not take pointer hits from controls that lie under this corner.
    back->raycastTarget = false;
    Text* text =
        Label("Text", &corner->transform(), "", {0, 0}, {388, 36}, 26, Color::Hex(0xb8ff7a));
    text->alignment = TextAnchor::MiddleLeft;
    text->wrap = false;
    // The reading changes because frames are drawn: it must not keep a still screen awake.
    text->countsAsChange = false;
    // Built hidden; FPS gets the panel as well as the text.
    corner->SetActive(false);
    fps->corner = corner;
    fps->text = text;
}

}  // namespace content
