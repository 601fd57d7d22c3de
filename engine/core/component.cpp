/*
 * Connects a component to its owner, the World and the routine scheduler. Names, tags and the
 * transform come from the owning object, while routines and delayed calls are registered under
 * this component's id, so they can be stopped or cancelled by owner.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

// Running the base version is what marks the callback as not overridden, so an override must not
// call it: the bit would be set for that component too.
void Component::OnFrame() { notOverridden_ |= kNoFrame; }
void Component::OnAfterFrame() { notOverridden_ |= kNoAfterFrame; }
void Component::OnPhysicsStep() { notOverridden_ |= kNoPhysicsStep; }

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the World a second time.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::Get().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy() && !life_.destroyed;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_->activeInHierarchy()) {
        Log::Warning(
            Str("Routine couldn't be started because the object '", owner_->name, "' is inactive"));
        // The caller gets a default handle and the routine is dropped without running.
        return {};
    }
    return RoutineHandle{RoutineScheduler::Start(id(), std::move(routine))};
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle.id); }

void Component::StopAllRoutines() { RoutineScheduler::StopOwnedBy(id()); }

void Component::Invoke(const std::string& method, float delay, std::function<void()> call) {
    // The -1 stands where InvokeRepeating passes its interval: this call does not repeat.
    World::Get().DelayedCall(id(), method, delay, -1.f, std::move(call));
}

void Component::InvokeRepeating(const std::string& method, float delay, float interval,
                                std::function<void()> call) {
    World::Get().DelayedCall(id(), method, delay, interval, std::move(call));
}

void Component::CancelInvoke(const std::string& method) {
    World::Get().CancelDelayed(id(), &method);
}

// Null in place of a method name: the cancel is not limited to one method.
void Component::CancelInvoke() { World::Get().CancelDelayed(id(), nullptr); }

bool Component::IsInvoking(const std::string& method) const {
    return World::Get().IsDelayed(id(), method);
}

}  // namespace engine
