// Forms on real widgets: loading, hiding and unloading, modal showing, unloads from inside events,
// placement, activation and keyboard preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include <functional>
#include <string>
#include <vector>

#include "platform/script/script.h"
#include "platform/testing/gdi.h"
#include "platform/testing/vb.h"
#include "platform/testing/win.h"
#include "platform/vb/control_array.h"
#include "platform/vb/controls.h"
#include "platform/vb/error.h"
#include "platform/vb/form.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/picturebox.h"
#include "platform/vb/runtime.h"
#include "platform/win/keys.h"
#include "platform/win/window.h"
#include "sample_form.h"
#include "support.h"

using namespace vbforms;

// The first read of a control is what loads the fixture's form, so IsLoaded turns true only across
// that call, and the window stays hidden because nothing showed it.
TEST_F(Forms, ReadingAControlLoadsTheFormUnseenInItsDesignedState) {
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_EQ(form.txtName.Text(), u"имя");
  EXPECT_TRUE(form.IsLoaded());
  EXPECT_EQ(form.loads, 1);
  EXPECT_FALSE(form.Visible());
  // The designed values raised no events; Form_Load ran once.
  EXPECT_EQ(form.events, std::vector<std::string>{"Form_Load"});
  // These are the values the form's design leaves, read straight after the load; setting them
  // raised none of the events checked above.
  EXPECT_EQ(form.chkFlag.Value(), vb::vbChecked);
  EXPECT_EQ(form.cboKind.ListIndex(), 0);
  EXPECT_TRUE(form.optB.Value());
  EXPECT_EQ(form.lblLine.Count(), 1);
}

TEST_F(Forms, HideKeepsTheFormLoadedAndUnloadStartsAfresh) {
  form.Show();
  form.txtName.Text(u"правка");
  form.Hide();
  EXPECT_TRUE(form.IsLoaded());
  form.Show();
  EXPECT_EQ(form.loads, 1);
  EXPECT_EQ(form.txtName.Text(), u"правка");

  // A nonzero queryCancel stops the unload in QueryUnload and a nonzero unloadCancel stops it in
  // Unload; either way Unload returns false and the form stays loaded with the user's edit.
  form.queryCancel = 1;
  EXPECT_FALSE(form.Unload());
  form.queryCancel = 0;
  form.unloadCancel = 1;
  EXPECT_FALSE(form.Unload());
  EXPECT_TRUE(form.IsLoaded());
  form.unloadCancel = 0;
  // The handle is kept to show that the unload destroyed the window and that the next use builds a
  // new one.
  const win::HWND old = form.hWnd();
  EXPECT_TRUE(form.Unload());
  EXPECT_EQ(form.lastQueryMode, vb::vbFormCode);
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_FALSE(win::IsWindow(old));
  // Reading the text after the unload loads the form again, which is why loads reaches 2 and the
  // designed text is back.
  EXPECT_EQ(form.txtName.Text(), u"имя");
  EXPECT_EQ(form.loads, 2);
  EXPECT_FALSE(form.Visible());
  EXPECT_NE(form.hWnd(), old);
}

namespace {

// A window whose load may change its mind and unload it again.
class frmChangesItsMind : public vb::Form {
 public:
  vb::Label lblNote{*this};
  bool unloadInLoad = true;
  int loads = 0;

 protected:
  // Each load counts itself first, so a load that unloads itself still shows up in loads.
  void Form_Load() override {
    ++loads;
    if (unloadInLoad) Unload();
  }
};

}  // namespace

using qmtest::ErrorNumberOf;

TEST(FormLoad, AFormUnloadedInItsOwnLoadRaisesObjectWasUnloadedInsteadOfBeingUsed) {
  frmChangesItsMind form;
  // Every call below tries a load that Form_Load undoes: Show, Caption read, Caption write, the
  // label's Caption, modal Show and Load make six, which is the count checked after them.
  EXPECT_EQ(ErrorNumberOf([&] { form.Show(); }), vb::err::kObjectWasUnloaded);
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_EQ(ErrorNumberOf([&] { form.Caption(); }), vb::err::kObjectWasUnloaded);
  EXPECT_EQ(ErrorNumberOf([&] { form.Caption(u"Заголовок"); }), vb::err::kObjectWasUnloaded);
  EXPECT_EQ(ErrorNumberOf([&] { form.lblNote.Caption(); }), vb::err::kObjectWasUnloaded) << "its controls too";
  EXPECT_EQ(ErrorNumberOf([&] { form.Show(vb::vbModal); }), vb::err::kObjectWasUnloaded);
  EXPECT_EQ(ErrorNumberOf([&] { form.Load(); }), 0) << "loading alone just leaves it unloaded";
  EXPECT_EQ(form.loads, 6) << "every use tries to load the window again";
  EXPECT_FALSE(form.IsLoaded());

  // With the flag off, the next Show loads for real and the form and its controls are usable.
  form.unloadInLoad = false;
  form.Show();
  EXPECT_TRUE(form.Visible());
  form.lblNote.Caption(u"загружено");
  EXPECT_EQ(form.lblNote.Caption(), u"загружено");
  form.Terminate();
  vb::DoEvents();
}

