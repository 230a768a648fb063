// Placement and state of windows: rectangles, showing and enabling, coordinates.
#include "platform/win/placement.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/win/activation.h"
#include "platform/win/window.h"
#include "platform/win/window_record.h"

namespace platform::detail {
namespace {
// Stays false until SetTestCursor runs; from then on GetCursorPos reports testCursor instead of
// the real pointer, and no code here sets it back to false.
bool testCursorSet = false;
QPoint testCursor;
}  // namespace

// Fixes the position GetCursorPos reports from now on; the real pointer is not moved by this call.
void SetTestCursor(int x, int y) {
  testCursorSet = true;
  testCursor = QPoint(x, y);
}
}  // namespace platform::detail

namespace win {

using platform::detail::FindRecord;
using platform::detail::testCursor;
using platform::detail::testCursorSet;
using platform::detail::WindowRecord;

// A top-level window's rectangle includes its frame; a child's is its own size placed at its
// global origin. Right and bottom lie one past the last pixel: a 100×50 window at (10,20) gives
// {10,20,110,70}. An unknown handle or null output gives FALSE.
BOOL GetWindowRect(HWND h, RECT* rc) {
  QWidget* w = platform::detail::WidgetOf(h);
  if (w == nullptr || rc == nullptr) return FALSE;
  QRect g = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  *rc = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  return TRUE;
}

// The client rectangle always starts at 0,0 and has the widget's size, which already leaves out
// any frame.
BOOL GetClientRect(HWND h, RECT* rc) {
  QWidget* w = platform::detail::WidgetOf(h);
  if (w == nullptr || rc == nullptr) return FALSE;
  *rc = RECT{0, 0, w->width(), w->height()};
  return TRUE;
}

// Only top-level windows are answered. Minimised is tested before maximised, so a window that is
// both reports SW_SHOWMINIMIZED.
BOOL GetWindowPlacement(HWND h, WINDOWPLACEMENT* placement) {
  QWidget* w = platform::detail::WidgetOf(h);
  if (w == nullptr || placement == nullptr || !w->isWindow()) return FALSE;
  placement->showCmd = w->isMinimized() ? SW_SHOWMINIMIZED : w->isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  // The frame's widths are taken from the window as it is framed now.
  const QRect outer = w->frameGeometry(), inner = w->geometry();
  // When Qt has no valid normal geometry, the current client geometry stands in for it.
  const QRect normal = w->normalGeometry().isValid() ? w->normalGeometry() : inner;
  // The normal client rectangle is widened by the frame's four widths, and +1 turns Qt's inclusive
  // right and bottom into exclusive edges. Example: outer (0,0) 110×80 and inner (5,25) 100×50
  // give right 104+1+5=110 and bottom 74+1+5=80, so the result is {0,0,110,80}.
  placement->rcNormalPosition = RECT{normal.left() - (inner.left() - outer.left()), normal.top() - (inner.top() - outer.top()),
                                     normal.right() + 1 + (outer.right() - inner.right()),
                                     normal.bottom() + 1 + (outer.bottom() - inner.bottom())};
  return TRUE;
}

BOOL MoveWindow(HWND h, int x, int y, int width, int height, BOOL) {
  QWidget* w = platform::detail::WidgetOf(h);
  if (w == nullptr) return FALSE;
  // Negative sizes are clamped to zero. The repaint flag is ignored.
  w->setGeometry(x, y, std::max(0, width), std::max(0, height));
  return TRUE;
}

BOOL SetWindowPos(HWND h, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WindowRecord* r = FindRecord(h);
  QWidget* w = r != nullptr ? r->widget.data() : nullptr;
  if (w == nullptr) return FALSE;
  // The topmost change goes through SetWindowLongA, so the record's exStyle follows it. It applies
  // to top-level windows only. The steps then run in order: style, move, resize, raise, show,
  // hide.
  if ((flags & SWP_NOZORDER) == 0 && w->isWindow() && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
    LONG ex = r->exStyle;
    ex = insertAfter == HWND_TOPMOST ? (ex | WS_EX_TOPMOST) : (ex & ~WS_EX_TOPMOST);
    SetWindowLongA(h, GWL_EXSTYLE, ex);
  }
  if ((flags & SWP_NOMOVE) == 0) w->move(x, y);
  if ((flags & SWP_NOSIZE) == 0) w->resize(std::max(0, cx), std::max(0, cy));
  // HWND_TOP and HWND_TOPMOST both raise the window. A top-level window is also noted as raised.
  if ((flags & SWP_NOZORDER) == 0 && (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST)) {
    w->raise();
    if (w->isWindow()) platform::detail::NoteRaised(w);
  }
  // Showing goes through ShowWindow so that a plain show also activates the window; SWP_NOACTIVATE
  // turns it into SW_SHOWNA.
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(h, (flags & SWP_NOACTIVATE) != 0 ? SW_SHOWNA : SW_SHOW);
  if ((flags & SWP_HIDEWINDOW) != 0) w->hide();
  return TRUE;
}

// The result is the visibility before the call, not success: hiding a visible window returns TRUE.
// SW_SHOWNORMAL and SW_SHOW fall to the default branch.
BOOL ShowWindow(HWND h, int cmd) {
  QWidget* w = platform::detail::WidgetOf(h);
  if (w == nullptr) return FALSE;
  const BOOL wasVisible = w->isVisible() ? TRUE : FALSE;
  switch (cmd) {
    case SW_HIDE:
      w->hide();
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      w->showMinimized();
      break;
    case SW_SHOWMAXIMIZED:
      w->showMaximized();
      break;
    case SW_RESTORE:
      w->showNormal();
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE: {
      // The attribute's earlier value is put back afterwards, so a later plain show still
      // activates the window.
      const bool had = w->testAttribute(Qt::WA_ShowWithoutActivating);
      w->setAttribute(Qt::WA_ShowWithoutActivating, true);
      w->show();
      w->setAttribute(Qt::WA_ShowWithoutActivating, had);
      break;
    }
    default:
      w->show();
      if (w->isWindow() && !w->testAttribute(Qt::WA_ShowWithoutActivating)) platform::detail::ActivateWindow(w);
      break;
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND h) {
  QWidget* w = platform::detail::WidgetOf(h);
  return w != nullptr && w->isVisible() ? TRUE : FALSE;
}

BOOL EnableWindow(HWND h, BOOL enable) {
  WindowRecord* r = FindRecord(h);
  QWidget* w = r != nullptr ? r->widget.data() : nullptr;
  if (w == nullptr) return FALSE;
  // A window counts as disabled when the layer's flag is set or Qt reports it disabled, for
  // example through a disabled parent.
  const BOOL wasDisabled = !r->inputDisabled && w->isEnabled() ? FALSE : TRUE;
  r->inputDisabled = enable == FALSE;
  if (r->greysWhenDisabled) {
    w->setEnabled(enable != FALSE);
  } else if (wasDisabled != (enable == FALSE ? TRUE : FALSE)) {
    // A container stops input without greying what it holds; it hears of the change itself.
    SendMessageA(h, WM_ENABLE, enable != FALSE ? TRUE : FALSE, 0);
  }
  return wasDisabled;
}

// A window that a modal window keeps from input while it is up counts as disabled, as the owner of
// a modal dialog is: its shortcuts and menus are not for keys typed into the modal window.
BOOL IsWindowEnabled(HWND h) {
  WindowRecord* r = FindRecord(h);
  QWidget* w = r != nullptr ? r->widget.data() : nullptr;
  return w != nullptr && !r->inputDisabled && !r->blockedByModal && w->isEnabled() ? TRUE : FALSE;
}

// The top-level window holding `h` is tested, so a child of a minimised window reports TRUE.
BOOL IsIconic(HWND h) {
  QWidget* w = platform::detail::WidgetOf(h);
  return w != nullptr && w->window()->isMinimized() ? TRUE : FALSE;
}

BOOL ClientToScreen(HWND h, POINT* p) {
  QWidget* w = platform::detail::WidgetOf(h);
  if (w == nullptr || p == nullptr) return FALSE;
  // `p` goes in relative to the widget's own top-left corner and comes back in screen coordinates;
  // ScreenToClient does the reverse.
  QPoint g = w->mapToGlobal(QPoint(p->x, p->y));
  *p = POINT{g.x(), g.y()};
  return TRUE;
}

BOOL ScreenToClient(HWND h, POINT* p) {
  QWidget* w = platform::detail::WidgetOf(h);
  if (w == nullptr || p == nullptr) return FALSE;
  QPoint c = w->mapFromGlobal(QPoint(p->x, p->y));
  *p = POINT{c.x(), c.y()};
  return TRUE;
}

BOOL GetCursorPos(POINT* p) {
  if (p == nullptr) return FALSE;
  const QPoint g = testCursorSet ? testCursor : QCursor::pos();
  *p = POINT{g.x(), g.y()};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  // Where test input has put the pointer, the pointer moves from there.
  if (testCursorSet) testCursor = QPoint(x, y);
  // The real pointer is moved in either case.
  QCursor::setPos(QPoint(x, y));
  return TRUE;
}

HWND WindowFromPoint(POINT p) {
  const QPoint g(p.x, p.y);
  // The top-level window under the point: topmost ones first, then the one shown or raised last;
  // click-through windows are never under a point.
  QWidget* top = nullptr;
  bool topOnTop = false;
  qint64 topRaised = -1;
  for (QWidget* t : QApplication::topLevelWidgets()) {
    if (!t->isVisible() || t->isMinimized() || !t->frameGeometry().contains(g)) continue;
    if (t->windowFlags().testFlag(Qt::WindowTransparentForInput) || t->testAttribute(Qt::WA_TransparentForMouseEvents))
      continue;
    const bool onTop = t->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // A window without the property reads as 0.
    const qint64 raised = t->property("qmRaised").toLongLong();
    // A stays-on-top window beats any other. Among equals, the higher raise count wins: normal
    // windows with counts 5 and 9 give the one with 9. On a tie the first one found stays.
    if (top == nullptr || (onTop && !topOnTop) || (onTop == topOnTop && raised > topRaised)) {
      top = t;
      topOnTop = onTop;
      topRaised = raised;
    }
  }
  if (top == nullptr) return 0;
  // childAt gives the deepest child under the point; when there is none, the top-level window
  // itself is used.
  QWidget* w = top->childAt(top->mapFromGlobal(g));
  if (w == nullptr) w = top;
  std::vector<HWND> chain;  // innermost first
  // Widgets without a handle are left out, so whatever is found always has a handle.
  for (QWidget* x = w; x != nullptr; x = x->isWindow() ? nullptr : x->parentWidget())
    if (HWND h = platform::detail::HandleOfWidget(x)) chain.push_back(h);
  // From the top-level window inwards, as far as shown and enabled windows go.
  HWND found = 0;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    WindowRecord* r = FindRecord(*it);
    QWidget* x = r != nullptr ? r->widget.data() : nullptr;
    // Example: for the chain [button, panel, frame] with the panel disabled, the walk stops at the
    // panel and returns the frame. A hidden or disabled top-level window gives 0.
    if (x == nullptr || !x->isVisible() || r->inputDisabled) break;
    found = *it;
  }
  return found;
}

}  // namespace win

namespace platform {

// True only when Qt sees the window as visible and its top-level native window is exposed. A
// window that has been shown but not yet mapped gives false.
bool OnScreen(win::HWND h) {
  const QWidget* w = detail::WidgetOf(h);
  if (w == nullptr || !w->isVisible()) return false;
  const QWindow* top = w->window()->windowHandle();
  return top != nullptr && top->isExposed();
}

}  // namespace platform
