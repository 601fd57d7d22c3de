#pragma once
// The main menu's panel registry.
//
// The hub ("MainMenu" scene, content/menu/main_menu_scene.cpp) owns the menu canvas, the
// screen switcher (`MainMenuCanvasControl`), the panel flow (`CharacterSelection`), the menu
// tools and the loading overlay. The panels it hosts (theme shop and level list, garage,
// character roster, upgrade shop, coin store, daily bonus, settings) are built by their own
// builders, registered here by name, so each panel lives in its own file.
//
// Adding a panel:
//   1. In your own file (for example content/menu/garage_panel.cpp) write a builder
//          game::ScreenItem* BuildGaragePanel(content::MenuParts& parts);
//      that creates the panel under `parts.canvas`, wires what it needs from `parts` and
//      returns the panel's ScreenItem (null for a panel without a screen of its own).
//   2. Give the file a registration function
//          void RegisterGaragePanels() { RegisterMenuPanel(kCarSelectPanel, BuildGaragePanel); }
//      declare it in menu_panels.cpp and add one line calling it in RegisterAllMenuPanels().
//
// Talking to the hub from a panel: call the flow on `parts.hub` from your buttons
// (`LevelSelected()`, `CarSelected()`, `CharacterOn()`, `TDinfo()`, `StartRace()` ...), and
// fill in the hub's call table for your panel so the flow can drive it:
// `parts.hub->carSelection` (garage), `parts.hub->characterSelec` (roster),
// `parts.hub->levelList` (level list), `parts.screens->showShopPrice` (coin store). Hold
// hub components through Ref<> in your lambdas.
//
// What the hub does with them:
//   - It builds every registered panel, in registration order, while the menu scene is
//     being built (inside its construction scope: fields set by a builder are in place
//     before the components' OnCreated). The hub's own objects exist by then; nothing has
//     started yet.
//   - A screen returned under one of the names below becomes the switcher's field of that
//     name (and the panel object of `CharacterSelection`) and joins `allScreens`; any other
//     returned screen only joins `allScreens`. Every screen is hidden when the menu starts.
//   - A hub button that opens a panel (the coin store's, the settings') is shown only when
//     its panel is registered (`IsMenuPanelRegistered`).
//   - A builder that returns null or leaves a name unregistered never breaks the menu: the
//     hub skips the missing screen, and the flow steps over it.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {
class CharacterSelection;
class MainMenuCanvasControl;
class MenuTools;
class Persistent;
class ScreenItem;
}  // namespace game

namespace content {

/// Panel names the hub knows (the switcher's field names).
inline constexpr const char* kThemeSelectPanel = "themeSelect";
inline constexpr const char* kLevelSelectPanel = "levelSelect";
inline constexpr const char* kCarSelectPanel = "carSelect";
inline constexpr const char* kCharacterSelectPanel = "characterSelect";
inline constexpr const char* kUpgradePanel = "upgrade";
inline constexpr const char* kShopPanel = "shopGRP";
inline constexpr const char* kLanguagePanel = "languageGRP";
inline constexpr const char* kDailyBonusPanel = "dailyBonus";
inline constexpr const char* kSettingsPanel = "settingsGRP";

/// What a panel builder gets from the hub. Every pointer is set when a builder runs.
struct MenuParts {
    /// The menu's screen layer (fills the canvas "UIcanvas", 1920×1080 reference, under
    /// the top bar with the coins): parent your panel here.
    engine::Transform* canvas = nullptr;
    /// The pop-up layer over the top bar (messages, the daily bonus, the settings).
    engine::Transform* popups = nullptr;
    /// The menu object; it holds the hub components below.
    engine::SceneObject* menu = nullptr;
    /// Panel flow and back key (theme → level → car ↔ character → upgrade → start).
    game::CharacterSelection* hub = nullptr;
    /// The screen switcher: `ShowThemeSelection()`, `ShowNoSamosa()`, `HideAllScreenInstant()` ...
    game::MainMenuCanvasControl* screens = nullptr;
    /// Menu tools (coin text, the menu music).
    game::MenuTools* tools = nullptr;
    /// The app's loading overlay (tag "LoadingCanvas"): `ShowLoading()`, `Load()`.
    game::Persistent* loading = nullptr;
};

/// Builds one panel; returns its screen or null.
using MenuPanelBuilder = std::function<game::ScreenItem*(MenuParts&)>;

struct MenuPanel {
    std::string name;
    MenuPanelBuilder build;
};

/// Registers a panel builder under `name`; registering a name again replaces its builder.
void RegisterMenuPanel(const std::string& name, MenuPanelBuilder builder);
/// Calls every panel provider's registration function (idempotent).
void RegisterAllMenuPanels();
/// True when a panel is registered under `name`.
bool IsMenuPanelRegistered(const std::string& name);
/// The registered panels in registration order.
const std::vector<MenuPanel>& MenuPanels();
/// Removes a registration (tests that build a menu without some panel).
void UnregisterMenuPanel(const std::string& name);

}  // namespace content