// CloseByUser stands for the user's close box; with queryCancel set the form stays loaded and
// visible.
TEST_F(Forms, TheCloseBoxAsksWithTheControlMenuMode) {
  form.Show();
  form.queryCancel = 1;
  platform::testing::CloseByUser(form.hWnd());
  EXPECT_TRUE(form.IsLoaded());
  EXPECT_TRUE(form.Visible());
  form.queryCancel = 0;
  platform::testing::CloseByUser(form.hWnd());
  // The mode differs from vbFormCode, which the earlier unload called from code reported.
  EXPECT_EQ(form.lastQueryMode, vb::vbFormControlMenu);
  EXPECT_FALSE(form.IsLoaded());
}

TEST_F(Forms, ModalShowReturnsWhenTheFormIsHiddenOrUnloaded) {
  frmSample owner;
  owner.Show();
  // The queued action runs inside the modal loop; pressing cmdOK in code calls onOK, whose Hide
  // ends the modal Show.
  vb::testing::QueueModalAction([this] {
    EXPECT_TRUE(form.Visible());
    form.cmdOK.Value(true);
  });
  form.onOK = [this] { form.Hide(); };
  form.Show(vb::vbModal, &owner);
  EXPECT_TRUE(form.IsLoaded());
  EXPECT_FALSE(form.Visible());
  // The owner passed to Show becomes the window's parent.
  EXPECT_EQ(win::GetParent(form.hWnd()), owner.hWnd());

  // An unload from inside the modal loop ends the Show as well.
  vb::testing::QueueModalAction([this] { form.Unload(); });
  form.Show(vb::vbModal, &owner);
  EXPECT_FALSE(form.IsLoaded());
  owner.Terminate();
}

// With no modal action queued, the unscripted handler receives the form's title and the modal Show
// returns with the form hidden.
TEST_F(Forms, AModalFormNobodyAnswersFailsInsteadOfWaiting) {
  std::vector<std::u16string> reported;
  platform::script::SetUnscriptedHandler([&](const platform::script::Shown& s) { reported.push_back(s.title); });
  form.Show(vb::vbModal);
  // The handler is set back to one that fails the test, so that later unscripted dialogs are not
  // silently accepted.
  platform::script::SetUnscriptedHandler([](const platform::script::Shown& shown) {
    ADD_FAILURE() << "unscripted dialog: " << vb::ToUtf8(shown.title);
  });
  EXPECT_EQ(reported, std::vector<std::u16string>{u"Образец"});
  EXPECT_FALSE(form.Visible());
}

TEST_F(Forms, AFormUnloadedByItsOwnButtonFinishesTheEventSafely) {
  form.Show();
  const int button = platform::testing::WatchWidget(form.cmdOK.hWnd());
  form.onOK = [this] { form.Unload(); };
  UserClick(form.cmdOK);
  EXPECT_FALSE(form.IsLoaded());
  // The button's widget must outlive the unload because it is still handling the mouse release;
  // the next DoEvents removes it.
  EXPECT_TRUE(platform::testing::WidgetAlive(button));  // still handling its release when the unload came
  vb::DoEvents();
  EXPECT_FALSE(platform::testing::WidgetAlive(button));
}

