#include "platform/win/on_screen_wait.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform::detail {
namespace {

// Ends the wait when the window it watches is exposed.
class ExposeWatch : public QObject {
 public:
  explicit ExposeWatch(QEventLoop& loop) : loop_(loop) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Expose && static_cast<QWindow*>(o)->isExposed()) loop_.quit();
    return false;
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

bool WaitUntilShownOnScreen(QWidget& widget) {
  // Held by a guarded pointer: the window goes with its widget, which may go with its owner while
  // events run below.
  const QPointer<QWindow> window = widget.windowHandle();
  if (window == nullptr || window->isExposed()) return window != nullptr;
  QEventLoop loop;
  ExposeWatch watch(loop);
  window->installEventFilter(&watch);
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  QTimer::singleShot(2000, &loop, &QEventLoop::quit);
  loop.exec();
  if (window == nullptr) return false;
  window->removeEventFilter(&watch);
  return window->isExposed();
}

}  // namespace platform::detail
