#pragma once
// The name tag above a car: a text and an optional picture.

#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class SetPlayersName : public engine::Component {
  public:
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Image> playerImage;

    /// The tag's text, formatted "{0}" (a driver's name in the player's language).
    void PlayerNameSet(const std::string& name);
    /// The tag's picture by sprite name.
    void PlayerImageSet(const std::string& sprite);
    /// Shows or hides the tag (its canvas).
    void SetShown(bool shown);
};

}  // namespace game