TEST_F(Forms, AWindowUnloadedWhileAnotherEventRunsGoesOnlyAfterThatEvent) {
  frmSample other;
  other.Show();
  form.Show();
  const win::HWND cancel = form.cmdCancel.hWnd();
  const int button = platform::testing::WatchWidget(cancel);
  form.cmdCancel.Click = [this] { form.Unload(); };
  bool aliveInside = false;
  // A long task in another window's click lets events run; a Cancel press among them unloads this
  // window; the task goes on letting events run, in a message box's loop too.
  other.onOK = [&] {
    // The posted click reaches the Cancel button only when DoEvents runs events, and that unloads
    // the form while this handler is still running.
    platform::testing::PostClick(cancel, 6, 6);
    vb::DoEvents();
    // The queued answer lets MsgBox return without a user; its own loop also runs events while the
    // unloaded window is pending.
    platform::script::Queue({platform::script::Kind::MessageBox, 1, {}});
    vb::MsgBox(u"дальше");
    vb::DoEvents();
    // Inside the outer click the form is already unloaded but the Cancel widget still exists; it
    // goes only after the outer event returns and DoEvents runs.
    aliveInside = platform::testing::WidgetAlive(button) && !form.IsLoaded();
  };
  UserClick((other.cmdOK));
  EXPECT_TRUE(aliveInside);
  vb::DoEvents();
  EXPECT_FALSE(platform::testing::WidgetAlive(button));
  other.Terminate();
}

TEST_F(Forms, EveryWindowIsInTheWindowTableUnderItsForm) {
  const win::HWND f = form.hWnd();
  EXPECT_TRUE(win::IsWindow(f));
  EXPECT_EQ(win::GetClassNameA(f), "ThunderFormDC");
  EXPECT_EQ(win::GetParent(form.cmdOK.hWnd()), f);
  // optA sits in Frame1, so its parent is the frame's window and not the form's.
  EXPECT_EQ(win::GetParent(form.optA.hWnd()), form.Frame1.hWnd());
  EXPECT_EQ(win::GetWindowTextA(f), u"Образец");
}

TEST_F(Forms, PlacementIsInTwipsAndTheWindowsSizeIsItsOuterSize) {
  form.Move(1500, 750, 6000, 4500);
  EXPECT_EQ(form.Left(), 1500);
  EXPECT_EQ(form.Top(), 750);
  EXPECT_EQ(form.Width(), 6000);
  EXPECT_EQ(form.Height(), 4500);
  EXPECT_LE(form.ScaleWidth(), form.Width());
  EXPECT_LE(form.ScaleHeight(), form.Height());
  // 15 twips make one pixel here, and an inch is 1440 twips.
  EXPECT_EQ(form.ScaleX(15, vb::vbTwips, vb::vbPixels), 1);
  EXPECT_EQ(form.ScaleY(1, vb::vbInches, vb::vbTwips), 1440);
  EXPECT_EQ(form.cmdOK.Width(), 1200);
  EXPECT_EQ(form.cmdOK.Height(), 375);
  form.MousePointer(vb::vbHourglass);
  // The busy pointer set on the form also shows over its child controls.
  EXPECT_TRUE(platform::testing::ShowsBusyPointer(form.cmdOK.hWnd()));
  form.MousePointer(vb::vbDefault);
  form.WindowState(vb::vbMaximized);
  EXPECT_EQ(form.WindowState(), vb::vbMaximized);
}

TEST_F(Forms, AnErrorInAUsersEventIsReportedAndOneFromCodeReachesTheCaller) {
  form.Show();
  form.onOK = [] { vb::Raise(5); };
  platform::script::Log().clear();
  platform::script::Queue({platform::script::Kind::MessageBox, 1, {}});
  // An error raised in a user's click is reported in a message box that shows the number in
  // quotes, uses the critical flag, and leaves the form loaded.
  UserClick((form.cmdOK));
  ASSERT_EQ(platform::script::Log().size(), 1u);
  EXPECT_NE(platform::script::Log()[0].prompt.find(u"'5'"), std::u16string::npos);
  EXPECT_EQ(platform::script::Log()[0].flags, vb::vbCritical);
  EXPECT_TRUE(form.IsLoaded());

  // An error raised in an event that code set off is not reported; it reaches the code that set
  // the value.
  form.txtName.Change = [] { vb::Raise(13); };
  try {
    form.txtName.Text(u"другое");
    ADD_FAILURE() << "the error of the Change handler was lost";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number, 13);
  }
}

TEST_F(Forms, ActivationMovesBetweenForms) {
  struct Tracking : frmSample {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void Form_Activate() override { log->push_back(name + " Activate"); }
    void Form_Deactivate() override { log->push_back(name + " Deactivate"); }
  };
  std::vector<std::string> log;
  Tracking a, b;
  a.log = b.log = &log;
  a.name = "a";
  b.name = "b";
  a.Show();
  vb::DoEvents();
  b.Show();
  vb::DoEvents();
  a.Terminate();
  b.Terminate();
  // Showing b deactivates a; the termination afterwards adds nothing to the log.
  EXPECT_EQ(log, (std::vector<std::string>{"a Activate", "a Deactivate", "b Activate"}));
}

