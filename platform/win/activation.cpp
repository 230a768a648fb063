#include "platform/win/activation.h"

#include <QApplication>
#include <QInputEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/win/x11_server.h"

namespace platform::detail {
namespace {

// Since the user's last key or click: the window last asked for, and the windows the keyboard may
// still be handed to unasked for it (one entry for each request made, and for each window shown, as
// window managers give a window they put on the screen the keyboard).
QPointer<QWindow>& latest() {
  static QPointer<QWindow> w;
  return w;
}
std::vector<QPointer<QWindow>>& stale() {
  static std::vector<QPointer<QWindow>> v;
  return v;
}

// Takes one entry of `w` off the list (and those of windows since deleted); whether there was one.
bool TakeStale(QWindow* w) {
  auto& v = stale();
  std::erase_if(v, [](const QPointer<QWindow>& p) { return p.isNull(); });
  const auto it = std::find(v.begin(), v.end(), w);
  if (it == v.end()) return false;
  v.erase(it);
  return true;
}

void NoteRequest(QWindow* w) {
  latest() = w;
  stale().emplace_back(w);
}

// The window asked for before it was on the screen: it is asked for once it is shown.
QPointer<QWindow>& awaitingMap() {
  static QPointer<QWindow> w;
  return w;
}
unsigned long lastInputTime = 0;

bool OnX11() { return X11Connection() != nullptr; }

// Whether a window manager runs (it names its check window on the root).
bool WindowManagerRuns() { return X11WindowProperty(X11Root(), X11Atom("_NET_SUPPORTING_WM_CHECK")) != 0; }

// Says that the user last acted on the window at `time`: on the window that carries its user time
// (the toolkit keeps one beside the window), else on the window.
void SetUserTime(xcb_window_t w, std::uint32_t time) {
  xcb_window_t carrier = X11WindowProperty(w, X11Atom("_NET_WM_USER_TIME_WINDOW"));
  if (carrier == 0) carrier = w;
  xcb_change_property(X11Connection(), XCB_PROP_MODE_REPLACE, carrier, X11Atom("_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL,
                      32, 1, &time);
}

// Whether one of our windows has the keyboard on the server.
bool KeyboardIsOurs() {
  const xcb_window_t focus = X11InputFocus();
  for (const QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle() != nullptr && X11WindowOf(w) == focus) return true;
  return false;
}

// The time a request carries. While a window of ours has the keyboard, the request moves it
// between our own windows and carries the server's time now: the toolkit asks by itself for a
// window clicked in while it still counts another one active, with the newest server time it has
// heard of, which may be later than the click, and a window manager that prevents focus stealing
// grants the later of two requests; ours is the later one. While another program has the keyboard,
// the request carries the time of the user's last key or click, which such a window manager
// weighs against what the user did there since.
std::uint32_t RequestTime() {
  if (KeyboardIsOurs())
    if (const xcb_timestamp_t now = X11ServerTime(); now != 0) return now;
  return static_cast<std::uint32_t>(lastInputTime);
}

// The request itself. A window not yet on the screen is asked for once it is shown, if it is the
// latest asked for then. Before any input, or with no window manager to ask, the toolkit asks.
void Request(QWindow& w) {
  xcb_connection_t* c = X11Connection();
  if (c == nullptr || w.handle() == nullptr || lastInputTime == 0 || !WindowManagerRuns()) {
    w.requestActivate();
    return;
  }
  if (!w.isExposed()) {
    // A window asked for earlier, and not yet on the screen either, is not to be given the keyboard
    // as the window manager puts it there (a user time of 0 says so).
    if (QWindow* superseded = awaitingMap(); superseded != nullptr && superseded != &w && superseded->handle() != nullptr)
      SetUserTime(X11WindowOf(superseded), 0);
    awaitingMap() = &w;
    return;
  }
  const xcb_window_t window = X11WindowOf(&w);
  if (X11WindowProperty(X11Root(), X11Atom("_NET_ACTIVE_WINDOW")) == window) {
    // The window manager names the window active already, and may do nothing: the keyboard was
    // moved past it (by a late answer to another request), or the toolkit was told so while the
    // server kept it here. It is set back the same way, at once, through the root, so that the
    // toolkit hears the window take it. The window manager is asked all the same: it may not have
    // handled yet a request made before (the toolkit's own, for a window clicked in), whose answer
    // would take the keyboard away again.
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, X11Root(), XCB_CURRENT_TIME);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
  }
  const std::uint32_t time = RequestTime();
  SetUserTime(window, time);
  QWindow* current = QGuiApplication::focusWindow();
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = window;
  e.type = X11Atom("_NET_ACTIVE_WINDOW");
  e.data.data32[0] = 1;  // from an application
  e.data.data32[1] = time;
  e.data.data32[2] = current != nullptr && current->handle() != nullptr ? X11WindowOf(current) : 0;
  xcb_send_event(c, 0, X11Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&e));
  xcb_flush(c);
}

// Whether a window asked for may take the keyboard now: shown, enabled, and held by no modal
// window other than itself.
bool MayTakeKeyboard(QWindow& w) {
  if (!w.isVisible() || w.visibility() == QWindow::Minimized) return false;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() != &w) continue;
    if (!top->isEnabled()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == top;
  }
  return true;
}

