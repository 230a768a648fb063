// The keyboard stays with shown windows under a real X server: when the active window hides, the
// window active before it gets the keyboard back, as a progress window hidden after a run gives it
// back to the editor. ./test.sh runs these under xvfb-run with the xcb platform; elsewhere skipped.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "platform/testing/win.h"
#include "platform/vb/controls.h"
#include "platform/vb/form.h"
#include "platform/vb/runtime.h"
#include "platform/win/focus.h"
#include "platform/win/shown_focus.h"
#include "support_x11.h"

using qmtest::Eventually;
using qmtest::OnX11;

namespace {

class frmEditor : public vb::Form {
 public:
  vb::TextBox txtEdit{*this};

 protected:
  void Design() override {
    Move(1500, 1500, 6000, 4500);
    txtEdit.Move(0, 0, 3000, 315);
  }
};

class frmProgress : public vb::Form {
 public:
  vb::TextBox txtPath{*this};

 protected:
  void Design() override {
    Move(3000, 3000, 4000, 2000);
    txtPath.Move(0, 0, 3000, 315);
  }
};

}  // namespace

TEST(FocusOnX11, HidingTheActiveWindowGivesTheKeyboardBackToTheOneBefore) {
  if (!OnX11()) GTEST_SKIP() << "needs an X server (./test.sh runs it under xvfb-run)";
  frmEditor editor;
  frmProgress progress;
  editor.Show();
  platform::testing::ShowAndWait(editor.hWnd());
  ASSERT_TRUE(Eventually([&] { return win::GetActiveWindow() == editor.hWnd(); }));

  // Shown and hidden again at once, as a short conversion does with its progress window, and again
  // after it had the keyboard for a while.
  for (bool waitForIt : {false, true}) {
    progress.Show();
    if (waitForIt) {
      ASSERT_TRUE(Eventually([&] { return win::GetActiveWindow() == progress.hWnd(); }));
    }
    progress.Hide();
    EXPECT_TRUE(Eventually([&] { return win::GetActiveWindow() == editor.hWnd(); })) << "wait " << waitForIt;
    // And it stays there once the server has answered everything.
    for (int i = 0; i < 50; ++i) vb::DoEvents();
    EXPECT_EQ(win::GetActiveWindow(), editor.hWnd()) << "wait " << waitForIt;
  }
  progress.Unload();
  editor.Unload();
}

// The window before, minimised by the user, is not handed the keyboard when the active window
// hides: handed it, the window manager would restore it.
TEST(FocusOnX11, AMinimisedWindowIsNotHandedTheKeyboardBack) {
  if (!OnX11()) GTEST_SKIP() << "needs an X server (./test.sh runs it under xvfb-run)";
  QWidget before, other, dialog;
  for (QWidget* w : {&other, &before, &dialog}) {
    w->show();
    ASSERT_TRUE(Eventually([&] { return w->windowHandle() != nullptr && w->windowHandle()->isExposed(); }));
    platform::detail::NoteFocusWindow(w->windowHandle());
  }
  EXPECT_EQ(platform::detail::SuccessorOf(dialog.windowHandle()), before.windowHandle());
  before.showMinimized();
  ASSERT_TRUE(Eventually([&] { return before.windowHandle()->visibility() == QWindow::Minimized; }));
  EXPECT_EQ(platform::detail::SuccessorOf(dialog.windowHandle()), other.windowHandle());
}

// A window that holds the keyboard on the server while the toolkit holds no window active (the
// window manager handed it over while a modal window or a disabled state still held it, and the
// toolkit refused) becomes active once it is let go.
TEST(FocusOnX11, AWindowLetGoWithTheKeyboardOnTheServerBecomesActive) {
  if (!OnX11()) GTEST_SKIP() << "needs an X server (./test.sh runs it under xvfb-run)";
  QWidget window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(Eventually([&] { return QApplication::activeWindow() == &window; }));
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()),
                      XCB_CURRENT_TIME);
  xcb_flush(x11->connection());
  window.setEnabled(false);
  QApplication::setActiveWindow(nullptr);  // the toolkit refused the hand-over
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  window.setEnabled(true);
  EXPECT_TRUE(Eventually([&] { return QApplication::activeWindow() == &window; }));
}
