#pragma once
// One reminder text: its two lines.

#include <string>

namespace game {

struct NotificationMessage {
    std::string firstLine;
    std::string secondLine;
};

}  // namespace game
