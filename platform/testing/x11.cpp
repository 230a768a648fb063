/*
 * Tests use these hooks to act on the program's windows as a separate X client and to read what
 * the X server holds for them. Most helpers first call QApplication::sync so the program's
 * requests have reached the server. They then open a fresh xcb connection, and those that change
 * something end with a GetInputFocus round trip so the server has finished before they return.
 * PingOnX11 keeps its own connection for its lifetime and polls it without blocking. The
 * modal-dialog helpers find their window through the toolkit's active modal widget.
 */
#include "platform/testing/x11.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/win/modal_windows.h"
#include "platform/win/window_record.h"

namespace platform::testing {
namespace {

std::uint32_t WindowOf(QWidget* w) {
  // Gives 0 when there is no widget or its top-level has no native window yet; the id is narrowed
  // to 32 bits, the size of X window ids.
  if (w == nullptr || w->window()->windowHandle() == nullptr) return 0;
  return static_cast<std::uint32_t>(w->window()->windowHandle()->winId());
}

// A connection of the test's own, as another program has.
class OtherClient {
 public:
  // A null display name takes the DISPLAY environment variable; the connection is closed when the
  // object leaves scope.
  OtherClient() : c_(xcb_connect(nullptr, nullptr)) {}
  ~OtherClient() { xcb_disconnect(c_); }
  xcb_connection_t* get() const { return c_; }

 private:
  xcb_connection_t* c_;
};

void Destroy(std::uint32_t id) {
  QApplication::sync();  // the window exists on the server before it is destroyed there
  OtherClient other;
  xcb_destroy_window(other.get(), id);
  // A round trip: the server has done it when the answer comes.
  std::free(xcb_get_input_focus_reply(other.get(), xcb_get_input_focus(other.get()), nullptr));
}

// only_if_exists is 0, so the server creates the atom if it is missing; with no reply,
// XCB_ATOM_NONE is returned.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_ATOM_NONE;
  std::free(reply);
  return atom;
}

// ICCCM WM_STATE values: 1 Normal, 3 Iconic.
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

// Another client maps or unmaps h's top-level window, after writing its WM_STATE as a window
// manager does when it restores or iconifies a window.
void SetMapped(win::HWND h, bool mapped, std::optional<std::uint32_t> wmState) {
  QApplication::sync();
  OtherClient other;
  const xcb_window_t id = NativeWindowOnX11(h);
  // WM_STATE is written before the map or unmap, so the program already sees the new state when
  // the notify arrives; the second value is the icon window, none.
  if (wmState) {
    const xcb_atom_t atom = Atom(other.get(), "WM_STATE");
    const std::uint32_t value[2] = {*wmState, XCB_WINDOW_NONE};
    xcb_change_property(other.get(), XCB_PROP_MODE_REPLACE, id, atom, atom, 32, 2, value);
  }
  if (mapped) {
    xcb_map_window(other.get(), id);
  } else {
    xcb_unmap_window(other.get(), id);
  }
  std::free(xcb_get_input_focus_reply(other.get(), xcb_get_input_focus(other.get()), nullptr));
}

}  // namespace

