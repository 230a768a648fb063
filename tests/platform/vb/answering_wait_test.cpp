// A wait on the interface thread keeps the windows answering without letting anything of the
// program's own run in the middle of the work that waits: the toolkit's events run, timers do not
// fire and posted messages are not handed on until the wait is over. The wait ends when it is
// ready, or once its bound has passed by its clock. (A close asked from outside meanwhile, a window
// destroyed from outside, the window manager's pings and repaints: forms_x11_test.cpp.)
#include "platform/vb/answering_wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <vector>

#include "platform/testing/vb.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

namespace {
using Clock = std::chrono::steady_clock;

std::vector<win::UINT> posted;

win::LRESULT CALLBACK_Poster(win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) {
  if (msg >= win::WM_USER) posted.push_back(msg);
  return win::DefWindowProc(h, msg, w, l);
}

win::HWND MakeWindow() {
  win::WNDCLASSA wc;
  wc.lpszClassName = "WaitPoster";
  wc.lpfnWndProc = &CALLBACK_Poster;
  win::RegisterClassA(wc);
  return win::CreateWindowExA(0, "WaitPoster", u"", win::WS_POPUP, 0, 0, 100, 50, 0, 0, 0, nullptr);
}
}  // namespace

// Messages posted before the wait, during it and just after it come after it, in the order they
// were posted.
TEST(AnsweringWaits, EventsRunWhileTimersAndPostedMessagesHoldUntilTheWaitIsOver) {
  const vb::testing::WaitClockReplacement stopped([] { return Clock::time_point{}; });
  // Due at once: it would fire at the first pass of the events.
  QTimer timer;
  timer.setSingleShot(true);
  timer.setInterval(0);
  bool fired = false;
  QObject::connect(&timer, &QTimer::timeout, [&] { fired = true; });
  timer.start();
  const win::HWND h = MakeWindow();
  posted.clear();
  win::PostMessage(h, win::WM_USER + 1, 0, 0);
  int passes = 0;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&] {
    passes = 1;
    win::PostMessage(h, win::WM_USER + 2, 0, 0);
  }, Qt::QueuedConnection);

  // A few passes more: a message handed on in the middle of the wait would have been by then.
  EXPECT_TRUE(vb::WaitAnswering([&] { return passes > 0 && ++passes > 4; }, std::chrono::hours(1)));
  win::PostMessage(h, win::WM_USER + 3, 0, 0);
  EXPECT_FALSE(fired) << "a timer fired in the middle of the wait";
  EXPECT_TRUE(posted.empty()) << "a posted message was handed on in the middle of the wait";
  for (int i = 0; i < 100 && (!fired || posted.size() < 3); ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(fired);
  EXPECT_EQ(posted, (std::vector<win::UINT>{win::WM_USER + 1, win::WM_USER + 2, win::WM_USER + 3}));
  win::DestroyWindow(h);
}

TEST(AnsweringWaits, AWaitThatIsNeverReadyEndsOnceItsBoundHasPassed) {
  int looks = 0;
  const vb::testing::WaitClockReplacement running([&looks] { return Clock::time_point{} + std::chrono::seconds(++looks); });
  int asked = 0;
  EXPECT_FALSE(vb::WaitAnswering([&] { return ++asked > 1000; }, std::chrono::seconds(3)));
  EXPECT_LT(asked, 10);
}
