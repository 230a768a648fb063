/*
 * Test hooks over the window records: a window whose record claims another process, timers fired
 * or checked at once by handle and id, how deep event delivery is right now, and the accessible
 * texts of a window and its child widgets.
 */
#include "platform/testing/win.h"

#include <QAccessible>
#include <QWidget>
#include <memory>

#include "platform/win/dispatch.h"
#include "platform/win/window.h"
#include "platform/win/window_record.h"

namespace platform::testing {

win::HWND CreateForeignWindow() {
  auto rec = std::make_unique<detail::WindowRecord>();
  rec->className = "Foreign";
  win::HWND h = detail::NewRecord(std::move(rec));
  // One more than this process's id, so the record reads as another process's window.
  detail::FindRecord(h)->processId = win::GetCurrentProcessId() + 1;
  return h;
}

}  // namespace platform::testing

namespace platform::testing {

void FireTimer(win::HWND h, win::UINT_PTR id) { detail::FireTimerNow(h, id); }

bool TimerExists(win::HWND h, win::UINT_PTR id) { return detail::HasTimer(h, id); }

win::UINT_PTR LastThreadTimerId() { return detail::LastThreadTimer(); }
int EventsBeingDelivered() { return detail::DeliveryDepth(); }

}  // namespace platform::testing

namespace platform::testing {

std::vector<std::u16string> AccessibleTexts(win::HWND h) {
  std::vector<std::u16string> out;
  QWidget* window = detail::WidgetOf(h);
  if (window == nullptr) return out;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  // The window's own texts come first, then its children's in findChildren order; each widget
  // gives name, value and description, and empty ones are skipped.
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (a == nullptr) continue;
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
      if (const QString text = a->text(kind); !text.isEmpty()) out.push_back(text.toStdU16String());
  }
  return out;
}

}  // namespace platform::testing