void AskToCloseFromOutsideOnX11(win::HWND h) {
  QApplication::sync();
  OtherClient other;
  // Zero-initialised so the unused data words go out as 0.
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = NativeWindowOnX11(h);
  e.type = Atom(other.get(), "WM_PROTOCOLS");
  e.data.data32[0] = Atom(other.get(), "WM_DELETE_WINDOW");
  e.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the server delivers the event to the client that created the window,
  // which is the program.
  xcb_send_event(other.get(), 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
  std::free(xcb_get_input_focus_reply(other.get(), xcb_get_input_focus(other.get()), nullptr));
}

void ExposeFromOutsideOnX11(win::HWND h) {
  QApplication::sync();
  OtherClient other;
  // A width and height of 0 mean the full extent, and exposures set to 1 makes the server send
  // Expose for the whole window.
  xcb_clear_area(other.get(), 1, NativeWindowOnX11(h), 0, 0, 0, 0);
  std::free(xcb_get_input_focus_reply(other.get(), xcb_get_input_focus(other.get()), nullptr));
}

PingOnX11::PingOnX11(win::HWND h) : c_(xcb_connect(nullptr, nullptr)), stamp_(0x5157u) {
  QApplication::sync();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  // The answer goes to the root window, to the client that redirects what happens to its children
  // (the window manager) where there is one: this client is that one where no other is.
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
  // Only one client may select substructure redirect on the root; if another already has it, the
  // checked error is freed and ignored, and the answer goes to that client instead.
  std::free(xcb_request_check(c_, xcb_change_window_attributes_checked(c_, root, XCB_CW_EVENT_MASK, &mask)));
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = NativeWindowOnX11(h);
  e.type = Atom(c_, "WM_PROTOCOLS");
  e.data.data32[0] = Atom(c_, "_NET_WM_PING");
  // The stamp travels in the timestamp slot and comes back in the answer, which is how Answered
  // recognises it.
  e.data.data32[1] = stamp_;
  e.data.data32[2] = e.window;
  xcb_send_event(c_, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
  // No reply is awaited, so without the flush the requests could stay in the client's buffer.
  xcb_flush(c_);
}

PingOnX11::~PingOnX11() { xcb_disconnect(c_); }

// Drains only the events already queued; once answered_ is true it stays true and no more events
// are read.
bool PingOnX11::Answered() {
  while (!answered_) {
    xcb_generic_event_t* event = xcb_poll_for_event(c_);
    if (event == nullptr) break;
    // Masking 0x7F clears the sent-event bit, which is set on the program's answer because it
    // arrives through SendEvent.
    if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
      const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
      answered_ = m->format == 32 && m->data.data32[1] == stamp_;
    }
    std::free(event);
  }
  return answered_;
}

std::uint32_t NativeWindowOnX11(win::HWND h) { return WindowOf(detail::WidgetOf(h)); }

bool ExistsOnX11(std::uint32_t id) {
  QApplication::sync();
  OtherClient other;
  xcb_get_window_attributes_reply_t* reply =
      xcb_get_window_attributes_reply(other.get(), xcb_get_window_attributes(other.get(), id), nullptr);
  const bool there = reply != nullptr;
  std::free(reply);
  return there;
}

std::uint32_t TransientForOnX11(win::HWND h) {
  QApplication::sync();
  OtherClient other;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(other.get(), 0, NativeWindowOnX11(h), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(other.get(), cookie, nullptr);
  std::uint32_t owner = 0;
  // One 32-bit item is 4 bytes; a missing property has length 0 and gives 0.
  if (reply != nullptr && xcb_get_property_value_length(reply) == 4) {
    owner = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
  }
  std::free(reply);
  return owner;
}

void DestroyFromOutsideOnX11(win::HWND h) { Destroy(NativeWindowOnX11(h)); }

bool DestroyModalDialogFromOutsideOnX11() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return false;
  Destroy(WindowOf(modal));
  return true;
}

std::uint32_t ModalWindowOnX11() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal->isVisible() ? WindowOf(modal) : 0;
}

std::uint32_t FocusedWindowOnX11() {
  // No sync happens here, so the server's focus may not yet reflect requests the program has not
  // flushed.
  OtherClient other;
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(other.get(), xcb_get_input_focus(other.get()), nullptr);
  const std::uint32_t focus = reply != nullptr ? reply->focus : 0;
  std::free(reply);
  return focus;
}

bool OnScreenOnX11(win::HWND h) {
  QApplication::sync();
  OtherClient other;
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
      other.get(), xcb_get_window_attributes(other.get(), NativeWindowOnX11(h)), nullptr);
  // Viewable means mapped with every ancestor mapped too; a plain map state of mapped is not
  // enough.
  const bool shown = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(reply);
  return shown;
}

void UnmapFromOutsideOnX11(win::HWND h) { SetMapped(h, false, std::nullopt); }
void IconifyFromOutsideOnX11(win::HWND h) { SetMapped(h, false, kIconicState); }
void RestoreFromOutsideOnX11(win::HWND h) { SetMapped(h, true, kNormalState); }

bool ModalDialogShown() { return ModalWindowShown(); }

void CancelModalDialog() {
  // qobject_cast gives null for a modal widget that is not a QDialog, so only dialogs are
  // rejected.
  if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
}

}  // namespace platform::testing
