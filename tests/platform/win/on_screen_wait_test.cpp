// The wait for a window just shown to come on the screen, which runs events meanwhile.
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/testing/win.h"
#include "platform/win/on_screen_wait.h"

// A window shown is waited for until it is on the screen. One that goes with its owner during the
// wait (a handler unloads the form a message box shown anew belongs to) ends the wait, which then
// touches nothing of the window gone (the address sanitizer pass sees any read of it).
TEST(OnScreenWait, EndsWhenTheWindowIsShownOrGone) {
  QWidget shown;
  shown.show();
  EXPECT_TRUE(platform::detail::WaitUntilShownOnScreen(shown));
  EXPECT_TRUE(shown.windowHandle()->isExposed());

  auto* owner = new QWidget;
  auto* box = new QWidget(owner, Qt::Dialog);
  box->winId();  // a window of its own that is never shown: the wait goes on until it goes
  const QPointer<QWindow> window = box->windowHandle();
  platform::testing::PostAction([owner] { delete owner; });
  EXPECT_FALSE(platform::detail::WaitUntilShownOnScreen(*box));
  EXPECT_TRUE(window.isNull());
}
