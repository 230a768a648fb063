/*
 * Gives the runtime's form its window and routes the window system's messages to the form's
 * events. Loading runs Form_Initialize once per life of the object, resets the form's state,
 * creates a widget attached under a handle with FormProc as its procedure, registers the handle,
 * loads the controls and then runs Form_Load. Unloading asks Form_QueryUnload and Form_Unload, and
 * Discard then tears everything down while the object stays reusable. A modal Show runs a nested
 * event loop that Hide and Discard quit; a test script drives it with a queued action. One static
 * pointer tracks the form deemed active, so a Deactivate always comes before the next Activate.
 */
#include "platform/vb/form.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <unordered_map>

#include "platform/gdi/types.h"
#include "platform/script/script.h"
#include "platform/vb/control_core.h"
#include "platform/vb/error.h"
#include "platform/vb/form_impl.h"
#include "platform/win/activation.h"
#include "platform/win/keys.h"
#include "platform/win/window.h"
#include "platform/win/window_record.h"

namespace vb {

using platform::detail::Px;
using platform::detail::Tw;

namespace {

// Handle-to-form map filled by LoadWindow and emptied by Discard and the destructor; FormProc
// hands a message for a handle not in it straight to DefWindowProcA.
std::unordered_map<win::HWND, Form*>& formsByHandle() {
  static std::unordered_map<win::HWND, Form*> m;
  return m;
}

// The form whose Activate ran last without a Deactivate since: the one the program deems active.
// Deactivate of the old form always comes before Activate of the new one, whatever order the window
// system reports them in.
Form* activeForm = nullptr;

win::LRESULT FormEvents(Form* f, win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l);

// When the handler does not run to its end through FromEventLoop (failed still true), the message
// is answered with 0 and gets no default processing.
win::LRESULT FormProc(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
  auto it = formsByHandle().find(h);
  if (it == formsByHandle().end()) return win::DefWindowProcA(h, msg, w, l);
  win::LRESULT result = 0;
  bool failed = true;
  platform::detail::FromEventLoop([&] {
    result = FormEvents(it->second, h, msg, w, l);
    failed = false;
  });
  return failed ? 0 : result;
}

// Move, show and size refresh the frame. Key events are passed by reference, so a handler that
// sets the code to 0 swallows the key: returning 0 skips DefWindowProcA. While designing, no key
// event is raised.
win::LRESULT FormEvents(Form* f, win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
  switch (msg) {
    case win::WM_MOVE:
    case win::WM_SHOWWINDOW:
      f->ApplyFrame();
      break;
    case win::WM_SIZE:
      f->ApplyFrame();
      f->RaiseResize();
      break;
    case win::WM_ACTIVATE:
      f->RaiseActivate(w != win::WA_INACTIVE);
      break;
    case win::WM_CLOSE:
      // The close box asks the form; a form that stays loaded keeps its window.
      f->CloseByUser();
      return 0;
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN: {
      int code = static_cast<int>(w);
      if (!f->Designing()) f->RaiseKeyDown(code, platform::detail::ShiftState());
      if (code == 0) return 0;
      // Enter and Esc that reach the form itself (it has the keyboard, or the window that had it,
      // a read-only text, took no action on them) go to its default and cancel buttons.
      if (msg == win::WM_KEYDOWN && !f->Designing() && platform::detail::PressDialogButton(*f, code)) return 0;
      break;
    }
    case win::WM_KEYUP:
    case win::WM_SYSKEYUP: {
      int code = static_cast<int>(w);
      if (!f->Designing()) f->RaiseKeyUp(code, platform::detail::ShiftState());
      if (code == 0) return 0;
      break;
    }
    case win::WM_CHAR: {
      int ascii = static_cast<int>(w);
      if (!f->Designing()) f->RaiseKeyPress(ascii);
      if (ascii == 0) return 0;
      break;
    }
    default:
      break;
  }
  return win::DefWindowProcA(h, msg, w, l);
}

// Maps a border style to Qt flags. vbFixedSingle with a control box gives a titled window with a
// system menu and close button but no minimise or maximise buttons. vbSizable, and any value not
// listed, goes to the default branch and also gets them. Tool windows never get a system menu.
Qt::WindowFlags FlagsFor(int borderStyle, bool controlBox, bool onTop) {
  Qt::WindowFlags f;
  switch (borderStyle) {
    case vbBSNone:
      f = Qt::Window | Qt::FramelessWindowHint;
      break;
    case vbFixedToolWindow:
    case vbSizableToolWindow:
      f = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (controlBox) f |= Qt::WindowCloseButtonHint;
      break;
    case vbFixedSingle:
    case vbFixedDouble:
      f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (controlBox) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      break;
    default:
      f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      if (controlBox) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
      break;
  }
  if (onTop) f |= Qt::WindowStaysOnTopHint;
  return f;
}

// The same for a loaded window: one whose window menu lost Close keeps its close button off.
Qt::WindowFlags FlagsOf(win::HWND h, int borderStyle, bool controlBox, bool onTop) {
  Qt::WindowFlags f = FlagsFor(borderStyle, controlBox, onTop);
  if (!platform::detail::UserMayClose(h)) f &= ~Qt::WindowCloseButtonHint;
  return f;
}

}  // namespace

Form::Form() : d_(std::make_unique<Impl>()) {}

// Clears the active pointer and the map entry so neither refers to a dead form; the widget is
// hidden now and destroyed later, since this may run inside one of its own events.
Form::~Form() {
  if (activeForm == this) activeForm = nullptr;
  if (d_->handle != 0) formsByHandle().erase(d_->handle);
  if (d_->widget != nullptr) {
    d_->widget->hide();
    platform::detail::DestroyWidgetWhenEventsReturn(d_->widget);
  }
}

void Form::EnsureLoaded() {
  if (IsLoaded()) return;
  LoadWindow();
  if (!IsLoaded()) Raise(err::kObjectWasUnloaded);
}

void Form::Load() {
  if (!IsLoaded()) LoadWindow();
}

// Form_Initialize runs before the reset, and only when the flag was clear. The reset clears the
// flag too, so it is set again; otherwise the next load would initialise once more.
void Form::LoadWindow() {
  if (!d_->initialized) {
    d_->initialized = true;
    Form_Initialize();
  }
  *d_ = Impl{};
  d_->initialized = true;
  // Created from the freshly reset defaults, with stay-on-top off.
  auto* w = new QWidget(nullptr, FlagsFor(d_->borderStyle, d_->controlBox, false));
  // Closing must not delete or quit: the close box reaches the form as WM_CLOSE and goes through
  // CloseByUser.
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->setAttribute(Qt::WA_QuitOnClose, false);
  w->setFont(platform::detail::ToQFont(d_->font));
  w->setAutoFillBackground(true);
  platform::detail::ApplyColors(w, d_->back, vbButtonText);
  w->resize(Px(4800), Px(3600));
  d_->widget = w;
  d_->handle = platform::detail::AttachWidget(w, "ThunderFormDC", &FormProc);
  // Registered before the controls and Form_Load, so messages they cause already reach this form.
  formsByHandle()[d_->handle] = this;
  LoadControls(d_->handle);
  Form_Load();
}

// Order matters: a window minimised while shown is first restored, then shown in its state. Full
// screen is used only for a maximised form that covers the screen while panels are on it.
void Form::Show(int modal, Form* owner) {
  EnsureLoaded();
  QWidget* w = d_->widget;
  if (modal == vbModal && w->isVisible()) Raise(err::kFormAlreadyShown);
  if (owner != nullptr && owner != this) win::SetWindowLongA(d_->handle, win::GWL_HWNDPARENT, owner->hWnd());
  if (modal == vbModal) w->setWindowModality(Qt::ApplicationModal);
  if (d_->borderStyle != vbSizable) platform::detail::ShowWithoutMinMaxButtons(w);
  if (d_->fillsWorkArea) d_->FillWorkArea();
  // Shown already but minimised (alone, by the window manager): shown again, it comes back.
  if (w->isVisible() && w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
  if (w->isMinimized()) {
    w->showMinimized();
  } else if (d_->coversScreen && WindowState() == vbMaximized && d_->PanelsOnScreen()) {
    w->showFullScreen();
  } else if (w->isMaximized()) {
    w->showMaximized();
  } else {
    w->show();
  }
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
  if (!w->testAttribute(Qt::WA_ShowWithoutActivating)) platform::detail::ActivateWindow(w);
  if (modal != vbModal) return;

  if (platform::script::Active()) {
    // Tests drive a modal form with a queued action; without one the form fails the test and is
    // hidden at once instead of waiting for a person.
    std::function<void()> action;
    if (!platform::detail::ModalActions().empty()) {
      action = std::move(platform::detail::ModalActions().front());
      platform::detail::ModalActions().pop_front();
    }
    // The guard turns null if the widget is destroyed, for instance by an action that unloads the
    // form. The zero-delay timer fires only once the nested loop below runs.
    QPointer<QWidget> guard = w;
    QTimer::singleShot(0, w, [this, action, guard] {
      if (action) action();
      if (guard != nullptr && guard->isVisible() && d_->modalLoop != nullptr) {
        platform::script::Take(platform::script::Shown{platform::script::Kind::Other, Caption(), u"modal form"});
        Hide();
      }
    });
  }
  // The loop lives on this stack frame, and its pointer is published so Hide and Discard can quit
  // it. exec is skipped when the form is already hidden, for instance by Form_Activate.
  QEventLoop loop;
  d_->modalLoop = &loop;
  if (w->isVisible()) loop.exec();
  d_->modalLoop = nullptr;
  // The widget is null after Discard; a hidden survivor goes back to non-modal, so a later
  // modeless Show is not modal.
  if (d_->widget != nullptr && !d_->widget->isVisible()) d_->widget->setWindowModality(Qt::NonModal);
}

// Quitting the loop is what makes a pending modal Show return.
void Form::Hide() {
  EnsureLoaded();
  d_->widget->hide();
  if (d_->modalLoop != nullptr) d_->modalLoop->quit();
}

bool Form::Unload() { return UnloadWithMode(vbFormCode); }

void Form::CloseByUser() { UnloadWithMode(vbFormControlMenu); }

// Returns true when the form is not loaded or is already being discarded, so a nested Unload does
// not recurse. After each event the form is checked again: a handler that unloaded it itself
// leaves nothing to discard.
bool Form::UnloadWithMode(int mode) {
  if (!IsLoaded() || d_->unloading) return true;
  int cancel = 0;
  Form_QueryUnload(cancel, mode);
  if (cancel != 0) return false;
  if (!IsLoaded()) return true;
  Form_Unload(cancel);
  if (cancel != 0) return false;
  if (!IsLoaded()) return true;
  Discard();
  return true;
}

void Form::Terminate() {
  if (IsLoaded()) Discard();
  Form_Terminate();
  d_->initialized = false;
}

// The unloading flag is set first, so Resize events raised while the window goes are ignored and
// nested unloads return at once. The map entry is erased before DestroyWindow, so messages sent
// during destruction get only default processing.
void Form::Discard() {
  d_->unloading = true;
  if (activeForm == this) activeForm = nullptr;
  if (d_->modalLoop != nullptr) d_->modalLoop->quit();
  UnloadControls();
  formsByHandle().erase(d_->handle);
  win::DestroyWindow(d_->handle);
  if (QWidget* w = d_->widget.data()) {
    // The window may be handling the event that unloads it: it goes when the events return.
    w->hide();
    platform::detail::DestroyWidgetWhenEventsReturn(w);
  }
  QEventLoop* loop = d_->modalLoop;  // a modal Show still running returns when its loop ends
  *d_ = Impl{};
  // Kept set so the next load does not run Form_Initialize again; only Terminate clears it.
  d_->initialized = true;
  d_->modalLoop = loop;
}

void Form::RaiseResize() {
  if (IsLoaded() && !Designing() && !d_->unloading) Form_Resize();
}

// With A active and B activating, the pointer is cleared before A's Deactivate, so a nested
// activation sees no active form. B is recorded before Activate runs. A late inactive message for
// A then finds the pointer on B and does nothing.
void Form::RaiseActivate(bool active) {
  if (!IsLoaded() || Designing()) return;
  if (active) {
    if (activeForm == this) return;
    if (Form* old = activeForm) {
      activeForm = nullptr;
      old->Form_Deactivate();
    }
    activeForm = this;
    Form_Activate();
  } else if (activeForm == this) {
    activeForm = nullptr;
    Form_Deactivate();
  }
}

bool Form::Visible() {
  EnsureLoaded();
  return d_->widget->isVisible();
}
void Form::Visible(bool v) { v ? Show() : Hide(); }

std::u16string Form::Caption() {
  EnsureLoaded();
  return win::GetWindowTextA(d_->handle);
}
void Form::Caption(const std::u16string& v) {
  EnsureLoaded();
  win::SetWindowTextA(d_->handle, v);
}

// Minimised is tested first. Full screen, or a fixed-border form that fills the work area, reads
// as maximised.
int Form::WindowState() {
  EnsureLoaded();
  const auto s = d_->widget->windowState();
  if (s & Qt::WindowMinimized) return vbMinimized;
  if ((s & (Qt::WindowMaximized | Qt::WindowFullScreen)) || d_->fillsWorkArea) return vbMaximized;
  return vbNormal;
}
// A vbFixedSingle form set to vbMaximized gets no Qt state and is sized to the work area. A
// vbSizable form gets Qt::WindowMaximized, and filling is turned off for any other value.
void Form::WindowState(int v) {
  EnsureLoaded();
  if (v != vbNormal && v != vbMinimized && v != vbMaximized) Raise(err::kInvalidPropertyValue);
  // A fixed border keeps the user from sizing the window, not the window from filling the screen.
  d_->fillsWorkArea = v == vbMaximized && FixedSize(d_->borderStyle);
  if (d_->fillsWorkArea) {
    d_->widget->setWindowState(Qt::WindowNoState);
    d_->FillWorkArea();
    return;
  }
  d_->widget->setWindowState(v == vbMinimized ? Qt::WindowMinimized : v == vbMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
}

int Form::BorderStyle() {
  EnsureLoaded();
  return d_->borderStyle;
}
// Valid values run from 0 to 5. Qt hides a widget whose window flags change, so visibility is
// remembered and restored, and stay-on-top is carried over from the current flags. The owner is
// applied again after the change.
void Form::BorderStyle(int v) {
  EnsureLoaded();
  if (v < vbBSNone || v > vbSizableToolWindow) Raise(err::kInvalidPropertyValue);
  d_->borderStyle = v;
  QWidget* w = d_->widget;
  const bool visible = w->isVisible();
  w->setWindowFlags(FlagsOf(d_->handle, v, d_->controlBox, w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)));
  platform::detail::ApplyOwner(d_->handle);
  if (FixedSize(v)) {
    // Locks the current size; a sizable style lifts the limits again.
    w->setFixedSize(w->size());  // the user cannot size a fixed window
  } else {
    w->setMinimumSize(0, 0);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  if (visible) w->show();
}

bool Form::ControlBox() {
  EnsureLoaded();
  return d_->controlBox;
}
void Form::ControlBox(bool v) {
  EnsureLoaded();
  d_->controlBox = v;
  QWidget* w = d_->widget;
  const bool visible = w->isVisible();
  w->setWindowFlags(FlagsOf(d_->handle, d_->borderStyle, v, w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)));
  platform::detail::ApplyOwner(d_->handle);
  if (visible) w->show();
}

int Form::MousePointer() {
  EnsureLoaded();
  return d_->mousePointer;
}
// vbDefault drops the widget's own cursor instead of setting one.
void Form::MousePointer(int v) {
  EnsureLoaded();
  d_->mousePointer = v;
  if (v == vbDefault) {
    d_->widget->unsetCursor();
  } else {
    d_->widget->setCursor(platform::detail::CursorOf(v));
  }
}

bool Form::KeyPreview() {
  EnsureLoaded();
  return d_->keyPreview;
}
void Form::KeyPreview(bool v) {
  EnsureLoaded();
  d_->keyPreview = v;
}

bool Form::Enabled() {
  EnsureLoaded();
  return d_->widget->isEnabled();
}
void Form::Enabled(bool v) {
  EnsureLoaded();
  d_->widget->setEnabled(v);
}

vb::StdFont Form::Font() {
  EnsureLoaded();
  return d_->font;
}
void Form::Font(const vb::StdFont& v) {
  EnsureLoaded();
  d_->font = v;
  d_->widget->setFont(platform::detail::ToQFont(v));
}

OLE_COLOR Form::BackColor() {
  EnsureLoaded();
  return d_->back;
}
void Form::BackColor(OLE_COLOR v) {
  EnsureLoaded();
  d_->back = v;
  platform::detail::ApplyColors(d_->widget, v, vbButtonText);
}

win::HWND Form::hWnd() {
  EnsureLoaded();
  return d_->handle;
}

}  // namespace vb

namespace platform::detail {

// Each modal Show under a test script takes the front action, so the actions serve modal forms in
// the order they are shown.
std::deque<std::function<void()>>& ModalActions() {
  static std::deque<std::function<void()>> q;
  return q;
}

}  // namespace platform::detail
