// Keeps the keyboard with the windows that are shown, as the platform the program was written for
// does: when the active window hides, the window that was active before it becomes active again.
// On X11 a window that is shown and hidden again quickly (a progress window of a short run) may
// still be handed the focus by the window manager after it has gone; Qt would then give every key
// the user types to a window nobody sees. Such a hand-over is passed on to the newest shown window.
// And a window the window manager gave the keyboard while a modal window still blocked it becomes
// active once the modal window has gone. The keyboard is asked of the window manager (activation.h);
// only the window that hides while it has the keyboard hands it on from the server as well, at the
// time of the input that closed it, before the window manager can choose another. A minimised
// window is never handed it.
#pragma once

class QWindow;

namespace platform::detail {

// Installs the watch on the running application (once; on X11 only).
void KeepFocusOnShownWindows();

// The window activated in place of `gone` (hidden, or hiding): the newest one in the order windows
// were last active that is shown and is not a popup or tool tip; nullptr when there is none.
QWindow* SuccessorOf(const QWindow* gone);

// Notes that `w` became the focus window (what the watch does on every change).
void NoteFocusWindow(QWindow* w);

}  // namespace platform::detail
