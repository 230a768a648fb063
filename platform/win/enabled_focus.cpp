#include "platform/win/enabled_focus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

namespace platform::detail {
namespace {

// Each window's control that last had the keyboard.
std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>>& lastFocus() {
  static std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> v;
  return v;
}

void NoteFocus(QWidget* now) {
  if (now == nullptr) return;
  auto& v = lastFocus();
  std::erase_if(v, [now](const auto& p) { return p.first.isNull() || p.second.isNull() || p.first == now->window(); });
  v.emplace_back(now->window(), now);
}

// The window enabled again without a control holding its focus gets its last one back: the
// keyboard goes there at once when the window is active, else when it is next activated.
void GiveFocusBack(QWidget* window) {
  if (!window->isEnabled() || window->focusWidget() != nullptr) return;
  for (const auto& [w, control] : lastFocus()) {
    if (w != window || control.isNull()) continue;
    if (control->isEnabled() && control->isVisibleTo(window) && control->window() == window)
      control->setFocus(Qt::ActiveWindowFocusReason);
    return;
  }
}

class EnableWatch : public QObject {
 protected:
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (e->type() == QEvent::EnabledChange && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
      GiveFocusBack(static_cast<QWidget*>(receiver));
    return false;
  }
};

}  // namespace

void KeepFocusThroughDisable() {
  static bool installed = false;
  if (installed || qApp == nullptr) return;
  installed = true;
  static EnableWatch watch;
  qApp->installEventFilter(&watch);
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { NoteFocus(now); });
}

}  // namespace platform::detail
