// Inside the layer only: the X server the program's windows live on, for the few things the toolkit
// does not say (which window the window manager holds active, a window's WM_STATE, the keyboard
// focus on the server). Each answer is a round trip; atoms are asked for once.
#pragma once

#include "platform/layer_only.h"

#include <xcb/xcb.h>

class QWindow;

namespace platform::detail {

// The application's connection to the X server; null when it does not run on X11.
xcb_connection_t* X11Connection();

// The atom of `name` on the application's connection, asked of the server the first time only
// (XCB_ATOM_NONE off X11).
xcb_atom_t X11Atom(const char* name);

// The root window of the application's screen.
xcb_window_t X11Root();

// The X window of `w` (made if the toolkit has not made it yet).
xcb_window_t X11WindowOf(const QWindow* w);

// The window a property of type WINDOW on `w` names (0 when it has none).
xcb_window_t X11WindowProperty(xcb_window_t w, xcb_atom_t property);

// The X window that has the keyboard focus on the server (0 when the server cannot say).
xcb_window_t X11InputFocus();

// The server's time now (0 when it cannot be had). The toolkit reads every event of its own
// connection, so this one is asked over a connection of its own, made the first time.
xcb_timestamp_t X11ServerTime();

}  // namespace platform::detail
