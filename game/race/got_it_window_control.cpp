#include "game/race/got_it_window_control.h"

#include "engine/render/animator.h"
#include "engine/render/sprites.h"
#include "engine/ui/image.h"

namespace game {

using namespace engine;

void GotItWindowControl::WindowCome(int i) {
    // Called back within the 5 s after WindowGo: it stays (the pending switch-off is dropped).
    StopAllRoutines();
    gameObject().SetActive(true);
    if (socCarImage && i >= 0 && i < static_cast<int>(carImages.size()))
        socCarImage->SetSprite(Sprites::Get(carImages[static_cast<size_t>(i)]));
    index = i + 6;
    if (anim) anim->SetBool("COME", true);
}

void GotItWindowControl::WindowGo() {
    if (anim) anim->SetBool("COME", false);
    StartRoutine(GoLater());
}

Routine GotItWindowControl::GoLater() {
    co_await WaitSeconds(5.f);
    gameObject().SetActive(false);
}

}  // namespace game
