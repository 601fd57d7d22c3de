/*
 * Moves the button each frame and turns it back at borders computed once at start; a later resize
 * of the parent is not followed.
 */
#include "game/services/more_games_mover.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

using namespace engine;

void MoreGamesMover::OnStarted() {
    if (!parent) return;
    const UiRect r = parent->rect();
    // A parent from -400 to 400 gives borders at -340 and 340.
    leftBorder = r.min.x + 60;
    rightBorder = r.max.x - 60;
    topBorder = r.min.y + 60;
    bottomBorder = r.max.y - 60;
}

void MoreGamesMover::SetSpeed() {
    xSpeed = Random::Range(50.f, 100.f);
    ySpeed = Random::Range(50.f, 100.f);
}

void MoreGamesMover::OnFrame() {
    pos = transform().localPosition();
    bool bounced = true;
    // Signs are set, not flipped, so a button still outside keeps heading inwards. Only the first
    // matching edge counts, so in a corner x turns before y.
    if (pos.x <= leftBorder)
        signX = 1;
    else if (pos.x >= rightBorder)
        signX = -1;
    else if (pos.y <= topBorder)
        signY = 1;
    else if (pos.y >= bottomBorder)
        signY = -1;
    else
        bounced = false;
    if (bounced) SetSpeed();
    pos.x += Time::deltaTime * xSpeed * signX;
    pos.y += Time::deltaTime * ySpeed * signY;
    transform().SetLocalPosition(pos);
}

}  // namespace game
