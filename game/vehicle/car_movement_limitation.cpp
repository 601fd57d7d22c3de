/*
 * Pulls a blocking volume along behind its object through a check that repeats until the volume is
 * gone.
 */
#include "game/vehicle/car_movement_limitation.h"

#include "engine/core/transform.h"

namespace game {

void CarMovementLimitation::OnStarted() {
    if (!BlockVolume) return;
    offset = transform().position() - BlockVolume->transform().position();
    BlockVolume->transform().SetPosition(transform().position() - offset);
    StartRoutine(Follow());
}

engine::Routine CarMovementLimitation::Follow() {
    co_await engine::WaitEndOfFrame();
    while (BlockVolume) {
        const engine::Vec3 own = transform().position();
        offset = own - BlockVolume->transform().position();
        // Only x is followed, and y and z become 0: with the object at x 130 and the volume at 70,
        // the lag of 60 moves the volume to 80. Driving back never moves it.
        if (offset.x >= kMaxLag)
            BlockVolume->transform().SetPosition(own - engine::Vec3{kMaxLag, own.y, own.z});
        co_await engine::WaitSeconds(kInterval);
    }
}

}  // namespace game
