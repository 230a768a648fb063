// Windows out of sight. A window manager iconifies a window when the user minimises the program,
// minimises one window alone (from a pager or a task list, or by a minimise button the window
// manager draws whatever the window asks) or shows the desktop; another client may unmap one
// (withdraw it, as `xdotool windowunmap` does); and a window manager that answers a client's
// requests out of order may let go of a window the program shows. So windows the program shows
// come back:
// - A modal window (a message box, a dialog, a form shown modal), which keeps every other window of
//   the program from input while nobody can see or answer it: when it is iconified or withdrawn
//   while another window of the program is on the screen, and when another window of the program
//   comes on the screen again (the user restores the main window, or activates it from the task
//   list). Once on the screen it is raised and the modal window on top is given the keyboard.
//   While the whole program is iconified, its modal windows wait with it.
// - A window the window manager let go while the program shows it (out of its frame, withdrawn
//   whatever WM_STATE it was left): at once, and raised.
// - A window minimised alone while its owner stayed on the screen: when the window manager makes its
//   owner active after another window (the user comes back to it from another program, or from
//   another window of the program), or restores its owner; raised over it.
// Each is mapped again, which asks the window manager to restore an iconified window and to take a
// withdrawn one in anew.
#pragma once

namespace platform::detail {

// Installs the watch on the running application (once; on X11 only).
void BringBackWindowsOutOfSight();

}  // namespace platform::detail
