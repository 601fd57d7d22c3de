#pragma once
// A full-screen panel of a platform service over the game: an advert with its countdown,
// the store's purchase dialog, the games service's own screens. An advert shows as a
// video: a moving picture in a 16:9 frame with the "Ad" label, the advertiser's name and
// line, its own install button (which does nothing on the desktop), a countdown ring and
// the player's progress bar along the frame's bottom. It is an ordinary scene
// object kept across scene loads, on a canvas above every game canvas, so it shows in
// screenshots and catches every tap while it is up. Its buttons have fixed object names
// that an input timeline can press ({"button": "AdvertCloseButton"}).

#include <functional>
#include <optional>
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
    /// What a video advert's frame says.
    struct Video {
        std::string advertiser;          ///< "Hillvex Snow Trails"
        std::string tagline;             ///< "Race down icy hills"
        std::string action = "Install";  ///< the advert's own button
        bool countdown = true;           ///< the ring in the corner (SetCountdown)
    };
    struct Content {
        std::string title;
        std::vector<std::string> lines;  ///< body lines, top to bottom
        std::vector<Action> actions;     ///< buttons, left to right
        bool progressBar = false;
        Color background = Color::Hex(0x0b0f1a);
        /// Shown as a video advert (title above the frame, lines under it).
        std::optional<Video> video;
        /// False: a card at the right of the screen instead of a full-screen panel, beside
        /// the game's own window (the exit advert beside the exit window). It catches only
        /// the taps on itself; a tap anywhere else still reaches the game and, like the back
        /// key, calls `onDismiss`.
        bool modal = true;
        std::function<void()> onDismiss;
    };

    ServiceOverlay() = default;
    /// Puts a new overlay on screen (named `name`).
    static ServiceOverlay Open(const std::string& name, const Content& content);

    bool IsOpen() const;
    /// Replaces body line `index` (nothing when there is no such line).
    void SetLine(size_t index, const std::string& text);
    /// Fills the progress bar to `fraction` (0..1).
    void SetProgress(float fraction);
    /// The video's countdown ring: whole seconds left in its middle, the ring as full as
    /// the part of the video still to come (`remaining`, 0..1).
    void SetCountdown(double secondsLeft, float remaining);
    /// Takes the overlay off the screen (at the end of the frame).
    void Close();
    /// The overlay's root object (null once closed).
    SceneObject* root() const;

    /// Sorting order of the overlay's canvas: above every game canvas.
    static constexpr int kSortingOrder = 30000;

  private:
    static ServiceOverlay OpenCard(const std::string& name, const Content& content);

    Ref<SceneObject> root_;
    std::vector<Ref<Text>> lines_;
    Ref<Image> fill_;
    float fillWidth_ = 1000, fillHeight_ = 24;
    Ref<Image> ring_;
    Ref<Text> ringText_;
};

}  // namespace engine
