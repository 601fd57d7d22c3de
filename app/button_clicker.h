#pragma once
#include <string>

namespace app {
/// Clicks the active, interactable button whose object is named `name`, as a tap would;
/// with no such button, flips the active, interactable toggle (a switch) of that name.
/// Logs and returns false when there is neither.
bool ClickButtonNamed(const std::string& name);
}  // namespace app
