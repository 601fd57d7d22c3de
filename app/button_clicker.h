#pragma once
#include <string>

namespace app {
/// Clicks the active, interactable button whose object is named `name`, as a tap would.
/// Logs and returns false when there is none.
bool ClickButtonNamed(const std::string& name);
}  // namespace app
