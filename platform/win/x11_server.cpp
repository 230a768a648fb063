/*
 * Thin queries to the X server over the XCB connection the Qt application already holds, which is
 * found through Qt's X11 native interface. Each query is one request and a blocking wait for its
 * reply, and the reply is released with std::free. The server time uses a second connection with
 * an input-only probe window, because Qt reads the events of the application's connection.
 */
#include "platform/win/x11_server.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace platform::detail {

xcb_connection_t* X11Connection() {
  auto* x11 = qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t X11Atom(const char* name) {
  // The map is keyed by name, and the transparent comparator lets find take the C string without
  // building a std::string. Only atoms the server returned are stored, so a lookup that failed, or
  // one made off X11, is asked again on the next call.
  static std::map<std::string, xcb_atom_t, std::less<>> known;
  if (const auto it = known.find(name); it != known.end()) return it->second;
  xcb_connection_t* c = X11Connection();
  if (c == nullptr) return XCB_ATOM_NONE;
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  if (atom != XCB_ATOM_NONE) known.emplace(name, atom);
  return atom;
}

xcb_window_t X11Root() { return xcb_setup_roots_iterator(xcb_get_setup(X11Connection())).data->root; }

xcb_window_t X11WindowOf(const QWindow* w) { return static_cast<xcb_window_t>(w->winId()); }

xcb_window_t X11WindowProperty(xcb_window_t w, xcb_atom_t property) {
  xcb_connection_t* c = X11Connection();
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
  xcb_window_t named = 0;
  // The request asks for one 32-bit item of type WINDOW. A missing property or one of another type
  // brings no value, and a value shorter than 4 bytes leaves 0.
  if (r != nullptr && xcb_get_property_value_length(r) >= 4)
    named = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
  std::free(r);
  return named;
}

xcb_window_t X11InputFocus() {
  xcb_connection_t* c = X11Connection();
  if (c == nullptr) return 0;
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  const xcb_window_t focus = reply != nullptr ? reply->focus : 0;
  std::free(reply);
  return focus;
}

// A property changed on a window of the clock's connection is reported with the time of the change.
xcb_timestamp_t X11ServerTime() {
  static xcb_connection_t* clock = nullptr;
  static xcb_window_t probe = 0;
  if (clock == nullptr) {
    clock = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(clock) == 0) {
      probe = xcb_generate_id(clock);
      const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(clock)).data->root;
      const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
      xcb_create_window(clock, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                        XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    }
  }
  // The result of the first connect is kept. If it failed, clock stays non-null with its error, so
  // every later call returns 0 without connecting again.
  if (xcb_connection_has_error(clock) != 0) return 0;
  // Appending zero bytes leaves WM_NAME unchanged, but the server still sends the probe a
  // PropertyNotify stamped with its own time.
  xcb_change_property(clock, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(clock);
  // Other events are discarded. The mask clears the bit that marks a client-sent event. A null
  // event means the connection broke, and the function returns 0.
  while (xcb_generic_event_t* e = xcb_wait_for_event(clock)) {
    const bool changed = (e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
    const xcb_timestamp_t time = changed ? reinterpret_cast<xcb_property_notify_event_t*>(e)->time : 0;
    std::free(e);
    if (changed) return time;
  }
  return 0;
}

}  // namespace platform::detail
