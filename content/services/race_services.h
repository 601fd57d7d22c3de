#pragma once
// What the services add to a race scene, after its panels: the start-up service objects
// when the race runs without the boot scene, the revive events on the revive offer, the
// in-race upgrade offer, and screenshot sharing from the win panel.

namespace content {

struct RaceParts;

void BuildRaceServices(RaceParts& parts);

}  // namespace content
