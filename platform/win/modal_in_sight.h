// Modal windows out of sight. A window manager iconifies a modal window when the user minimises the
// program or shows the desktop, and another client may unmap one (withdraw it, as
// `xdotool windowunmap` does). Still modal, such a window would keep every other window of the
// program from input while nobody can see or answer it. So a modal window (a message box, a dialog,
// a form shown modal) comes back with the program's other windows:
// - when it is iconified or withdrawn while another window of the program is on the screen, and
// - when another window of the program comes on the screen again (the user restores the main
//   window, or activates it from the task list),
// it is mapped again, which asks the window manager to restore an iconified window and to take a
// withdrawn one in anew, and once it is on the screen it is raised and the modal window on top is
// given the keyboard. While the whole program is iconified, its modal windows wait with it.
#pragma once

namespace platform::detail {

// Installs the watch on the running application (once; on X11 only).
void BringBackModalWindowsOutOfSight();

}  // namespace platform::detail
