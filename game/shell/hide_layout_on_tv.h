#pragma once
// On a TV build, a row of buttons laid out for touch gives up its layout so a remote can
// walk it. Enabling it does nothing; its routine HideLayout (which the game does not start)
// waits two frames and then logs "Layout Disabled". Our rows are placed by hand, with no
// layout component to switch off, so on the desktop it changes nothing.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class HideLayoutOnTV : public engine::Component {
  public:
    engine::Routine HideLayout();
};

}  // namespace game
