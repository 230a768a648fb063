// Waiting on the interface thread for something another program holds (a file another copy of the
// program is rewriting), with the windows answering meanwhile. What runs during the wait is what the
// window system asks of them: they repaint (the toolkit's own requests to paint too), follow the
// window manager (moves, sizes, activation and the keyboard's focus going with it) and answer its
// pings. Nothing else of the program's runs: typed keys and clicks wait in the queue until the wait
// is over, timers do not fire, the layer's work for soon (posted messages, a window destroyed from
// outside closed: win/soon_calls.h) is held and runs after the wait in the order it came, and a
// request to close a window is refused. So no command, timer, posted message or close starts in the
// middle of the work that waits.
//
// Off the interface thread (or with no application) the wait simply sleeps between its tries.
#pragma once

#include <chrono>
#include <functional>

namespace vb {

// The clock a wait measures its bound by; tests replace it (platform/testing/vb.h).
using WaitClock = std::function<std::chrono::steady_clock::time_point()>;

// Asks `ready` at once and then again each time events have run (at least every 20 ms) until it is
// true, and says so; false when it is still false after `bound`.
bool WaitAnswering(const std::function<bool()>& ready, std::chrono::milliseconds bound);

namespace detail {
WaitClock& AnsweringWaitClock();
}  // namespace detail

}  // namespace vb
