#pragma once
// One reset for all process-wide state: the world's objects, the engine modules' state
// structs and the game's statics. Each owner registers its reset beside its state, in the
// .cpp that defines it:
//
//   namespace { const engine::ResetHook kReset{"Time", [] { Time::Reset(); }}; }
//
// so a new static cannot be forgotten by a hand-kept list somewhere else. ResetAll first
// runs the hooks of a negative `order` (settling: threads still delivering callbacks), then
// destroys every object (their OnDestroyed may still read statics), then runs the others,
// lower orders first and in order of registration within one order. Configuration that a run sets
// up once (registered scenes, input actions, the physics layers) and stored data (the data folder,
// the store) are no state here: they stay.

#include <string>
#include <vector>

namespace engine {

/// Destroys every object (World::Reset), then puts every registered state back to what a
/// fresh process has. Tests call it between cases.
void ResetAll();

/// Registers `reset` for ResetAll; a namespace-scope constant beside the state it resets.
class ResetHook {
  public:
    ResetHook(const char* name, void (*reset)(), int order = 0);
};

/// The registered hooks' names, in the order ResetAll runs them.
std::vector<std::string> ResetHookNames();

}  // namespace engine
