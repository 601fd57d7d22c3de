#pragma once
// UI pieces shared by the boot scenes and the main menu's own screens: pop-up panels, the
// language picker, the loading progress bar and the splash.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Image;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {
class LanguageDefaultToggle;
}

namespace content::shell {

/// A centred pop-up panel over a dimmed screen, with a header caption.
engine::SceneObject* PopupPanel(const std::string& name, engine::Transform* parent,
                                engine::Vec2 size, const std::string& titlePhrase);
/// The two language toggles "English" and "Hindi" (flags with a frame when chosen); a
/// toggle switched on applies its language.
game::LanguageDefaultToggle* LanguagePicker(engine::Transform* parent, engine::Vec2 pos);
/// A progress bar (track and a horizontally filled bar); returns the fill.
engine::Image* ProgressBar(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                           engine::Vec2 size);
/// The splash: the studio badge and the logo, under a child named "splash" (off).
engine::SceneObject* SplashCanvas(const std::string& name);
/// The sprites the splash canvas and its progress bar show.
const std::vector<std::string>& SplashSprites();
/// A screen-filling backdrop picture.
engine::Image* Backdrop(const std::string& name, engine::Transform* parent,
                        const std::string& sprite, engine::Color color);

}  // namespace content::shell
