// Sent messages, and posted ones (soon_calls.h).
#include <QObject>

#include "platform/win/soon_calls.h"
#include "platform/win/window.h"
#include "platform/win/window_record.h"

namespace platform::detail {
namespace {

// Posted messages go to their windows through this object's calls.
QObject& mailbox() {
  static QObject* m = new QObject;
  return *m;
}

}  // namespace
}  // namespace platform::detail

namespace win {

using platform::detail::FindRecord;
using platform::detail::WindowRecord;

LRESULT SendMessageA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowRecord* r = FindRecord(h);
  if (r == nullptr) return 0;
  WNDPROC proc = r->proc != nullptr ? r->proc : &DefWindowProcA;
  return proc(h, msg, wParam, lParam);
}

BOOL PostMessageA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(h)) return FALSE;
  platform::detail::CallSoon(&platform::detail::mailbox(), [h, msg, wParam, lParam] {
    if (IsWindow(h)) SendMessageA(h, msg, wParam, lParam);
  });
  return TRUE;
}

}  // namespace win
