// Inside the layer only: the work the layer does soon rather than at once, on the interface thread,
// once the event under way has returned: a posted message handed to its window procedure, a window
// destroyed from outside closed. Such work is the program's own, and a wait for another program
// (vb::WaitAnswering) holds it: while a hold lives, a call that comes due is kept, and the calls
// kept run after the last hold has gone, one to an event, in the order they came; a call that comes
// due meanwhile waits behind them.
#pragma once

#include "platform/layer_only.h"

#include <functional>

class QObject;

namespace platform::detail {

// Runs `call` once the events now waiting have run (later when a hold keeps it); never when
// `context` has gone first.
void CallSoon(QObject* context, std::function<void()> call);

// Holds the calls due while it lives; holds nest.
class SoonCallsHeld {
 public:
  SoonCallsHeld();
  ~SoonCallsHeld();
  SoonCallsHeld(const SoonCallsHeld&) = delete;
  SoonCallsHeld& operator=(const SoonCallsHeld&) = delete;
};

}  // namespace platform::detail
