#pragma once
// A full-screen panel of a platform service over the game: an advert with its countdown,
// the store's purchase dialog, the games service's own screens. It is an ordinary scene
// object kept across scene loads, on a canvas above every game canvas, so it shows in
// screenshots and catches every tap while it is up. Its buttons have fixed object names
// that an input timeline can press ({"button": "AdvertCloseButton"}).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Image;
class SceneObject;
class Text;

class ServiceOverlay {
  public:
    struct Action {
        std::string name;   ///< the button object's name
        std::string label;  ///< its caption
        std::function<void()> onClick;
    };
    struct Content {
        std::string title;
        std::vector<std::string> lines;  ///< body lines, top to bottom
        std::vector<Action> actions;     ///< buttons, left to right
        bool progressBar = false;
        Color background = Color::Hex(0x0b0f1a);
    };

    ServiceOverlay() = default;
    /// Puts a new overlay on screen (named `name`).
    static ServiceOverlay Open(const std::string& name, const Content& content);

    bool IsOpen() const;
    /// Replaces body line `index` (nothing when there is no such line).
    void SetLine(size_t index, const std::string& text);
    /// Fills the progress bar to `fraction` (0..1).
    void SetProgress(float fraction);
    /// Takes the overlay off the screen (at the end of the frame).
    void Close();
    /// The overlay's root object (null once closed).
    SceneObject* root() const;

    /// Sorting order of the overlay's canvas: above every game canvas.
    static constexpr int kSortingOrder = 30000;

  private:
    Ref<SceneObject> root_;
    std::vector<Ref<Text>> lines_;
    Ref<Image> fill_;
};

}  // namespace engine