// The toolkit takes the focus from a disabled window's controls; enabled again, the window has its
// control back (a window the window manager activated meanwhile would otherwise take keys with no
// control to type into).
TEST_F(Forms, AFormDisabledAndEnabledAgainGivesTheKeyboardBackToItsControl) {
  form.Show();
  vb::DoEvents();
  win::SetFocus(form.txtNotes.hWnd());
  vb::DoEvents();
  ASSERT_EQ(win::GetFocus(), form.txtNotes.hWnd());
  // Disabling the form takes the focus away from txtNotes; the check after enabling it again
  // proves that the focus came back to the same control.
  form.Enabled(false);
  vb::DoEvents();
  form.Enabled(true);
  vb::DoEvents();
  EXPECT_EQ(win::GetFocus(), form.txtNotes.hWnd());
}

TEST_F(Forms, KeepOnTopFollowsSetWindowPos) {
  form.Show();
  win::SetWindowPos(form.hWnd(), win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  // The topmost state set through SetWindowPos shows up in the extended style, and the form stays
  // visible.
  EXPECT_NE(win::GetWindowLongA(form.hWnd(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST, 0);
  EXPECT_TRUE(form.Visible());
  win::SetWindowPos(form.hWnd(), win::HWND_NOTOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  EXPECT_EQ(win::GetWindowLongA(form.hWnd(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST, 0);
}

TEST_F(Forms, KeyPreviewShowsTheFormTheKeysFirst) {
  struct Previewing : frmSample {
    std::vector<int> formKeys;
    void Form_KeyDown(int& keyCode, int) override {
      formKeys.push_back(keyCode);
      // Zeroing the code for the key after F1 swallows it, so the text box sees only the second
      // key.
      if (keyCode == (win::VK_F1 + 1)) keyCode = 0;
    }
  } f;
  f.Show();
  f.KeyPreview(true);
  std::vector<int> controlKeys;
  f.txtName.KeyDown = [&](int& code, int) { controlKeys.push_back(code); };
  UserKey(f.txtName, win::VK_F1 + 1);
  UserKey(f.txtName, win::VK_F1 + 2);
  EXPECT_EQ(f.formKeys, (std::vector<int>{(win::VK_F1 + 1), (win::VK_F1 + 2)}));
  EXPECT_EQ(controlKeys, std::vector<int>{(win::VK_F1 + 2)});
  f.Terminate();
}

namespace {

class frmClientSized : public vb::Form {
 protected:
  // ClientSize fixes the inner area in twips, whatever the tool-window frame adds around it.
  void Design() override {
    BorderStyle(vb::vbFixedToolWindow);
    ClientSize(2535, 495);
  }
};

TEST(FormClientSize, TheInnerAreaKeepsItsSizeWhateverFrameTheWindowGets) {
  frmClientSized form;
  form.Show();
  platform::testing::ShowAndWait(form.hWnd());
  vb::DoEvents();
  // The inner size is checked after the window is shown and again after a move, when the frame
  // could have changed it.
  EXPECT_EQ(form.ScaleWidth(), 2535);
  EXPECT_EQ(form.ScaleHeight(), 495);
  EXPECT_GE(form.Height(), form.ScaleHeight());
  form.Move(300, 300);
  EXPECT_EQ(form.ScaleHeight(), 495);
  form.Unload();
}

// The width a caption needs in the title bar: more for a longer caption, and more than its letters
// alone, which share the bar with the window's icon and close box.
TEST(FormClientSize, ALongerCaptionNeedsAWiderWindow) {
  frmClientSized form;
  form.Caption(u"Режим");
  const float shortCaption = form.CaptionClientWidth();
  form.Caption(u"     Полноэкранный режим");
  const float longCaption = form.CaptionClientWidth();
  EXPECT_GT(longCaption, shortCaption);
  QFont bold = QApplication::font();
  bold.setBold(true);
  // The text's pixel advance in the bold application font is converted to twips; the caption must
  // need more than that, because it shares the title bar with the window's icon and close box.
  EXPECT_GT(longCaption, QFontMetrics(bold).horizontalAdvance(QStringLiteral("     Полноэкранный режим")) * vb::TwipsPerPixel);
  form.Unload();
}

}  // namespace
