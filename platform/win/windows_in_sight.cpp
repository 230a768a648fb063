#include "platform/win/windows_in_sight.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "platform/win/soon_calls.h"
#include "platform/win/x11_server.h"

namespace platform::detail {
namespace {

// WM_STATE's first field, as the window manager writes it (none: never managed, or let go).
constexpr std::uint32_t kWithdrawn = 0;
constexpr std::uint32_t kNormal = 1;
constexpr std::uint32_t kIconic = 3;

// Looked at for every property change the server tells of: asked for once.
xcb_atom_t WmStateAtom() {
  static const xcb_atom_t atom = X11Atom("WM_STATE");
  return atom;
}

xcb_atom_t ActiveWindowAtom() {
  static const xcb_atom_t atom = X11Atom("_NET_ACTIVE_WINDOW");
  return atom;
}

xcb_window_t IdOf(const QWidget* w) { return X11WindowOf(w->windowHandle()); }

// The top-level widgets the program shows now that have an X window.
std::vector<QWidget*> ShownWindows() {
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const QWindow* window = w->windowHandle();
    if (w->isVisible() && window != nullptr && window->handle() != nullptr) out.push_back(w);
  }
  return out;
}

QWidget* ShownWindowOf(xcb_window_t id) {
  for (QWidget* w : ShownWindows())
    if (IdOf(w) == id) return w;
  return nullptr;
}

// Where the X server has the window: on the screen, and managed by the window manager (a popup, a
// tool tip or a shadow places itself).
struct Place {
  bool onScreen = false;
  bool managed = false;
};

Place PlaceOf(xcb_window_t id) {
  xcb_connection_t* c = X11Connection();
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
  Place place;
  if (reply != nullptr) place = {reply->map_state == XCB_MAP_STATE_VIEWABLE, reply->override_redirect == 0};
  std::free(reply);
  return place;
}

std::uint32_t WmStateOf(xcb_window_t id) {
  xcb_connection_t* c = X11Connection();
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, id, WmStateAtom(), XCB_ATOM_ANY, 0, 1), nullptr);
  std::uint32_t state = kWithdrawn;
  if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
    state = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
  std::free(reply);
  return state;
}

// Whether the window stands on the root, out of any frame of the window manager's.
bool OnRoot(xcb_window_t id) {
  xcb_connection_t* c = X11Connection();
  xcb_query_tree_reply_t* reply = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
  const bool onRoot = reply != nullptr && reply->parent == reply->root;
  std::free(reply);
  return onRoot;
}

// What became of a window off the screen.
enum class Sight {
  kIconic,      // minimised
  kHeldHidden,  // in its frame in the normal state: hidden by the window manager (the desktop shown)
  kWithdrawn,   // let go, or being let go (some window managers leave a stale WM_STATE behind)
};

Sight SightOf(xcb_window_t id) {
  const std::uint32_t state = WmStateOf(id);
  if (state == kIconic) return Sight::kIconic;
  if (state == kNormal && !OnRoot(id)) return Sight::kHeldHidden;
  return Sight::kWithdrawn;
}

// A window manager that lets a window go drops its _NET_WM_STATE, which the toolkit wrote before it
// first mapped the window: the states the program gave it (modal, kept on top) go back before it
// is mapped again.
void MarkStates(const QWidget* w) {
  std::vector<xcb_atom_t> wanted;
  if (w->isModal()) wanted.push_back(X11Atom("_NET_WM_STATE_MODAL"));
  if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) wanted.push_back(X11Atom("_NET_WM_STATE_ABOVE"));
  const xcb_window_t id = IdOf(w);
  const xcb_atom_t states = X11Atom("_NET_WM_STATE");
  xcb_connection_t* c = X11Connection();
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, id, states, XCB_ATOM_ATOM, 0, 64), nullptr);
  std::vector<xcb_atom_t> held;
  if (reply != nullptr && reply->format == 32) {
    const auto* first = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    held.assign(first, first + xcb_get_property_value_length(reply) / 4);
  }
  std::free(reply);
  bool added = false;
  for (xcb_atom_t state : wanted) {
    if (std::find(held.begin(), held.end(), state) != held.end()) continue;
    held.push_back(state);
    added = true;
  }
  if (added)
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, states, XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(held.size()),
                        held.data());
}

// The windows the server has mapped since the toolkit last showed them: a window the toolkit has
// just shown and the window manager not yet taken in is not out of sight, but on its way.
std::set<xcb_window_t>& SeenOnScreen() {
  static std::set<xcb_window_t> seen;
  return seen;
}

bool Seen(const QWidget* w) { return SeenOnScreen().count(IdOf(w)) != 0; }

// The windows mapped again here, raised (and a modal window given the keyboard) once they are on
// the screen.
std::vector<QPointer<QWidget>>& BroughtBack() {
  static std::vector<QPointer<QWidget>> back;
  return back;
}

void MapAgain(QWidget* w, Sight sight) {
  // The window manager holds it hidden (while the desktop is shown): it shows it again itself.
  if (sight == Sight::kHeldHidden) return;
  if (sight == Sight::kWithdrawn) MarkStates(w);
  xcb_map_window(X11Connection(), IdOf(w));
  xcb_flush(X11Connection());
  auto& back = BroughtBack();
  if (std::find(back.begin(), back.end(), w) == back.end()) back.emplace_back(w);
}

