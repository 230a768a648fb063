#include "platform/win/soon_calls.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <deque>
#include <utility>

namespace platform::detail {
namespace {

struct Kept {
  QPointer<QObject> context;
  std::function<void()> call;
};

int holds = 0;
bool nextPosted = false;

std::deque<Kept>& kept() {
  static std::deque<Kept> calls;
  return calls;
}

void PostNext();

// Runs the call kept first, the next one on an event of its own: a call that waits in a loop of its
// own (a message box) lets the others run meanwhile, as they would have.
void RunNextKept() {
  nextPosted = false;
  if (holds > 0 || kept().empty()) return;
  Kept next = std::move(kept().front());
  kept().pop_front();
  if (!kept().empty()) PostNext();
  if (next.context != nullptr) next.call();
}

void PostNext() {
  if (nextPosted || QCoreApplication::instance() == nullptr) return;
  nextPosted = true;
  QMetaObject::invokeMethod(QCoreApplication::instance(), &RunNextKept, Qt::QueuedConnection);
}

void Due(const QPointer<QObject>& context, std::function<void()>& call) {
  if (holds == 0 && kept().empty()) return call();
  kept().push_back({context, std::move(call)});
}

}  // namespace

void CallSoon(QObject* context, std::function<void()> call) {
  QMetaObject::invokeMethod(
      context, [guard = QPointer<QObject>(context), call = std::move(call)]() mutable { Due(guard, call); },
      Qt::QueuedConnection);
}

SoonCallsHeld::SoonCallsHeld() { ++holds; }

SoonCallsHeld::~SoonCallsHeld() {
  if (--holds == 0 && !kept().empty()) PostNext();
}

}  // namespace platform::detail
