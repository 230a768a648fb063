// Asks the window manager to give a window of ours the keyboard, as desktop programs do: an
// activation request (_NET_ACTIVE_WINDOW, from an application) that carries the time of the user's
// last key or click, the input that caused it, so that a window manager which prevents focus
// stealing grants it; the window's user time says the same. While a window of ours has the
// keyboard, the request carries the server's time now instead, so that it is never older than one
// the toolkit made by itself since (see RequestTime). Off X11, or with no window manager, the
// toolkit activates the window itself.
// The keyboard lands where it was last asked for: of requests made since the user's last key or
// click (a click in one window asks the toolkit to activate it, and what the click does may ask for
// another; a window and the bar it shows both ask), the latest wins, however the window manager
// orders its answers or hands the keyboard on by itself as windows come and go: when the keyboard
// lands on another window of ours, the latest is asked for again. A window asked for before it is
// on the screen is asked for once it is there, if it is still the latest.
#pragma once

class QWidget;
class QWindow;

namespace platform::detail {

// Installs the watch of input and activation on the running application (once).
void WatchActivation();

// Asks that the window get the keyboard; for a widget, its top-level window.
void ActivateWindow(QWindow* w);
void ActivateWindow(QWidget* w);

// Whether the window of `w` has the keyboard and is the one last asked for (or none was).
bool HoldsKeyboard(const QWidget* w);

// The X server time of the user's last key or click (0 before any).
unsigned long LastInputTime();

}  // namespace platform::detail
