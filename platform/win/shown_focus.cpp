#include "platform/win/shown_focus.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/win/activation.h"
#include "platform/win/x11_server.h"

namespace platform::detail {
namespace {

// The windows in the order they were last active, newest last.
std::vector<QPointer<QWindow>>& activeHistory() {
  static std::vector<QPointer<QWindow>> h;
  return h;
}

// A minimised window is left where the user put it: handed the keyboard, it would be restored.
bool TakesFocus(const QWindow* w) {
  const Qt::WindowFlags type = w->flags() & Qt::WindowType_Mask;
  return w->isVisible() && w->visibility() != QWindow::Minimized && type != Qt::Popup && type != Qt::ToolTip;
}

void ActivateSuccessorOf(const QWindow* gone) {
  if (QWindow* next = SuccessorOf(gone)) ActivateWindow(next);
}

// The window manager hands the keyboard to a window as soon as the modal window before it goes
// (hidden, or destroyed by another program), often before the toolkit has let the modal window
// go; the toolkit then refuses the hand-over, as the window is still blocked, and no other comes,
// as the keyboard is already there. Once nothing is modal, a window of ours that holds the keyboard
// while the toolkit holds none as active is made active: its shortcuts work again.
void TakeTheKeyboardWhereItIs() {
  if (QApplication::activeWindow() != nullptr || QApplication::activeModalWidget() != nullptr) return;
  const WId focus = X11InputFocus();
  if (focus == 0) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const QWindow* window = w->windowHandle();
    if (window != nullptr && window->handle() != nullptr && window->winId() == focus && w->isVisible() && w->isEnabled()) {
      QApplication::setActiveWindow(w);
      return;
    }
  }
}

// A window hidden while it has the keyboard gives it, from the X server and at the time of the
// user's input that closed it, to the window active before it, before it goes: a window manager
// then sees the keyboard move from one window to the other and hands it on to no window of its own
// choosing (a message box closing over Find would send it to the main window first, where a key
// typed meanwhile would go). The window manager is asked for the same window as well (Hide).
void HandOnFromServer(const QWindow* gone) {
  QWindow* next = SuccessorOf(gone);
  xcb_connection_t* c = X11Connection();
  if (next == nullptr || c == nullptr || next->handle() == nullptr || !next->isExposed()) return;
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, X11WindowOf(next),
                      static_cast<xcb_timestamp_t>(LastInputTime()));
}

// Looks for the keyboard once what goes on now is done with.
void TakeTheKeyboardWhereItIsSoon() { QTimer::singleShot(0, qApp, &TakeTheKeyboardWhereItIs); }

// When the window that has the keyboard hides, the one active before it gets it back; when a
// window is let go by a modal window or enabled again, or another hides, the one the keyboard is in
// becomes active if none is.
class HideWatcher : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (!receiver->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(receiver);
    if (!widget->isWindow()) return false;
    switch (e->type()) {
      case QEvent::WindowDeactivate:  // hidden while active: it gives up the keyboard before it goes
        if (widget->isHidden()) HandOnFromServer(widget->windowHandle());
        break;
      case QEvent::Hide:
        if (widget->windowHandle() != nullptr && QGuiApplication::focusWindow() == widget->windowHandle()) {
          ActivateSuccessorOf(widget->windowHandle());
        }
        TakeTheKeyboardWhereItIsSoon();
        break;
      case QEvent::WindowUnblocked:
      case QEvent::EnabledChange:
        TakeTheKeyboardWhereItIsSoon();
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

QWindow* SuccessorOf(const QWindow* gone) {
  const auto& h = activeHistory();
  for (auto it = h.rbegin(); it != h.rend(); ++it) {
    QWindow* w = it->data();
    if (w != nullptr && w != gone && TakesFocus(w)) return w;
  }
  return nullptr;
}

void NoteFocusWindow(QWindow* w) {
  if (w != nullptr && !w->isVisible()) {
    // Handed the focus after it had gone: the keyboard goes where the user can see it.
    ActivateSuccessorOf(w);
    TakeTheKeyboardWhereItIsSoon();
    return;
  }
  auto& h = activeHistory();
  h.erase(std::remove_if(h.begin(), h.end(), [w](const QPointer<QWindow>& p) { return p.isNull() || p == w; }),
          h.end());
  if (w != nullptr) h.push_back(w);
}

void KeepFocusOnShownWindows() {
  static bool installed = false;
  if (installed || qApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  installed = true;
  static HideWatcher watcher;
  qApp->installEventFilter(&watcher);
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* w) { NoteFocusWindow(w); });
  WatchActivation();
}

}  // namespace platform::detail
