#include "content/menu/menu_panels.h"

#include <algorithm>

#include "engine/core/log.h"

namespace content {

// Each panel provider declares its registration function here and calls it below.
void RegisterShellPanels();     // content/menu/shell_panels.cpp: daily bonus, settings
void RegisterProgressPanels();  // content/menu/progress_panels.cpp: garage, roster, shops
void RegisterStorePanels();     // content/menu/store_panel.cpp: the coin store

namespace {

std::vector<MenuPanel>& Registry() {
    static std::vector<MenuPanel> panels;
    return panels;
}

auto FindPanel(const std::string& name) {
    auto& panels = Registry();
    return std::find_if(panels.begin(), panels.end(),
                        [&](const MenuPanel& p) { return p.name == name; });
}

}  // namespace

void RegisterMenuPanel(const std::string& name, MenuPanelBuilder builder) {
    if (!builder) {
        engine::Log::Debug("Menu panel \"" + name + "\" registered without a builder; skipped");
        return;
    }
    auto it = FindPanel(name);
    if (it != Registry().end()) {
        it->build = std::move(builder);
        return;
    }
    Registry().push_back({name, std::move(builder)});
}

void RegisterAllMenuPanels() {
    static bool done = false;
    if (done) return;
    done = true;
    // One line per panel provider.
    RegisterShellPanels();
    RegisterProgressPanels();
    RegisterStorePanels();
}

bool IsMenuPanelRegistered(const std::string& name) { return FindPanel(name) != Registry().end(); }

const std::vector<MenuPanel>& MenuPanels() { return Registry(); }

void UnregisterMenuPanel(const std::string& name) {
    auto it = FindPanel(name);
    if (it != Registry().end()) Registry().erase(it);
}

}  // namespace content
