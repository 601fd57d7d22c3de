/*
 * Polls video availability once a frame and restyles the button only when the answer changes.
 */
#include "game/services/ad_button_visibility.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "game/services/kad.h"

namespace game {

using namespace engine;

void AdButtonVisibility::OnCreated() {
    if (backgroundImage) backgroundImageColorActive = backgroundImage->color;
    if (imageAd) imageAdColorActive = imageAd->color;
}

// Applied without comparing, since shownAvailable_ starts false and OnFrame would leave a button
// with no video undimmed.
void AdButtonVisibility::OnEnabled() { Apply(KAD::VideoAvailable()); }

void AdButtonVisibility::OnFrame() {
    const bool available = KAD::VideoAvailable();
    if (available != shownAvailable_) Apply(available);
}

void AdButtonVisibility::Apply(bool available) {
    shownAvailable_ = available;
    const float k = available ? 1.f : 0.8f;
    // Alpha dims too. Multiplying the stored colours keeps repeated calls from compounding: 0.8
    // stays 0.8, not 0.64.
    const Color dim{k, k, k, k};
    if (thisButton) thisButton->interactable = available;
    if (backgroundImage) backgroundImage->color = backgroundImageColorActive * dim;
    if (imageAd) imageAd->color = imageAdColorActive * dim;
    if (textPrice) textPrice->SetPhrase(available ? "Rent" : "NoAds");
}

}  // namespace game
