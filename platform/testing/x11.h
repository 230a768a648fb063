// Hooks for tests that run under a real X server (the xcb platform): what the X server holds for a
// window, and another client acting on the program's windows, as a window manager or a tool does.
#pragma once

#include <cstdint>

#include "platform/win/types.h"

struct xcb_connection_t;

namespace platform::testing {

// The X window of h's top-level window (0 when it has none).
std::uint32_t NativeWindowOnX11(win::HWND h);
// The X server has the window `id`.
bool ExistsOnX11(std::uint32_t id);
// The X window that h's top-level window's WM_TRANSIENT_FOR names (0 when it names none).
std::uint32_t TransientForOnX11(win::HWND h);
// Another client asks h's top-level window to close, as a window manager does for its close box.
void AskToCloseFromOutsideOnX11(win::HWND h);
// Another client has the X server tell h's top-level window that its whole area must be drawn anew.
void ExposeFromOutsideOnX11(win::HWND h);
// A window manager's ping (_NET_WM_PING) of h's top-level window, sent when the object is made by
// another client that stands for the window manager (so only where no window manager runs).
class PingOnX11 {
 public:
  explicit PingOnX11(win::HWND h);
  ~PingOnX11();
  PingOnX11(const PingOnX11&) = delete;
  PingOnX11& operator=(const PingOnX11&) = delete;
  // The program has answered the ping (the answer is looked for now, without waiting).
  bool Answered();

 private:
  xcb_connection_t* c_;
  std::uint32_t stamp_;
  bool answered_ = false;
};
// Another client destroys the X window of h's top-level window.
void DestroyFromOutsideOnX11(win::HWND h);
// Another client destroys the X window of the modal dialog shown now (a message box); false when
// none is shown.
bool DestroyModalDialogFromOutsideOnX11();
// The X window of the modal dialog shown now (0 when none is shown or it has no window yet).
std::uint32_t ModalWindowOnX11();
// The X window that has the keyboard focus, as the X server says (0 when none).
std::uint32_t FocusedWindowOnX11();
// The X server shows h's top-level window (it is mapped, and so are the windows holding it).
bool OnScreenOnX11(win::HWND h);
// Another client unmaps h's top-level window (withdraws it, as `xdotool windowunmap` does).
void UnmapFromOutsideOnX11(win::HWND h);
// Another client standing for the window manager iconifies h's top-level window (WM_STATE Iconic,
// then unmapped) or restores it (WM_STATE Normal, then mapped).
void IconifyFromOutsideOnX11(win::HWND h);
void RestoreFromOutsideOnX11(win::HWND h);
// A modal dialog of the toolkit (a message box) is shown.
bool ModalDialogShown();
// The modal dialog shown now, if any, is cancelled by the program (so a test that failed ends).
void CancelModalDialog();

}  // namespace platform::testing
