// The buttons the window manager puts on the frame of a window of fixed size: a fixed dialog, a
// message box. Such a window is a dialog to the window manager: of the dialog type (ahead of the one
// the toolkit gives a plain window), transient for its owner where it has one (ApplyOwner), and
// asking for neither minimise nor maximise in the Motif hints the toolkit writes from the window's
// flags. Window managers that go by those hints draw neither button; one that keeps its buttons
// whatever the hints say (openbox) may draw minimise. Being a dialog, the window is handed the
// keyboard and gives it back by the window manager's own rules. Tool windows keep the utility type
// the toolkit gives them.
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include "platform/win/window_record.h"

namespace platform::detail {
namespace {

constexpr char kWindowTypes[] = "_q_xcb_wm_window_type";
constexpr int kDialog = 0x000080;  // the xcb platform's dialog window type

// The flags of the window asking for neither minimise nor maximise.
Qt::WindowFlags WithoutMinMax(Qt::WindowFlags flags) {
  // A plain window without customised flags gets every button from the toolkit.
  if ((flags & Qt::WindowType_Mask) == Qt::Window) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  return flags & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
}

}  // namespace

bool ShownWithoutMinMaxButtons(const QWindow* window) {
  return window != nullptr && (window->flags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) == 0 &&
         (window->type() == Qt::Tool || window->property(kWindowTypes).toInt() == kDialog);
}

void ShowWithoutMinMaxButtons(QWidget* window) {
  if (window == nullptr || !window->isWindow() || window->windowFlags().testFlag(Qt::FramelessWindowHint)) return;
  const Qt::WindowFlags flags = WithoutMinMax(window->windowFlags());
  if (flags != window->windowFlags()) window->setWindowFlags(flags);
  if (window->windowType() == Qt::Tool) return;
  // winId() makes the window native as a widget, and the toolkit would then make its siblings
  // native too: every control of the window it belongs to (a message box's owner).
  const bool sparedSiblings = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
  window->winId();
  QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, sparedSiblings);
  QWindow* handle = window->windowHandle();
  if (handle == nullptr || handle->property(kWindowTypes).toInt() == kDialog) return;
  handle->setProperty(kWindowTypes, kDialog);
  // The platform reads the types when the flags change: changed and set back, they take effect.
  const Qt::WindowFlags set = handle->flags();
  handle->setFlags(set ^ Qt::WindowContextHelpButtonHint);
  handle->setFlags(set);
}

}  // namespace platform::detail
