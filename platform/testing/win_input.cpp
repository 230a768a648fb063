/*
 * Plays a user's input and the window system's behaviour into the toolkit for tests, building
 * events and delivering them at once through QApplication::sendEvent or QTest after finding the
 * widget behind each window handle. Key helpers translate virtual keys and modifier masks into Qt
 * keys, typed text and modifiers, and send them to an open popup or the focused control; the X
 * path builds native key codes, keysyms and state instead. The posted helpers queue work on the
 * application object for the next event-loop pass. A static map of guarded pointers follows
 * watched widgets, and the message-box helpers retry on each loop pass until a modal box is up.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QMessageBox>
#include <QTimer>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <map>
#include <QWidget>

#include "platform/testing/win.h"
#include "platform/vb/box_title_bar.h"
#include "platform/win/dispatch.h"
#include "platform/win/keys.h"
#include "platform/win/window_record.h"

namespace platform::testing {
namespace {

// Null when the handle has no widget; the input helpers below then send nothing.
QWidget* W(win::HWND h) { return detail::WidgetOf(h); }

// A function-local static, built on first use. Each QPointer turns null when its widget is
// deleted, which is what WidgetAlive reads.
std::map<int, QPointer<QWidget>>& watched() {
  static std::map<int, QPointer<QWidget>> w;
  return w;
}

// 2 gives the right button and 0x10 the middle one; every other value, 1 and 0 included, gives the
// left.
Qt::MouseButton Button(int b) {
  switch (b) {
    case 2: return Qt::RightButton;
    case 0x10: return Qt::MiddleButton;
    default: return Qt::LeftButton;
  }
}

// Only the shift, control and alt bits are read. kWin is ignored here and added by SendXKey
// itself.
Qt::KeyboardModifiers Mods(int m) {
  Qt::KeyboardModifiers k;
  if (m & 0x0004) k |= Qt::ShiftModifier;
  if (m & 0x0008) k |= Qt::ControlModifier;
  if (m & kAlt) k |= Qt::AltModifier;
  return k;
}

Qt::Key QtKey(int vk) {
  using namespace win;
  // Letters, digits and function keys run consecutively in both sets, so an offset maps them: 'C'
  // is 'A' + 2 and gives Key_A + 2, which is Key_C.
  if (vk >= 'A' && vk <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (vk - 'A'));
  if (vk >= '0' && vk <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (vk - '0'));
  if (vk >= VK_F1 && vk <= VK_F24) return static_cast<Qt::Key>(Qt::Key_F1 + (vk - VK_F1));
  switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_RMENU: return Qt::Key_AltGr;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    // An unlisted virtual key is still sent, as Key_unknown.
    default: return Qt::Key_unknown;
  }
}

QString Text(int vk, int mods, const std::u16string& given) {
  // Text the caller gives wins over everything, even with Control or Alt held.
  if (!given.empty()) return QString::fromStdU16String(given);
  // With Control or Alt held, a key types nothing, as a shortcut does.
  if ((mods & (0x0008 | kAlt)) != 0) return {};
  // Without Shift, adding 32 gives the lowercase letter: VK 'A' (65) types 'a' (97). With Shift
  // the uppercase code is typed.
  if (vk >= 'A' && vk <= 'Z') return QString(QChar((mods & 0x0004) ? vk : vk + 32));
  if (vk >= '0' && vk <= '9') return QString(QChar(vk));
  if (vk == win::VK_SPACE) return QStringLiteral(" ");
  // Return types a carriage return.
  if (vk == win::VK_RETURN) return QStringLiteral("\r");
  return {};
}

// Where a key typed in the window goes, as the window system sends it: into an open drop-down list
// first, else to the control of the window that has the focus, or the window itself.
QWidget* FocusIn(QWidget* w) {
  // An active popup takes the key whatever window `h` names, and passes it to its own focused
  // child when it has one.
  if (QWidget* list = QApplication::activePopupWidget()) return list->focusWidget() != nullptr ? list->focusWidget() : list;
  // The window's focus widget is used only when it lies inside `w`; otherwise the key goes to `w`
  // itself.
  return w->focusWidget() != nullptr && w->isAncestorOf(w->focusWidget()) ? w->focusWidget() : w;
}

void SendKey(QWidget* target, int vk, int mods, QEvent::Type type, const std::u16string& text) {
  QTest::sendKeyEvent(type == QEvent::KeyPress ? QTest::Press : QTest::Release, target, QtKey(vk), Text(vk, mods, text),
                      Mods(mods));
}

void Key(win::HWND h, int vk, int mods, QEvent::Type type, const std::u16string& text) {
  // The target is looked up when the key is sent, so it follows focus changes made by earlier
  // keys.
  if (QWidget* w = W(h)) SendKey(FocusIn(w), vk, mods, type, text);
}

// The key with the modifier keys held down around it, as the user types it; `target` tells where
// each key goes as it is typed.
template <class Target>
void ClickKey(Target target, int vk, int modifiers, const std::u16string& text) {
  struct Held {
    int mask;
    int vk;
  };
  // Modifiers go down in this order (Control, Shift, Alt) and come up in reverse.
  static const Held held[] = {{0x0008, win::VK_CONTROL}, {0x0004, win::VK_SHIFT}, {kAlt, win::VK_MENU}};
  // `target` is called again for every key, so once a key opens or closes a popup or a modal
  // window, later keys go wherever they then belong; a null target skips that key.
  auto send = [&target](int key, int mods, QEvent::Type type, const std::u16string& typed) {
    if (QWidget* w = target()) SendKey(w, key, mods, type, typed);
  };
  int down = 0;
  for (const Held& m : held) {
    // A modifier that is also the key being typed (VK_SHIFT with MK_SHIFT) is not pressed a second
    // time.
    if ((modifiers & m.mask) == 0 || vk == m.vk) continue;
    down |= m.mask;
    // Each press carries the modifiers already down, itself included: Ctrl+Shift sends Control
    // with control, then Shift with control and shift.
    send(m.vk, down, QEvent::KeyPress, {});
  }
  send(vk, modifiers, QEvent::KeyPress, text);
  send(vk, modifiers, QEvent::KeyRelease, text);
  // Each release carries the modifiers still down, itself included, and only then clears its own
  // bit.
  for (auto it = std::rbegin(held); it != std::rend(held); ++it) {
    if ((down & it->mask) == 0) continue;
    send(it->vk, down, QEvent::KeyRelease, {});
    down &= ~it->mask;
  }
}

// Keys as the X server names and numbers them on a US keyboard: key code, key symbol, Qt's key.
struct XKeyName {
  const char* name;
  quint32 code;
  quint32 keysym;
  int qtKey;
};
constexpr XKeyName kXKeys[] = {
    {"Alt_L", 64, 0xFFE9, Qt::Key_Alt},          {"Shift_L", 50, 0xFFE1, Qt::Key_Shift},
    {"Shift_R", 62, 0xFFE2, Qt::Key_Shift},      {"Control_L", 37, 0xFFE3, Qt::Key_Control},
    {"Super_L", 133, 0xFFEB, Qt::Key_Meta},      {"space", 65, 0x20, Qt::Key_Space},
    {"Escape", 9, 0xFF1B, Qt::Key_Escape},       {"Return", 36, 0xFF0D, Qt::Key_Return},
    {"Left", 113, 0xFF51, Qt::Key_Left},         {"Up", 111, 0xFF52, Qt::Key_Up},
    {"Right", 114, 0xFF53, Qt::Key_Right},       {"Down", 116, 0xFF54, Qt::Key_Down},
};
// The letter keys in US order and X key codes, with the Russian letter each types in group 1.
constexpr char kLetters[] = "qwertyuiopasdfghjklzxcvbnm";
// The index of a letter in kLetters picks its X key code here and its group-1 letter in kRussian.
constexpr quint32 kLetterCodes[] = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 38, 39, 40,
                                    41, 42, 43, 44, 45, 46, 52, 53, 54, 55, 56, 57, 58};
constexpr char16_t kRussian[] = u"йцукенгшщзфывапролдячсмитьб";

void SendXKey(win::HWND h, QEvent::Type type, const std::string& key, int mods, int group, bool groupSwitch) {
  QWidget* w = W(h);
  if (w == nullptr) return;
  quint32 code = 0, keysym = 0;
  int qtKey = 0;
  QString text;
  // The whole table is scanned and names must match exactly; an unknown name leaves code at 0.
  for (const XKeyName& k : kXKeys) {
    if (key == k.name) {
      code = k.code;
      keysym = k.keysym;
      qtKey = k.qtKey;
    }
  }
  // Only the lowercase letters of kLetters match, so "A" finds no code and is dropped below.
  if (key.size() == 1) {
    for (std::size_t i = 0; kLetters[i] != 0; ++i) {
      if (kLetters[i] != key[0]) continue;
      code = kLetterCodes[i];
      const QChar letter = group == 0 ? QChar(kLetters[i]) : QChar(kRussian[i]);
      // In group 0 the keysym is the ASCII letter; in group 1 it is the Russian letter's code
      // point plus 0x1000000.
      keysym = group == 0 ? static_cast<quint32>(key[0]) : 0x1000000 + letter.unicode();
      // Qt names a letter key by its uppercase letter, in either group.
      qtKey = letter.toUpper().unicode();
      // Text is typed only without Control, Alt or Win held; Shift gives the uppercase letter.
      if ((mods & (0x0008 | kAlt | kWin)) == 0) text = (mods & 0x0004) ? letter.toUpper() : letter;
    }
  }
  // A key found neither by name nor as a letter sends nothing.
  if (code == 0) return;
  // A group switch keeps the key's code but carries no Qt key and types nothing.
  if (groupSwitch) {
    keysym = 0xFE08;  // ISO_Next_Group
    qtKey = 0;
    text.clear();
  }
  // The group sits at bit 13 and up, with the modifier bits beneath it: group 1 with Shift gives
  // 0x2001.
  quint32 state = static_cast<quint32>(group) << 13;
  if (mods & 0x0004) state |= 0x01;
  if (mods & 0x0008) state |= 0x04;
  if (mods & kAlt) state |= 0x08;
  if (mods & kWin) state |= 0x40;
  Qt::KeyboardModifiers qm = Mods(mods);
  // Win becomes the Meta modifier here only, since Mods does not read it.
  if (mods & kWin) qm |= Qt::MetaModifier;
  // Unlike Key, this path does not look for an open popup.
  QWidget* target = w->focusWidget() != nullptr && w->isAncestorOf(w->focusWidget()) ? w->focusWidget() : w;
  QKeyEvent e(type, qtKey, qm, code, keysym, state, text);
  QApplication::sendEvent(target, &e);
}

// Mouse input goes straight to the window's widget, through the application's delivery (and so
// through the window layer), as the window system's would.
void Mouse(win::HWND h, QEvent::Type type, int x, int y, int button, int modifiers) {
  QWidget* w = W(h);
  if (w == nullptr) return;
  const QPoint at(x, y);
  // A move has no button of its own. A press lists its button among those held, and a release
  // lists none.
  const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Button(button);
  Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(b) : Qt::MouseButtons();
  // A move with a button given reports that button as held, which makes it a drag.
  if (type == QEvent::MouseMove && button != 0) held = Button(button);
  const QPoint global = w->mapToGlobal(at);
  // The pointer is set before the event is sent, so code handling the event already reads this
  // position.
  detail::SetTestCursor(global.x(), global.y());
  QMouseEvent e(type, at, global, b, held, Mods(modifiers));
  // The event goes to `w` itself, not to a child under the point.
  QApplication::sendEvent(w, &e);
}

}  // namespace

void MouseDown(win::HWND h, int x, int y, int button, int modifiers) {
  Mouse(h, QEvent::MouseButtonPress, x, y, button, modifiers);
}
void MouseUp(win::HWND h, int x, int y, int button, int modifiers) {
  Mouse(h, QEvent::MouseButtonRelease, x, y, button, modifiers);
}
void Click(win::HWND h, int x, int y, int button, int modifiers) {
  // Both halves are sent at once, at the same point.
  MouseDown(h, x, y, button, modifiers);
  MouseUp(h, x, y, button, modifiers);
}
void MouseMove(win::HWND h, int x, int y, int button) { Mouse(h, QEvent::MouseMove, x, y, button, 0); }
void KeyDown(win::HWND h, int vk, int modifiers, const std::u16string& text) {
  Key(h, vk, modifiers, QEvent::KeyPress, text);
}
void KeyUp(win::HWND h, int vk, int modifiers, const std::u16string& text) {
  Key(h, vk, modifiers, QEvent::KeyRelease, text);
}
void KeyClick(win::HWND h, int vk, int modifiers, const std::u16string& text) {
  // The widget is looked up again for each key, so once the window is gone the remaining keys are
  // skipped.
  ClickKey([h] { QWidget* w = W(h); return w != nullptr ? FocusIn(w) : nullptr; }, vk, modifiers, text);
}
void InputMethodCommit(win::HWND h, const std::u16string& text) {
  QWidget* w = W(h);
  if (w == nullptr) return;
  QInputMethodEvent e;
  // The whole text arrives in one event, with no composing text before it.
  e.setCommitString(QString::fromStdU16String(text));
  QApplication::sendEvent(FocusIn(w), &e);
}
void DropText(win::HWND h, int x, int y, const std::u16string& text) {
  QWidget* w = W(h);
  if (w == nullptr) return;
  // Drops reach the widget under the point (a scroll area's viewport), entered first.
  QWidget* target = w->childAt(x, y) != nullptr ? w->childAt(x, y) : w;
  // The point is converted into the target's own coordinates, since both events go to the target.
  const QPointF at = target->mapFrom(w, QPointF(x, y));
  // The data lives on the stack; the events only point to it, and both are delivered before it
  // goes.
  QMimeData data;
  data.setText(QString::fromStdU16String(text));
  // Enter comes first so the target can accept the drag before the drop; both offer only a copy,
  // with the left button and no modifiers.
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}
void XKeyDown(win::HWND h, const std::string& key, int modifiers, int group, bool groupSwitch) {
  SendXKey(h, QEvent::KeyPress, key, modifiers, group, groupSwitch);
}
void XKeyUp(win::HWND h, const std::string& key, int modifiers, int group, bool groupSwitch) {
  SendXKey(h, QEvent::KeyRelease, key, modifiers, group, groupSwitch);
}
void ResetKeyboard() {
  // Held keys are released before the layout goes back to the first.
  detail::ReleaseHeldKeys();
  detail::ResetKeyboardLayout();
}
void ShowAndWait(win::HWND h) {
  if (QWidget* w = W(h)) {
    // The wait's result is ignored: a window that is never exposed simply returns once QTest gives
    // up.
    w->show();
    (void)QTest::qWaitForWindowExposed(w);
  }
}

}  // namespace platform::testing

namespace platform::testing {

void PostClick(win::HWND h, int x, int y) {
  // Queued on the application object, the click runs at the next event processing; `h`, `x` and
  // `y` are captured by value.
  QMetaObject::invokeMethod(
      qApp, [h, x, y] { Click(h, x, y); }, Qt::QueuedConnection);
}

void PostAction(std::function<void()> action) {
  QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

}  // namespace platform::testing

namespace platform::testing {

int WatchWidget(win::HWND h) {
  // Ids start at 1 and only grow, so none is reused. Watching a handle with no widget stores null,
  // which reads as not alive.
  static int next = 0;
  watched()[++next] = detail::WidgetOf(h);
  return next;
}

bool WidgetAlive(int watch) {
  auto it = watched().find(watch);
  // An id that was never handed out counts as not alive.
  return it != watched().end() && !it->second.isNull();
}

void CloseByUser(win::HWND h) {
  // close() sends the top-level window a close event, which its handler may refuse.
  if (QWidget* w = detail::WidgetOf(h)) w->window()->close();
}

bool ShowsBusyPointer(win::HWND h) {
  QWidget* w = detail::WidgetOf(h);
  // Only the top-level window's own pointer is read.
  return w != nullptr && w->window()->cursor().shape() == Qt::WaitCursor;
}

bool ShowsHandPointer(win::HWND h) {
  QWidget* w = detail::WidgetOf(h);
  // WA_SetCursor is set only when the widget was given a pointer of its own, so a hand pointer
  // inherited from a parent does not count.
  return w != nullptr && w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

}  // namespace platform::testing

namespace platform::testing {

void ReturnToEventLoop() {
  // The plain call does not deliver deferred deletions; the second one does, so widgets marked for
  // later deletion are destroyed here.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// Reads the modal message box up now into `seen` and presses its button with that caption; false
// when no message box is modal now.
bool PressInMessageBoxNow(const std::u16string& button, RealMessageBox* seen) {
  // Only a QMessageBox counts; any other modal window gives false.
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr) return false;
  *seen = RealMessageBox{};
  seen->title = box->windowTitle().toStdU16String();
  seen->text = box->text().toStdU16String();
  const QRect frame = box->frameGeometry();
  // Qt's right and bottom are inclusive, so 1 is added to make exclusive edges: a 100-pixel frame
  // at left 10 gives right 110.
  seen->place = win::RECT{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
  if (QScreen* screen = box->screen()) {
    const QRect area = screen->availableGeometry();
    seen->screen = win::RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
  }
  // The label is found by its object name; without it, textWidth and widestLine stay 0.
  if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    seen->textWidth = label->contentsRect().width();
    // The text is split at line feeds and each line measured in the label's font; the widest is
    // kept.
    for (const QString& line : box->text().split(QLatin1Char('\n')))
      seen->widestLine = std::max(seen->widestLine, QFontMetrics(label->font()).horizontalAdvance(line));
  }
  const Qt::WindowFlags flags = box->windowFlags();
  // The manager frames the box unless it is frameless, and a close box counts only with that
  // frame.
  seen->managerFrame = !flags.testFlag(Qt::FramelessWindowHint);
  seen->closeBox = seen->managerFrame && flags.testFlag(Qt::WindowCloseButtonHint);
  if (QLabel* bar = platform::detail::OwnTitleBarOf(*box)) seen->titleBar = bar->text().toStdU16String();
  QAbstractButton* press = nullptr;
  for (QAbstractButton* b : box->buttons()) {
    seen->buttons.push_back(b->text().toStdU16String());
    // Every caption is recorded. The match is exact, and of two buttons with the same caption the
    // last one is pressed.
    if (b->text().toStdU16String() == button) press = b;
  }
  // With no matching button the box stays up, and true is still returned.
  if (press != nullptr) press->click();
  return true;
}

// Tries at each pass of the event loop, for a minute, until a message box is up.
void PressWhenUp(const std::u16string& button, RealMessageBox* seen, std::chrono::steady_clock::time_point giveUp) {
  // A zero-delay timer fires at the next event-loop pass, a modal box's own loop included. Each
  // miss schedules another try until giveUp passes, after which nothing more happens.
  QTimer::singleShot(0, [button, seen, giveUp] {
    if (!PressInMessageBoxNow(button, seen) && std::chrono::steady_clock::now() < giveUp) PressWhenUp(button, seen, giveUp);
  });
}

}  // namespace

void PressInNextMessageBox(const std::u16string& button, RealMessageBox* seen) {
  // Returns at once; the press itself happens from the event loop.
  PressWhenUp(button, seen, std::chrono::steady_clock::now() + std::chrono::minutes(1));
}

bool KeyClickInModalWindow(int vk, int modifiers, const std::u16string& text) {
  // False without sending anything when no modal window is up; otherwise true, even if a key finds
  // no target.
  if (QApplication::activeModalWidget() == nullptr) return false;
  // Each key looks up the modal window again, so the keys after one that closes it go to the modal
  // window then up, or nowhere.
  ClickKey([] {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? FocusIn(modal) : nullptr;
  }, vk, modifiers, text);
  return true;
}

bool PressEscapeInModalWindow() { return KeyClickInModalWindow(win::VK_ESCAPE); }
win::HWND ModalWindow() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr ? platform::detail::HandleOfWidget(modal) : 0;
}

bool CloseModalWindowByUser() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return false;
  // close() only asks the window to close, and true is returned whether or not it does.
  modal->close();
  return true;
}

}  // namespace platform::testing
