#include "content/menu/progress_panels.h"

#include "content/menu/progress_panels_built.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"

namespace content {

namespace progress {

PanelsBuilt& Built() {
    static PanelsBuilt built;
    return built;
}

const GaragePreview& Preview() {
    PanelsBuilt& b = Built();
    if (!b.preview.root) b.preview = BuildGaragePreview();
    return b.preview;
}

std::shared_ptr<engine::Material> LockedLook() {
    static auto m = engine::Material::Create("LockedLook", engine::Color::Hex(0x262230));
    return m;
}

std::shared_ptr<engine::Material> NormalLook() {
    static auto m = engine::Material::Create("NormalLook");
    return m;
}

}  // namespace progress

void RegisterProgressPanels() {
    RegisterMenuPanel(kCarSelectPanel, BuildGaragePanel);
    RegisterMenuPanel(kCharacterSelectPanel, BuildRosterPanel);
    RegisterMenuPanel(kUpgradePanel, BuildUpgradePanel);
    RegisterMenuPanel(kThemeSelectPanel, BuildThemePanel);
    RegisterMenuPanel(kLevelSelectPanel, BuildLevelPanel);
}

}  // namespace content
