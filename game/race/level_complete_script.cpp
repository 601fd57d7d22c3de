/*
 * Turns a contact with the finish trigger into a single level completion. OnTriggerEnter starts
 * FinishCrossed for each contact; that routine filters the contact, starts the matching
 * celebration and hands over to the race manager. completelevel blocks repeats until ResetFinish
 * clears it. LevelComplete moves SelectedLevel on, so the theme-end test has to come before that
 * call.
 */
#include "game/race/level_complete_script.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/progress/keys.h"
#include "game/race/game_manager.h"
#include "game/world/smooth_follow_2d.h"

namespace game {

using namespace engine;

namespace {
void Show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
void ShowEffect(const Ref<ParticleSystem>& p, bool shown) {
    if (!p) return;
    p->gameObject().SetActive(shown);
    if (shown) p->Play();
}
}  // namespace

void LevelCompleteScript::OnCreated() {
    instance = this;
    completelevel = false;
}

void LevelCompleteScript::OnDestroyed() {
    if (instance == this) instance = nullptr;
}

void LevelCompleteScript::OnStarted() {
    const bool themeEnd = IsThemeEnd(Keys::SelectedLevel.Get());
    Show(winGRP, themeEnd);
    Show(winGRPLevel, !themeEnd);
}

void LevelCompleteScript::ResetFinish() {
    // Also drops a celebration still playing and the pending freeze of the car, which would
    // otherwise strike during the retry.
    StopAllRoutines();
    completelevel = false;
    const bool themeEnd = IsThemeEnd(Keys::SelectedLevel.Get());
    Show(winGRP, themeEnd);
    Show(winGRPLevel, !themeEnd);
    Show(victoryFlag, true);
    Show(cake, true);
    ShowEffect(candleFire, true);
    for (auto* p :
         {&candleSmoke, &cakeDestroy, &confetti, &levelEndConfetti, &levelEndColorfullConfetti})
        ShowEffect(*p, false);
    if (winAnim) winAnim->SetBool("COME", false);
    Show(levelCompleteFlag, true);
}

void LevelCompleteScript::OnTriggerEnter(Collider& other) {
    StartRoutine(FinishCrossed(Ref<SceneObject>(&other.gameObject())));
}

Routine LevelCompleteScript::FinishCrossed(Ref<SceneObject> other) {
    co_await WaitEndOfFrame();
    GameManager* gm = GameManager::instance;
    // Checked at the end of the frame, so a death in the same frame as the crossing wins over the
    // finish.
    if (!other || !other->CompareTag("CoinTrigger") || !gm || gm->isDead || completelevel)
        co_return;
    if (auto* cam = SceneObject::FindObjectOfType<SmoothFollow2D>()) cam->ReleaseCam();
    if (IsThemeEnd(Keys::SelectedLevel.Get()))
        StartRoutine(ThemeEnd());
    else
        StartRoutine(LevelEnd());
    // Set with no wait since the check above, so a second collider's contact finds it true and
    // leaves.
    completelevel = true;
    gm->LevelCompleteScore(currentLevelID);
    ++gm->nextLevelNum;
    gm->LevelComplete();

    // The car's root is the grandparent of its pickup collider.
    std::vector<Ref<RigidBody>> bodies;
    Transform* root = other->transform().parent();
    // With only one level of parents, that parent is used instead.
    if (root && root->parent()) root = root->parent();
    if (root)
        for (RigidBody* rb : root->gameObject().GetComponentsInChildren<RigidBody>(true))
            bodies.emplace_back(rb);
    gm->UA_LevelEnd();
    co_await WaitSeconds(2.f);
    // The references are tested again because bodies may have been destroyed during the two
    // seconds.
    for (auto& rb : bodies)
        if (rb) rb->SetBodyType(BodyType::Static);  // the car stands still
}

// The cake bursts 1.5 s after the start and the confetti follows at 1.75 s, before the win panel
// that LevelComplete schedules at 3 s.
Routine LevelCompleteScript::ThemeEnd() {
    Show(victoryFlag, false);
    ShowEffect(candleFire, false);
    ShowEffect(candleSmoke, true);
    co_await WaitSeconds(1.f);
    if (winAnim) winAnim->SetBool("COME", true);
    co_await WaitSeconds(0.5f);
    ShowEffect(candleSmoke, false);
    ShowEffect(cakeDestroy, true);
    Show(cake, false);
    co_await WaitSeconds(0.25f);
    ShowEffect(confetti, true);
}

Routine LevelCompleteScript::LevelEnd() {
    Show(levelCompleteFlag, false);
    ShowEffect(levelEndConfetti, true);
    co_await WaitSeconds(1.f);
    ShowEffect(levelEndColorfullConfetti, true);
}

}  // namespace game
