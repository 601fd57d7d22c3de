/*
 * Shows and hides a screen through its object's active state, with an animator bool driving the
 * slide. Showing sets the bool once the animator runs; the timed hide clears it and keeps its
 * routine's handle, so a later show or timed hide can stop it before it deactivates the object.
 */
#include "game/shell/screen_item.h"

#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/ui/selectable.h"

namespace game {

using namespace engine;

void ScreenItem::TakeOwnAnimator() {
    if (!anim) anim = GetComponent<Animator>();
}

void ScreenItem::OnCreated() { TakeOwnAnimator(); }

void ScreenItem::OnEnabled() {
    if (firstSelectedButton) StartRoutine(FirstSelectedButton());
}

bool ScreenItem::shown() const { return gameObject().activeSelf(); }

void ScreenItem::Show() {
    TakeOwnAnimator();
    if (animateOut_) StopRoutine(animateOut_);
    animateOut_ = {};
    // Under an inactive parent the screen would stay inactive in the hierarchy, and the slide-in
    // routine would not be started.
    if (Transform* parent = transform().parent()) parent->gameObject().SetActive(true);
    gameObject().SetActive(true);
    if (!anim) return;
    if (gameObject().activeInHierarchy())
        StartRoutine(AnimateIn());
    else
        anim->SetBool("COME", true);  // kept until the animator runs again
}

void ScreenItem::Hide() { gameObject().SetActive(false); }

void ScreenItem::Hide(float after, bool instantHide) {
    if (instantHide) {
        Hide();
        return;
    }
    if (!gameObject().activeInHierarchy()) return;
    TakeOwnAnimator();
    if (animateOut_) StopRoutine(animateOut_);
    animateOut_ = StartRoutine(AnimateOut(after));
}

Routine ScreenItem::AnimateIn() {
    while (anim && !anim->isActiveAndEnabled()) co_await NextFrame();
    if (anim) anim->SetBool("COME", true);
}

Routine ScreenItem::AnimateOut(float after) {
    if (anim) anim->SetBool("COME", false);
    co_await WaitRealSeconds(after);
    // The handle is dropped before the object goes inactive, so a later call does not try to stop
    // a finished routine.
    animateOut_ = {};
    gameObject().SetActive(false);
}

Routine ScreenItem::FirstSelectedButton() {
    co_await WaitRealSeconds(0.5f);
    co_await WaitEndOfFrame();
    // The button may have been disabled or removed during the wait, so it is checked again.
    if (firstSelectedButton && firstSelectedButton->isActiveAndEnabled())
        firstSelectedButton->Select();
}

}  // namespace game
