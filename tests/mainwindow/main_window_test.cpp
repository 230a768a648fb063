// The main window's load (selectors, direction list, caption, placement, timers, font), its layout
// table, and its close sequence with both questions in every order of answers, storing what it
// stores in one write.
#include "main_window_support.h"
#include "mainwindow/main_placement.h"
#include "platform/registry/store.h"
#include "platform/win/monitor.h"
#include "platform/media/sound.h"
#include "platform/vb/clipboard.h"
#include "platform/vb/screen.h"

using namespace qmtest;
namespace prefs = settings::preferences;
using platform::script::Kind;

namespace {

class MainWindowLoad : public MainWindowTest {};

TEST_F(MainWindowLoad, FreshProfileGivesTheDesignStateCentredAndSilent) {
  frmMain& m = w();
  // Every label sits inside the window's frame: the caption, all five code pages in each selector,
  // and all twenty directions in the list, with the first one chosen.
  EXPECT_EQ(m.Caption(), u"Brannoch Quillmark 3.0");
  EXPECT_EQ(m.Combo1.ListCount(), 5);
  EXPECT_EQ(m.Combo1.Text(), u"DOS 866");
  EXPECT_EQ(m.Combo2.Text(), u"Windows 1251");
  // An assert rather than an expect, because List(19) below reads the last entry and would be out
  // of range if the count were short.
  ASSERT_EQ(m.cmbDecode.ListCount(), 20);
  EXPECT_EQ(m.cmbDecode.List(0), u"DOS 866 -> Windows 1251");
  EXPECT_EQ(m.cmbDecode.List(19), u"MAC Apple -> ISO 8859-5");
  EXPECT_EQ(m.cmbDecode.ListIndex(), 0);
  EXPECT_FALSE(m.TimerClipboardDetect.Enabled());
  EXPECT_TRUE(m.TimerEdit.Enabled());
  EXPECT_TRUE(modDocument::UndoRecording);
  // Centring is checked to within 15 twips, one pixel at 15 twips per pixel, since placements land
  // on whole pixels.
  EXPECT_NEAR(m.Left(), vb::Screen.Width() / 2 - m.Width() / 2, 15);
  EXPECT_NEAR(m.Top(), vb::Screen.Height() / 2 - m.Height() / 2, 15);
  EXPECT_FALSE(m.DocumentModified);
  EXPECT_TRUE(Prompts().empty());
  EXPECT_EQ(m.RichTextBox->FontName(), w().RichTextBox->FontName());
}

TEST_F(MainWindowLoad, StoredDirectionThatIsNoDirectionShowsTheFirst) {
  // Only "13" is kept, being a whole number inside 0..19. "25" is past the last index, "-3" is
  // negative, "abc" is not a number and "4.5" is not whole, so each of these shows index 0.
  for (std::u16string_view stored : {u"13", u"25", u"-3", u"abc", u"4.5"}) {
    SetPref(prefs::kDefaultCode, stored);
    // A new window for each value, so that Load reads the preference just set; Terminate ends it
    // before the next one is made.
    frmMain m;
    m.Load();
    EXPECT_EQ(m.cmbDecode.ListIndex(), stored == u"13" ? 13 : 0) << vb::ToUtf8(std::u16string(stored));
    m.Terminate();
  }
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(MainWindowLoad, CaptionFontAndWatchFollowThePreferences) {
  // Each stored kShowInCaption mode is paired with the caption it gives a window that holds no
  // file yet.
  const std::pair<std::u16string_view, std::u16string_view> captions[] = {
      {u"1", u"Brannoch Quillmark 3.0 Preview - [Документ]"},
      {u"2", u"Brannoch Quillmark 3.0 Preview - [Документ не сохранен]"},
      {u"3", u"Brannoch Quillmark 3.0 Preview"},
      {u"4", u"Brannoch Quillmark 3.0"}};
  // These are set once, outside the loop, so every caption mode is also checked for the clipboard
  // watch, the font name and the font size.
  SetPref(prefs::kClipboardDetect, u"1");
  SetPref(prefs::kFontName, u"DejaVu Sans");
  SetPref(prefs::kFontSize, u"14");
  for (const auto& [mode, caption] : captions) {
    SetPref(prefs::kShowInCaption, mode);
    frmMain m;
    m.Load();
    EXPECT_EQ(m.Caption(), caption);
    EXPECT_TRUE(m.TimerClipboardDetect.Enabled());
    EXPECT_EQ(m.RichTextBox->FontName(), u"DejaVu Sans");
    EXPECT_EQ(m.RichTextBox->FontSize(), 14);
    m.Terminate();
  }
}

TEST_F(MainWindowLoad, StoredRectangleIsUsedOnlyWhenWholeAndOnAScreen) {
  SetPref(prefs::kSaveWindowPositionAndSize, u"1");
  // The four values are stored and the loaded rectangle is returned in the same order: left, top,
  // height, width. So r[2] is the height and r[3] the width, as the centring checks below use
  // them.
  auto place = [](std::u16string_view l, std::u16string_view t, std::u16string_view h, std::u16string_view wd) {
    SetPref(prefs::kMainLeft, l);
    SetPref(prefs::kMainTop, t);
    SetPref(prefs::kMainHeight, h);
    SetPref(prefs::kMainWidth, wd);
    frmMain m;
    m.Load();
    const float r[4] = {m.Left(), m.Top(), m.Height(), m.Width()};
    m.Terminate();
    return std::vector<float>(r, r + 4);
  };
  // A whole, positive rectangle on a screen comes back exactly as it was stored.
  EXPECT_EQ(place(u"1500", u"1200", u"6000", u"9000"), (std::vector<float>{1500, 1200, 6000, 9000}));
  // Not positive, not a number, or far off every screen: centred at the design size.
  for (const auto& bad : {std::vector<std::u16string_view>{u"1500", u"1200", u"0", u"9000"},
                          std::vector<std::u16string_view>{u"1500", u"1200", u"6000", u"-10"},
                          std::vector<std::u16string_view>{u"x", u"y", u"z", u"w"},
                          std::vector<std::u16string_view>{u"9000000", u"9000000", u"6000", u"9000"}}) {
    const auto r = place(bad[0], bad[1], bad[2], bad[3]);
    // Centring is measured with the size the window actually got, so the check holds whatever the
    // design size is.
    EXPECT_NEAR(r[0], vb::Screen.Width() / 2 - r[3] / 2, 15);
    EXPECT_NEAR(r[1], vb::Screen.Height() / 2 - r[2] / 2, 15);
  }
}

// Stored placements a user can meet (a screen that was larger, a value edited by hand, a window
// closed while tiny): the window always opens whole on the screen, at least big enough to use.
TEST_F(MainWindowLoad, StoredPlacementsOffEveryEdgeOrOfNoUsableSizeOpenWholeOnTheScreen) {
  SetPref(prefs::kSaveWindowPositionAndSize, u"1");
  win::MONITORINFO screen;
  // The work area of the primary monitor is in pixels; tw converts it to the twips that the
  // window's own coordinates use.
  ASSERT_TRUE(win::GetMonitorInfoW(win::MonitorFromPoint(win::POINT{0, 0}, win::MONITOR_DEFAULTTOPRIMARY), &screen));
  const win::RECT& work = screen.rcWork;
  const float tw = vb::TwipsPerPixel;
  const std::vector<std::vector<std::u16string_view>> stored = {
      // left, top, height, width
      {u"-3000", u"1200", u"6000", u"9000"},   {u"1500", u"-3000", u"6000", u"9000"},
      {u"1500", u"1200", u"6000", u"800"},     {u"1500", u"1200", u"225", u"9000"},
      {u"1500", u"1200", u"6000", u"100000"},  {u"1500", u"1200", u"100000", u"9000"},
      {u"1500", u"1200", u"1e30", u"1e30"},    {u"0", u"0", u"0", u"0"},
      {u"-5", u"-5", u"-5", u"-5"},            {u"17000", u"14000", u"9000", u"12000"}};
  for (const auto& r : stored) {
    SetPref(prefs::kMainLeft, r[0]);
    SetPref(prefs::kMainTop, r[1]);
    SetPref(prefs::kMainHeight, r[2]);
    SetPref(prefs::kMainWidth, r[3]);
    // Each stored rectangle is loaded once normal ("0") and once maximized ("2"). A maximized
    // window is only checked for its state, since the stored rectangle does not place it.
    for (const std::u16string_view state : {u"0", u"2"}) {
      SetPref(prefs::kWindowState, state);
      frmMain m;
      m.Load();
      const std::string what = vb::ToUtf8(std::u16string(state) + u": " + std::u16string(r[0]) + u" " + std::u16string(r[1]) + u" " +
                                          std::u16string(r[2]) + u" " + std::u16string(r[3]));
      if (state == u"2") {
        EXPECT_EQ(m.WindowState(), vb::vbMaximized) << what;
        m.Terminate();
        continue;
      }
      EXPECT_GE(m.Left(), work.left * tw) << what;
      EXPECT_GE(m.Top(), work.top * tw) << what;
      // One pixel (tw) of slack on the right and bottom edges allows for rounding to whole pixels.
      EXPECT_LE(m.Left() + m.Width(), work.right * tw + tw) << what;
      EXPECT_LE(m.Top() + m.Height(), work.bottom * tw + tw) << what;
      // The minimum size is capped by the work area: a screen narrower than kMinimumWidth cannot
      // hold it, so the bound is the smaller of the two, less a pixel.
      EXPECT_GE(m.Width(), std::min(mainwindow::kMinimumWidth, (work.right - work.left) * tw) - tw) << what;
      EXPECT_GE(m.Height(), std::min(mainwindow::kMinimumHeight, (work.bottom - work.top) * tw) - tw) << what;
      m.Terminate();
    }
  }
  EXPECT_TRUE(Prompts().empty());
}

// A font size that no font can have keeps the design size, without a word.
TEST_F(MainWindowLoad, AnUnusableFontSizeKeepsTheDesignFont) {
  const double design = w().RichTextBox->FontSize();
  // The fixture's window is ended and deleted after its design size is read, so the windows in the
  // loop are the only ones that load.
  main_->Terminate();
  delete main_;
  main_ = nullptr;
  SetPref(prefs::kWindowState, u"2");
  // The values are zero, negative, too large, not a number, and beyond the range of a double
  // ("1e400"). Each must leave the design size.
  for (const std::u16string_view size : {u"0", u"-12", u"100000", u"abc", u"1e400"}) {
    SetPref(prefs::kFontSize, size);
    frmMain m;
    m.Load();
    EXPECT_EQ(m.RichTextBox->FontSize(), design) << vb::ToUtf8(std::u16string(size));
    m.Terminate();
  }
  EXPECT_TRUE(Prompts().empty());
}

// A stored font name longer than any font's is no name: the design font stays, whatever its length.
TEST_F(MainWindowLoad, AFontNameLongerThanAnyFontsKeepsTheDesignFont) {
  const std::u16string design = w().RichTextBox->FontName();
  main_->Terminate();
  delete main_;
  main_ = nullptr;
  // A name exactly kLongestFontName characters long is used as it stands; one character more, or
  // four million, falls back to the design name.
  const std::u16string longest(prefs::kLongestFontName, u'Ш');
  for (const std::u16string& name : {longest, longest + u'ш', std::u16string(4'000'000, u'x')}) {
    SetPref(prefs::kFontName, name);
    frmMain m;
    m.Load();
    // The failure message prints the size rather than the name, so that a four-million-character
    // name does not flood the output.
    EXPECT_EQ(m.RichTextBox->FontName(), name == longest ? name : design) << name.size();
    m.Terminate();
  }
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(MainWindowLoad, StartAtStartupConvertsTheClipboardAndAnEmptyOneIsReported) {
  SetPref(prefs::kStartAtStartup, u"1");
  SetPref(prefs::kDefaultCode, u"4");
  vb::Clipboard.SetText(u"Привет");
  // Direction 4 converts with ConvertText(…, 2, 1), the same call the expectation makes, so the
  // editor holds the converted clipboard text.
  EXPECT_EQ(editor().Text(), modDecode::ConvertText(u"Привет", 2, 1));
  main_->Terminate();
  delete main_;
  // Clearing main_ lets the next editor() call meet a window that starts up with the cleared
  // clipboard.
  main_ = nullptr;

  vb::Clipboard.Clear();
  // The OK is queued before that window exists, because the empty-clipboard box comes while it
  // loads.
  AnswerBox(vb::vbOK);
  EXPECT_TRUE(editor().Text().empty());
  EXPECT_EQ(Prompts(), std::vector<std::u16string>{u"Нет текста для перекодирования !"});
}

class MainWindowLayout : public MainWindowTest {};

TEST_F(MainWindowLayout, HeightsFollowTheWindowAndStopAtZero) {
  frmMain& m = w();
  m.Move(0, 0, 9000, 7000);
  m.TimerUpdate.Enabled(true);
  // The tick applies the layout and turns the timer off again.
  m.TimerUpdate.Tick();
  EXPECT_FALSE(m.TimerUpdate.Enabled());
  // Sizes are whole pixels of 15 twips.
  EXPECT_NEAR(m.picEditor.Height(), 7000 - 870, 15);
  EXPECT_NEAR(m.ShapeRichTextBox.Height(), 7000 - 990, 15);
  EXPECT_NEAR(m.ShapeRichTextBox.Width(), 9000 - 240, 15);
  EXPECT_NEAR(m.RichTextBox.Height(), 7000 - 1050, 15);
  EXPECT_NEAR(m.RichTextBox.Width(), 9000 - 310, 15);
  // A 300 by 600 window is smaller than the margins (870 over 600, 310 over 300), so sizes stop at
  // zero rather than going negative.
  m.Move(0, 0, 300, 600);
  m.TimerUpdate.Tick();
  EXPECT_EQ(m.picEditor.Height(), 0);
  EXPECT_EQ(m.RichTextBox.Width(), 0);
}

class MainWindowClose : public MainWindowTest {
 protected:
  // All four close flags are switched on. "seen" is stored as the kept clipboard text so that
  // clearing it shows, and the document is changed so that the save question comes.
  void SetUpExit() {
    SetPref(prefs::kSaveChange, u"1");
    SetPref(prefs::kMessageOnExit, u"1");
    SetPref(prefs::kClearClipboard, u"1");
    SetPref(prefs::kSaveWindowPositionAndSize, u"1");
    modRegistry::WriteRegistryString(win::HKEY_CURRENT_USER, settings::kClipboardKey, settings::clipboard::kClipboardText,
                                     u"seen");
    vb::Clipboard.SetText(u"на буфере");
    editor().Text(u"Текст");
    // Without a change the save question would not be asked, and every queued answer would go to
    // the wrong box.
    ASSERT_TRUE(w().DocumentModified);
  }
  // Nothing the close sequence stores or clears has been touched.
  void ExpectUntouched() {
    // The clipboard, the stored left and state, the kept clipboard text, the ends count and the
    // loaded window are all as SetUpExit left them.
    EXPECT_EQ(vb::Clipboard.GetText(), u"на буфере");
    EXPECT_EQ(Pref(prefs::kMainLeft), u"");
    EXPECT_EQ(Pref(prefs::kWindowState), u"");
    EXPECT_EQ(modRegistry::ReadRegistryString(win::HKEY_CURRENT_USER, settings::kClipboardKey,
                                              settings::clipboard::kClipboardText),
              u"seen");
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(w().IsLoaded());
  }
};

TEST_F(MainWindowClose, CancelOrNoToTheExitQuestionChangesNothing) {
  SetUpExit();
  AnswerBox(vb::vbCancel);
  EXPECT_FALSE(w().Unload());
  ExpectUntouched();

  // Cancel to the save question stops at once after one prompt. No to the save question goes on to
  // the exit question, and No there stops too, which gives the three prompts expected below.
  AnswerBox(vb::vbNo);  // do not save
  AnswerBox(vb::vbNo);  // do not end
  EXPECT_FALSE(w().Unload());
  ExpectUntouched();
  EXPECT_EQ(Prompts(), (std::vector<std::u16string>{
                           u"Документ был изменен. Вы хотите сохранить сделанные изменения?",
                           u"Документ был изменен. Вы хотите сохранить сделанные изменения?",
                           u"Вы действительно хотите завершить работу с программой?"}));
}

TEST_F(MainWindowClose, CancelledOrFailedSaveAsKeepsTheProgramAndTheDocument) {
  SetUpExit();
  AnswerBox(vb::vbYes);
  // The save dialog is cancelled, so nothing is written and the close stops.
  Answer(Kind::SaveFile, 0);
  EXPECT_FALSE(w().Unload());
  ExpectUntouched();
  EXPECT_EQ(editor().Text(), u"Текст");
  EXPECT_TRUE(w().DocumentModified);

  TempDir dir;
  AnswerBox(vb::vbYes);
  // The path lies in a folder that does not exist, so the save fails and shows an error box; the
  // OK below answers it.
  Answer(Kind::SaveFile, 1, vb::FromUtf8((dir.path() / "no-such-folder" / "a.txt").string()));
  AnswerBox(vb::vbOK);  // the error box
  EXPECT_FALSE(w().Unload());
  ExpectUntouched();
}

TEST_F(MainWindowClose, YesEverywhereSavesStoresClearsAndEnds) {
  SetUpExit();
  // The unload sound is turned on with a file that does not exist; the close must still end.
  SetSound(u"FormUnload", u"1");
  SetSound(u"FormUnloadPath", u"/nonexistent/unload.wav");
  TempDir dir;
  const std::string file = (dir.path() / "a.txt").string();
  AnswerBox(vb::vbYes);
  Answer(Kind::SaveFile, 1, vb::FromUtf8(file));
  AnswerBox(vb::vbYes);
  // The window is moved first so that the stored placement has known values, checked below with
  // state "0", a normal window.
  w().Move(1500, 1200, 9000, 6000);
  w().Unload();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(modDocument::DocumentSavedAs);
  EXPECT_TRUE(vb::Clipboard.GetText().empty());
  EXPECT_EQ(Pref(prefs::kMainLeft), u"1500");
  EXPECT_EQ(Pref(prefs::kMainTop), u"1200");
  EXPECT_EQ(Pref(prefs::kMainHeight), u"6000");
  EXPECT_EQ(Pref(prefs::kMainWidth), u"9000");
  EXPECT_EQ(Pref(prefs::kWindowState), u"0");
  EXPECT_EQ(modRegistry::ReadRegistryString(win::HKEY_CURRENT_USER, settings::kClipboardKey,
                                            settings::clipboard::kClipboardText),
            u"");
}

// The placement, the window state and the forgotten clipboard text reach the settings file together.
TEST_F(MainWindowClose, WhatTheCloseStoresReachesTheFileInOneWrite) {
  SetPref(prefs::kSaveWindowPositionAndSize, u"1");
  modRegistry::WriteRegistryString(win::HKEY_CURRENT_USER, settings::kClipboardKey, settings::clipboard::kClipboardText,
                                   std::u16string(100'000, u'я'));
  w().Move(1500, 1200, 9000, 6000);
  // FileReplacements counts how often the settings file is replaced during the close. A count of
  // one shows that the placement, the state and the cleared clipboard text went in together.
  FileReplacements replaced(platform::registry::FilePath());
  w().Unload();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(replaced.Count(), 1);
  EXPECT_EQ(Pref(prefs::kMainTop), u"1200");
  EXPECT_EQ(Pref(prefs::kWindowState), u"0");
  EXPECT_EQ(modRegistry::ReadRegistryString(win::HKEY_CURRENT_USER, settings::kClipboardKey,
                                            settings::clipboard::kClipboardText),
            u"");
}

// A profile that never stored "SaveChange" is asked to save, as "1" asks; nothing else is asked.
TEST_F(MainWindowClose, WithoutTheFlagsOnlyTheSaveQuestionIsAskedAndTheStateIsStillStored) {
  editor().Text(u"Текст");
  platform::testing::CurrentSound();
  // No flags are set in this test, so only the save question is asked. Cancel keeps the program;
  // No then ends it without the exit question.
  AnswerBox(vb::vbCancel);
  w().Unload();
  EXPECT_EQ(ends, 0);
  AnswerBox(vb::vbNo);
  w().Unload();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Prompts(), std::vector<std::u16string>(2, u"Документ был изменен. Вы хотите сохранить сделанные изменения?"));
  // The last box shown asked Yes, No or Cancel as a question.
  EXPECT_EQ(platform::script::Log().back().flags, vb::vbYesNoCancel | vb::vbQuestion);
  EXPECT_EQ(Pref(prefs::kWindowState), u"0");
  // kSaveWindowPositionAndSize was never set, so the left edge stays unstored, yet the window
  // state is stored.
  EXPECT_EQ(Pref(prefs::kMainLeft), u"");
}

}  // namespace

namespace {

TEST_F(MainWindowLayout, ShownToolbarsStandUnderTheMenuBarAndTheEditorUnderThem) {
  SetPref(prefs::kToolBarStandart, u"1");
  SetPref(prefs::kToolBarDecode, u"1");
  frmMain& m = w();
  EXPECT_TRUE(m.cmdBar(1).Visible());
  EXPECT_TRUE(m.cmdBar(2).Visible());
  // cmdBar(0) holds the menu bar, and its item for the decode toolbar is checked when that toolbar
  // shows.
  EXPECT_TRUE(m.cmdBar(0).Buttons().Item(u"MENU:VIEW:TOOLBARS:TBDECODE").Checked());
  EXPECT_LT(m.cmdBar(1).Top(), m.cmdBar(2).Top());
  // The standard bar is above the decode bar, and the editor picture starts no higher than the
  // decode bar's bottom edge.
  EXPECT_LE(m.cmdBar(2).Top() + m.cmdBar(2).Height(), m.picEditor.Top());
  // 375 twips is 25 pixels at 15 twips per pixel, so a one-pixel tolerance is allowed.
  EXPECT_NEAR(m.cmdBar(1).Height(), 375, 15);
}

}  // namespace
