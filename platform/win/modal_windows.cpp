#include "platform/win/modal_windows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform {
namespace {

ChangeNotice gone;

// Every modal window of the program is a widget, whatever shows it (the layer's dialogs and
// message boxes, a modal form, a question the toolkit's own file dialog asks), and each one that
// goes is hidden first, also when it is destroyed shown.
class HideWatch : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Hide || !object->isWidgetType()) return false;
    const auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow() && widget->isModal()) gone.Tell();
    return false;
  }
};

void WatchHides() {
  static bool watching = false;
  if (watching || qApp == nullptr) return;
  watching = true;
  static HideWatch watch;
  qApp->installEventFilter(&watch);
}

}  // namespace

bool ModalWindowShown() { return qApp != nullptr && QApplication::activeModalWidget() != nullptr; }

ChangeNotice& ModalWindowGone() {
  WatchHides();
  return gone;
}

}  // namespace platform
