/*
 * Copies one availability answer from the ad facade to both the button and its picture, so the two
 * agree after each refresh.
 */
#include "game/progress/video_offer_button.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/services/kad.h"

namespace game {

void VideoOfferButton::Refresh() {
    available_ = KAD::VideoAvailable();
    if (button) button->interactable = available_;
    if (image) {
        const engine::Sprite& look = available_ ? availableSprite : unavailableSprite;
        if (look) image->sprite = look;
    }
}

}  // namespace game