bool AcceptsFocus(const QWindow& w) {
  const Qt::WindowType type = w.type();
  return !w.flags().testFlag(Qt::WindowDoesNotAcceptFocus) && type != Qt::Popup && type != Qt::ToolTip;
}

// The keyboard landed, with no key or click of the user's since, on another window of ours than the
// one last asked for: the answer to an earlier request (the window manager answers them in its own
// order), or a window the window manager handed it as the window came. The latest is asked for
// again while it can take the keyboard. A window the user chose through the window manager stays.
void OnFocusWindowChanged(QWindow* now) {
  if (now == nullptr || !TakeStale(now)) return;
  QWindow* wanted = latest();
  if (wanted == nullptr || wanted == now || !MayTakeKeyboard(*wanted)) return;
  stale().emplace_back(wanted);
  Request(*wanted);
}

// Keeps the time of the user's keys and clicks; a press in a window without the keyboard is a
// request for it (the toolkit asks the window manager for it).
class InputWatch : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        if (e->spontaneous() && receiver->isWindowType()) HandleInput(*static_cast<QWindow*>(receiver), *e);
        break;
      case QEvent::Show:
        if (receiver->isWindowType() && AcceptsFocus(*static_cast<QWindow*>(receiver)))
          stale().emplace_back(static_cast<QWindow*>(receiver));
        break;
      case QEvent::Expose:
        if (receiver == awaitingMap() && static_cast<QWindow*>(receiver)->isExposed()) HandleShown(*awaitingMap());
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static void HandleShown(QWindow& w) {
    awaitingMap() = nullptr;
    if (&w == latest() && &w != QGuiApplication::focusWindow()) Request(w);
  }

  static void HandleInput(QWindow& w, const QEvent& e) {
    lastInputTime = static_cast<const QInputEvent&>(e).timestamp();
    if (e.type() != QEvent::MouseButtonPress && e.type() != QEvent::KeyPress) return;
    // What the user does now starts afresh: earlier requests no longer count.
    latest() = nullptr;
    stale().clear();
    if (e.type() == QEvent::MouseButtonPress && &w != QGuiApplication::focusWindow() && AcceptsFocus(w)) NoteRequest(&w);
  }
};

}  // namespace

void WatchActivation() {
  static bool installed = false;
  if (installed || !OnX11()) return;
  installed = true;
  static InputWatch watch;
  qApp->installEventFilter(&watch);
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &OnFocusWindowChanged);
}

void ActivateWindow(QWindow* w) {
  if (w == nullptr) return;
  if (!OnX11()) return w->requestActivate();
  NoteRequest(w);
  Request(*w);
}

void ActivateWindow(QWidget* w) {
  if (w == nullptr) return;
  QWidget* top = w->window();
  if (!OnX11() || top->windowHandle() == nullptr) return top->activateWindow();
  ActivateWindow(top->windowHandle());
}

bool HoldsKeyboard(const QWidget* w) {
  const QWidget* top = w->window();
  return top->isActiveWindow() && (latest() == nullptr || latest() == top->windowHandle());
}

unsigned long LastInputTime() { return lastInputTime; }

}  // namespace platform::detail
