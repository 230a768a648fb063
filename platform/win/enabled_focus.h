// A window disabled and enabled again gives the keyboard back to the control that had it, as the
// platform the program was written for keeps a window's focus through EnableWindow. The toolkit
// takes the focus from a window's controls when the window is disabled and gives it back to none:
// a window that stays active meanwhile (the window manager may activate a disabled window, as from
// its task list) would take keys with no control to type into until the user clicks one.
#pragma once

namespace platform::detail {

// Installs the watch on the running application (once).
void KeepFocusThroughDisable();

}  // namespace platform::detail
