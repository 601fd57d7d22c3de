/*
 * Turns the stored wheel and paint numbers into the sprite and material shown on a preview car.
 * Being enabled runs the same repaint that a screen can request. The selected driver decides which
 * family of stored keys and which pair of tables are read, and the result goes to the customizer.
 */
#include "game/vehicle/upgrade_loader_ui.h"

#include <string>

#include "engine/render/sprites.h"
#include "game/progress/keys.h"
#include "game/vehicle/car_customization_loader.h"
#include "game/vehicle/upgrade_loader.h"

namespace game {

void UpgradeLoaderUI::OnEnabled() { LoadCarColorSettings(); }

void UpgradeLoaderUI::LoadCarColorSettings() {
    // The stored keys number cars from 1 while carID starts at 0, so the preview with carID 0
    // reads the keys numbered 1.
    if (Keys::CharacterID.Get() <= 2)
        PreviewLooks(carID + 1, false);
    else if (carID == 7)
        PreviewLooks(1, true);
}

void UpgradeLoaderUI::PreviewLooks(int n, bool rivalGroup) {
    if (!carCustomizer) return;
    const auto& wheels = rivalGroup ? mogwitsWheelUpgrade : wheelUpgrade;
    const auto& paints = rivalGroup ? mogwitsBodyUpgrade : bodyUpgrade;
    const int storedWheel = rivalGroup ? Keys::MgwWheelID(n).Get() : Keys::WheelID(n).Get();
    const int storedPaint = rivalGroup ? Keys::MgwCarColorID(n).Get() : Keys::CarColorID(n).Get();
    const std::string what = "of preview car " + std::to_string(carID);
    const int w = UpgradeLoader::SafeIndex(storedWheel, wheels.size(), "Wheel " + what, false);
    const int c = UpgradeLoader::SafeIndex(storedPaint, paints.size(), "Paint " + what, false);
    // SafeIndex returns -1 only for an empty table, in which case that part of the looks stays as
    // it was.
    if (w >= 0) carCustomizer->ShowWheel(engine::Sprites::Get(wheels[static_cast<size_t>(w)]));
    if (c >= 0) carCustomizer->PaintBody(paints[static_cast<size_t>(c)]);
}

}  // namespace game