// Every window let go is mapped again; every modal window out of sight too, while another window of
// the program is on the screen.
void BringBack() {
  std::vector<QWidget*> modal;
  bool othersOnScreen = false;
  for (QWidget* w : ShownWindows()) {
    const Place place = PlaceOf(IdOf(w));
    if (!place.managed) continue;
    if (place.onScreen || !Seen(w)) {
      othersOnScreen = othersOnScreen || place.onScreen;
      continue;
    }
    if (w->isModal() && QApplication::activeModalWidget() != nullptr) {
      modal.push_back(w);
    } else if (SightOf(IdOf(w)) == Sight::kWithdrawn) {
      MapAgain(w, Sight::kWithdrawn);
      othersOnScreen = true;
    }
  }
  if (othersOnScreen)
    for (QWidget* w : modal) MapAgain(w, SightOf(IdOf(w)));
}

// The windows `owner` owns that were minimised alone come back over it.
void BringBackOwnedBy(const QWindow* owner) {
  for (QWidget* w : ShownWindows()) {
    const QWindow* window = w->windowHandle();
    if (window->transientParent() != owner || w->isModal() || !Seen(w)) continue;
    if (!PlaceOf(IdOf(w)).onScreen && SightOf(IdOf(w)) == Sight::kIconic) MapAgain(w, Sight::kIconic);
  }
}

// A window mapped again is on the screen: over the others, and the modal window on top has the
// keyboard.
void ShowOnTop(QWidget* w) {
  w->raise();
  if (QWidget* top = QApplication::activeModalWidget(); top != nullptr && top->isVisible()) top->activateWindow();
}

// Takes the window off the list of those mapped again here: true when it was on it.
bool TakeBroughtBack(const QWidget* w) {
  auto& back = BroughtBack();
  back.erase(std::remove(back.begin(), back.end(), nullptr), back.end());
  const auto it = std::find(back.begin(), back.end(), w);
  if (it == back.end()) return false;
  back.erase(it);
  return true;
}

// Looks once the events now waiting have run; one look stands for any number of notices.
void BringBackSoon() {
  static bool pending = false;
  if (pending) return;
  pending = true;
  CallSoon(qApp, [] {
    pending = false;
    BringBack();
  });
}

// The window manager made another window active: a window of ours activated from another window
// (of ours, or another program's) brings back what it owns. Its window made active again after
// none was (a window manager may pass the keyboard through none as a window goes) is no such
// activation.
void HandleActiveWindowChanged() {
  static xcb_window_t last = XCB_WINDOW_NONE;
  const xcb_window_t previous = last;
  last = X11WindowProperty(X11Root(), ActiveWindowAtom());
  if (last == previous || previous == XCB_WINDOW_NONE) return;
  if (QWidget* w = ShownWindowOf(last)) BringBackOwnedBy(w->windowHandle());
}

void HandleMapped(xcb_window_t id) {
  SeenOnScreen().insert(id);
  QWidget* w = ShownWindowOf(id);
  if (w == nullptr) return;
  if (TakeBroughtBack(w)) {
    const QPointer<QWidget> shown = w;
    CallSoon(qApp, [shown] {
      if (shown != nullptr) ShowOnTop(shown);
    });
  }
  BringBackOwnedBy(w->windowHandle());
  BringBackSoon();
}

class SightWatch : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    switch (e->response_type & 0x7F) {
      case XCB_MAP_NOTIFY: {
        const auto* m = static_cast<const xcb_map_notify_event_t*>(message);
        if (m->event == m->window && !m->override_redirect) HandleMapped(m->window);
        break;
      }
      case XCB_UNMAP_NOTIFY: {
        const auto* u = static_cast<const xcb_unmap_notify_event_t*>(message);
        if (u->event != u->window) break;
        if (ShownWindowOf(u->window) != nullptr) {
          BringBackSoon();
        } else {
          // Hidden by the toolkit: shown anew, it is on its way until mapped.
          SeenOnScreen().erase(u->window);
        }
        break;
      }
      case XCB_REPARENT_NOTIFY: {
        // Put back on the root: let go by the window manager.
        const auto* r = static_cast<const xcb_reparent_notify_event_t*>(message);
        if (r->event == r->window && ShownWindowOf(r->window) != nullptr) BringBackSoon();
        break;
      }
      case XCB_PROPERTY_NOTIFY: {
        const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
        if (p->atom == WmStateAtom()) BringBackSoon();
        if (p->atom == ActiveWindowAtom() && p->window == X11Root()) HandleActiveWindowChanged();
        break;
      }
      case XCB_DESTROY_NOTIFY:
        SeenOnScreen().erase(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

void BringBackWindowsOutOfSight() {
  static bool installed = false;
  if (installed || qApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) return;
  installed = true;
  // Asked of the server now rather than inside the reading of its events.
  WmStateAtom();
  ActiveWindowAtom();
  static SightWatch watch;
  qApp->installNativeEventFilter(&watch);
  // The window manager says on the root which window it made active: the root's changes are heard
  // beside what the toolkit hears of it.
  xcb_connection_t* c = X11Connection();
  xcb_get_window_attributes_reply_t* root = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, X11Root()), nullptr);
  const std::uint32_t mask = (root != nullptr ? root->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
  std::free(root);
  xcb_change_window_attributes(c, X11Root(), XCB_CW_EVENT_MASK, &mask);
}

}  // namespace platform::detail
