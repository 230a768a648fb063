// Inside the layer only: a wait for a window the program has just shown to come on the screen.
// A window the window manager is still taking in when it is hidden again can stay unmapped for
// good, so a window shown anew (a message box whose window was made again) is waited for before
// anything hides it. Events run meanwhile, so the window may go with its owner during the wait: the
// wait sees that and ends, and touches nothing of the window after it.
#pragma once

#include "platform/layer_only.h"

class QWidget;

namespace platform::detail {

// Returns once the window manager shows `window` (two seconds at most), or at once when it already
// shows it; true when it is on the screen then. False, too, when the window went meanwhile: the
// caller's reference to it is then dangling and may not be used.
bool WaitUntilShownOnScreen(QWidget& window);

}  // namespace platform::detail
