#pragma once
// Loads the configuration asset when the boot scene starts and notes whether the device
// had a network.

#include <memory>

#include "engine/core/component.h"
#include "game/shell/data.h"

namespace game {

class Initialization : public engine::Component {
  public:
    /// The configuration; null when the asset could not be read (services stay off).
    static inline std::shared_ptr<const Data> data;
    /// The device reported some network reachability when the component was created.
    static inline bool isConnected = false;

    void OnCreated() override;
};

}  // namespace game
