// Modal windows of the program (a dialog, a message box, a form shown modally): whether one is up,
// and a notice told when one goes. While one is up the windows behind it take no input from the
// user, and what would change them from a timer can wait for the last one to go.
#pragma once

#include "platform/change_notice.h"

namespace platform {

// A modal window of the program is shown now.
bool ModalWindowShown();

// Told each time a modal window goes (hidden, answered, or destroyed with its owner). Another may
// still be up under it: a listener that acts asks ModalWindowShown() when it acts. Watches begun
// before the application exists are told nothing.
ChangeNotice& ModalWindowGone();

}  // namespace platform
