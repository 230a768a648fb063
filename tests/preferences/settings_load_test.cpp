// The settings dialog's pages and loading: the tabs and pages, a fresh profile, every stored value
// into its control, values the controls cannot hold, the switch between pages, and a picture of
// every page in the build tree.
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/testing/vb.h"
#include "platform/vb/printer.h"
#include "platform/vb/strings.h"
#include "settings_support.h"
#include "support_gdi.h"

namespace pref = settings::preferences;
using qmtest::SettingsDialogTest;
using qmtest::StoreNumber;
using qmtest::StorePref;
using qmtest::StoreText;

namespace {

// Collects the digit of every tab from 1 to 8 whose page box is visible, in tab order. With pages
// 3 and 6 showing, the result is u"36". With no page showing, it is an empty string. One char16_t
// per tab is enough because the tab numbers never pass 9.
std::u16string VisiblePages(frmSettings& f) {
  std::u16string shown;
  for (int tab = 1; tab <= 8; ++tab) {
    if (f.Page(tab)->Visible()) shown += static_cast<char16_t>(u'0' + tab);
  }
  return shown;
}

TEST_F(SettingsDialogTest, EightTabsInOrderWithTheirKeysDataAndOnlyTheFirstPageShown) {
  form.Load();
  EXPECT_EQ(form.Caption(), u"Параметры программы");
  // Asserted rather than expected, so the loop below never asks for a tab past the last one.
  ASSERT_EQ(form.tabSettings.TabCount(), 8);
  const char16_t* captions[] = {u"Общие", u"Перекодирование", u"Вид", u"Сохранение",
                                u"Шрифт", u"Печать", u"Блокировка", u"Звуки"};
  const char16_t* keys[] = {u"GENERAL", u"DECODE", u"VIEW", u"SAVING", u"FONT", u"PRINT", u"LOCKED", u"SOUNDS"};
  // Tabs are numbered from 1 and the arrays from 0, hence n - 1. The loop reads each tab's data as
  // its number times 1000: tab 3 must carry 3000.
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(form.tabSettings.TabText(n), captions[n - 1]);
    EXPECT_EQ(form.tabSettings.TabKey(n), keys[n - 1]);
    EXPECT_EQ(form.tabSettings.TabItemData(n), n * 1000);
  }
  EXPECT_EQ(form.tabSettings.SelectedTab(), 1);
  // u"1" means page 1 is visible and every other page is hidden. Any other visible page would add
  // its own digit.
  EXPECT_EQ(VisiblePages(form), u"1");
  // List entries are numbered from 0. Index 19 is the last of the 20 code directions, index 4 is
  // the fifth, and index 11 further down is the last of the 12 font sizes.
  ASSERT_EQ(form.cmbCode.ListCount(), 20);
  EXPECT_EQ(form.cmbCode.List(0), u"DOS 866 -> Windows 1251");
  EXPECT_EQ(form.cmbCode.List(4), u"Windows 1251 -> DOS 866");
  EXPECT_EQ(form.cmbCode.List(19), u"MAC Apple -> ISO 8859-5");
  ASSERT_EQ(form.cmbPaperSize.ListCount(), 5);
  EXPECT_EQ(form.cmbPaperSize.List(1), u"A4 210 x 297 мм");
  ASSERT_EQ(form.cboFontSize.ListCount(), 12);
  EXPECT_EQ(form.cboFontSize.List(11), u"36");
}

// Nothing is stored before loading, so every control shows what load sets when its value is
// absent.
TEST_F(SettingsDialogTest, AFreshProfileLoadsEverythingEmptyWithApplyDisabled) {
  LoadAndSettle();
  for (vb::CheckBox* c : {&form.chkWrap, &form.chkTopMost, &form.chkManyCopies, &form.chkMessageOnExit,
                          &form.chkClipboardDetect, &form.chkShowSplash, &form.chkCreateBackup,
                          &form.chkDoNotShowPassword, &form.chkKeyDown}) {
    // Each of these boxes stays unticked when its value is missing.
    EXPECT_EQ(c->Value(), vb::vbUnchecked);
  }
  // But the save question, which a profile without the value asks.
  EXPECT_EQ(form.chkSaveChange.Value(), vb::vbChecked);
  for (vb::OptionButton* o : {&form.optStyleSystem, &form.optStyleOfficeXP, &form.optShowNameOpenFile,
                              &form.optShowPathOpenFile, &form.optShowNothing, &form.optQDraft, &form.optQHigh,
                              &form.optPortrait, &form.optLandscape, &form.optCMColor, &form.optCMMonochrome}) {
    // No option of any group is chosen when nothing names one.
    EXPECT_FALSE(o->Value());
  }
  // Backups are off, so the backup-place refresh has cleared the custom-folder option load chose.
  EXPECT_FALSE(form.optCreateBackupInCustomFolder.Enabled());
  // With no stored code, the first direction in the list is shown.
  EXPECT_EQ(form.cmbCode.Text(), u"DOS 866 -> Windows 1251");
  EXPECT_EQ(form.lstPrinters.ListIndex(), 0);
  // The default-printer label is built from its fixed prefix and the first printer in the list,
  // which load selected.
  EXPECT_EQ(form.lblDefaultPrinter.Caption(), u"Принтер по умолчанию: " + form.lstPrinters.List(0));
  for (vb::TextBox* t : {&form.txtLeft, &form.txtCopies, &form.txtFolderDoc, &form.txtUser, &form.txtPassword}) {
    EXPECT_EQ(t->Text(), u"");
  }
  // A mask of 0 shows the password as typed, because the do-not-show box is unticked.
  EXPECT_EQ(form.txtPassword.PasswordChar(), 0);
  EXPECT_EQ(form.cboFontName.Text(), u"");
  // The font names are listed even though no name is chosen.
  EXPECT_GT(form.cboFontName.ListCount(), 0);
  // Load fills controls, but that does not count as a change to apply.
  EXPECT_FALSE(form.cmdApply.Enabled());
}

// Load without LoadAndSettle, so the backup-place refresh has not yet run. The custom-folder
// choice that load makes is still selected here.
TEST_F(SettingsDialogTest, LoadingBeforeTheRefreshesChoosesTheCustomBackupFolder) {
  form.Load();
  EXPECT_TRUE(form.optCreateBackupInCustomFolder.Value());
  EXPECT_FALSE(form.optCreateBackupInOriginalFileFolder.Value());
  EXPECT_FALSE(form.cmdApply.Enabled());
}

TEST_F(SettingsDialogTest, EveryStoredValueLoadsIntoItsControl) {
  // Every switch stored as the text "1" must load as a ticked box.
  for (auto name : {pref::kTopMost, pref::kViewMode, pref::kStartAtStartup, pref::kStartAtOpen, pref::kStartAtImport,
                    pref::kClearClipboard, pref::kManyCopies, pref::kSaveWindowPositionAndSize, pref::kClipboardDetect,
                    pref::kDecodeClipboard, pref::kDecodeAtCodeChange, pref::kClipboardText, pref::kMessageOnExit,
                    pref::kToolBarStandart, pref::kToolBarDecode, pref::kSaveChange, pref::kCreateBackup}) {
    StorePref(name, u"1");
  }
  // The stored code is the list index itself: 13 selects entry 13, checked below by its text.
  StorePref(pref::kDefaultCode, u"13");
  StorePref(pref::kStyle, u"OfficeXP");
  // "2" chooses the path option of the caption group.
  StorePref(pref::kShowInCaption, u"2");
  // Print quality, orientation and colour mode are stored as the names of the print constants, as
  // text.
  StorePref(pref::kPrintQuality, u"vbPRPQMedium");
  StorePref(pref::kOrientation, u"vbPRORLandscape");
  StorePref(pref::kColorMode, u"vbPRCMColor");
  // The paper size is stored as its list text, not as an index.
  StorePref(pref::kPaperSize, u"свой размер");
  StorePref(pref::kPositionLeft, u"20");
  StorePref(pref::kPositionWidth, u"5");
  // The text is loaded unchanged, decimal comma included, and a height of "0" is kept.
  StorePref(pref::kPositionTop, u"7,5");
  StorePref(pref::kPositionHeight, u"0");
  // 99 copies load. The next test shows that 100 does not.
  StorePref(pref::kCopies, u"99");
  StorePref(pref::kFolderDocuments, u"/home/анна/Документы");
  // "1" chooses the original file's folder and disables the backup path box. The path box still
  // takes its stored text.
  StorePref(pref::kCreateBackupIn, u"1");
  StorePref(pref::kBackupFolder, u"/tmp/копии");
  StorePref(pref::kFontSize, u"14");
  StorePref(pref::kFontName, u"DejaVu Sans");
  StorePref(pref::kTextExample, u"Пример, Example");
  // The dialog switches are stored as numbers under the dialogs key, unlike the preferences stored
  // as text.
  StoreNumber(settings::kDialogsKey, settings::dialogs::kPrinting, 1);
  StoreNumber(settings::kDialogsKey, settings::dialogs::kSplash, 1);
  StoreText(settings::kLockedKey, settings::locked::kUser, u"Анна");
  StoreText(settings::kLockedKey, settings::locked::kPassword, u"Секрет");
  StoreText(settings::kLockedKey, settings::locked::kTip, u"кот");
  // A ticked do-not-show box loads the password masked with '*'.
  StoreNumber(settings::kLockedKey, settings::locked::kDoNotShowPassword, 1);
  StoreText(settings::kSoundsKey, settings::sounds::kFormLoad, u"1");
  StoreText(settings::kSoundsKey, settings::sounds::kKeyDownPath, u"/snd/key.wav");
  LoadAndSettle();

  // Every box whose value was stored as 1 above is ticked. This includes chkWrap, which is loaded
  // from the view mode.
  for (vb::CheckBox* c : {&form.chkTopMost, &form.chkWrap, &form.chkStartAtStartup, &form.chkStartAtOpen,
                          &form.chkStartAtImport, &form.chkClearClipboard, &form.chkManyCopies,
                          &form.chkSaveWindowPositionAndSize, &form.chkClipboardDetect, &form.chkDecodeClipboard,
                          &form.chkDecodeAtCodeChange, &form.chkClipboardText, &form.chkMessageOnExit,
                          &form.chkToolBarStandart, &form.chkToolBarDecode, &form.chkSaveChange, &form.chkCreateBackup,
                          &form.chkShowPrintingDialog, &form.chkShowSplash, &form.chkDoNotShowPassword,
                          &form.chkFormLoad}) {
    EXPECT_EQ(c->Value(), vb::vbChecked);
  }
  // The welcome switch was never stored, so its box stays unticked.
  EXPECT_EQ(form.chkShowWelcomeDialog.Value(), vb::vbUnchecked);
  // The key-down path was stored but its switch was not, so the path loads while the box stays
  // unticked.
  EXPECT_EQ(form.chkKeyDown.Value(), vb::vbUnchecked);
  // Index 13 picks the same entry whose text is checked on the next line.
  EXPECT_EQ(form.cmbCode.ListIndex(), 13);
  EXPECT_EQ(form.cmbCode.Text(), u"ISO 8859-5 -> Windows 1251");
  EXPECT_TRUE(form.optStyleOfficeXP.Value());
  EXPECT_TRUE(form.optShowPathOpenFile.Value());
  EXPECT_TRUE(form.optQMedium.Value());
  EXPECT_FALSE(form.optQHigh.Value());
  EXPECT_TRUE(form.optLandscape.Value());
  EXPECT_TRUE(form.optCMColor.Value());
  EXPECT_EQ(form.cmbPaperSize.Text(), u"свой размер");
  EXPECT_EQ(form.txtLeft.Text(), u"20");
  EXPECT_EQ(form.txtWidth.Text(), u"5");
  EXPECT_EQ(form.txtTop.Text(), u"7,5");
  EXPECT_EQ(form.txtHeight.Text(), u"0");
  EXPECT_EQ(form.txtCopies.Text(), u"99");
  EXPECT_EQ(form.txtFolderDoc.Text(), u"/home/анна/Документы");
  EXPECT_TRUE(form.optCreateBackupInOriginalFileFolder.Value());
  // Disabled because the backup goes to the original file's folder, yet the text below was still
  // loaded.
  EXPECT_FALSE(form.txtPathBackupFolder.Enabled());
  EXPECT_EQ(form.txtPathBackupFolder.Text(), u"/tmp/копии");
  EXPECT_EQ(form.cboFontSize.Text(), u"14");
  EXPECT_EQ(form.cboFontName.Text(), u"DejaVu Sans");
  EXPECT_EQ(form.txtExample.Text(), u"Пример, Example");
  // The sample label takes both the sample text and the stored font size.
  EXPECT_EQ(form.lblExample.Caption(), u"Пример, Example");
  EXPECT_EQ(form.lblExample.Font().Size, 14);
  EXPECT_EQ(form.txtUser.Text(), u"Анна");
  EXPECT_EQ(form.txtPassword.Text(), u"Секрет");
  EXPECT_EQ(form.txtPassword.PasswordChar(), u'*');
  EXPECT_EQ(form.txtTip.Text(), u"кот");
  EXPECT_EQ(form.txtKeyDown.Text(), u"/snd/key.wav");
  // Even a fully stored profile loads with Apply disabled.
  EXPECT_FALSE(form.cmdApply.Enabled());
}

// Each value here lies outside what its control accepts, so load falls back to the state a missing
// value gives.
TEST_F(SettingsDialogTest, ValuesTheControlsCannotHoldLoadAsTheirDefaults) {
  // Code 25 is past the 20 entries, so the first entry is selected.
  StorePref(pref::kDefaultCode, u"25");
  // Caption value 4 and a style name in different case match no option, so neither group gets a
  // choice.
  StorePref(pref::kShowInCaption, u"4");
  StorePref(pref::kStyle, u"system");
  // Only 1 ticks a box: 2 and a word both load unticked.
  StorePref(pref::kTopMost, u"2");
  StorePref(pref::kViewMode, u"да");
  StorePref(pref::kFontSize, u"большой");
  // A name one character longer than kLongestFontName is refused and leaves the box empty.
  StorePref(pref::kFontName, std::u16string(pref::kLongestFontName + 1, u'x'));
  // 100 is refused while 99 was accepted, so copies top out at 99.
  StorePref(pref::kCopies, u"100");
  // A negative position and a word instead of a number both load as an empty box.
  StorePref(pref::kPositionLeft, u"-3");
  StorePref(pref::kPositionWidth, u"пять");
  // Printer index 7 is beyond the list.
  StorePref(pref::kPrinters, u"7");
  // The numeric switches also accept only 1: a stored 2 leaves the splash and password boxes
  // unticked and the password unmasked.
  StoreNumber(settings::kDialogsKey, settings::dialogs::kSplash, 2);
  StoreNumber(settings::kLockedKey, settings::locked::kDoNotShowPassword, 2);
  LoadAndSettle();
  EXPECT_EQ(form.cmbCode.ListIndex(), 0);
  EXPECT_FALSE(form.optShowNameOpenFile.Value() || form.optShowPathOpenFile.Value() || form.optShowNothing.Value());
  EXPECT_FALSE(form.optStyleSystem.Value() || form.optStyleOfficeXP.Value());
  EXPECT_EQ(form.chkTopMost.Value(), vb::vbUnchecked);
  EXPECT_EQ(form.chkWrap.Value(), vb::vbUnchecked);
  EXPECT_EQ(form.chkShowSplash.Value(), vb::vbUnchecked);
  EXPECT_EQ(form.chkDoNotShowPassword.Value(), vb::vbUnchecked);
  EXPECT_EQ(form.txtPassword.PasswordChar(), 0);
  EXPECT_EQ(form.cboFontSize.Text(), u"");
  EXPECT_EQ(form.cboFontName.Text(), u"");
  EXPECT_EQ(form.txtCopies.Text(), u"");
  EXPECT_EQ(form.txtLeft.Text(), u"");
  EXPECT_EQ(form.txtWidth.Text(), u"");
  // A printer index beyond the list selects the system's default printer.
  EXPECT_EQ(form.lstPrinters.Text(), platform::printing::DefaultPrinterName());
  EXPECT_FALSE(form.cmdApply.Enabled());
}

// A stored printer is looked up by its name. A name that is not in the list selects the default
// printer, even though the index 0 is also stored.
TEST_F(SettingsDialogTest, AStoredPrinterIsFoundByNameAndAGoneOneGivesTheDefault) {
  StorePref(pref::kPrinters, u"0");
  StorePref(pref::kPrinterName, u"Принтер, которого нет");
  form.Load();
  EXPECT_EQ(form.lstPrinters.Text(), platform::printing::DefaultPrinterName());
  // Unload so that the second Load reads the storage anew.
  form.Unload();
  // Printers is indexed from 0, so Count() - 1 is the last printer.
  const std::u16string last = vb::Printers.Item(vb::Printers.Count() - 1).DeviceName;
  StorePref(pref::kPrinters, u"0");
  StorePref(pref::kPrinterName, last);
  form.Load();
  // The last printer is found by name. Selecting it also makes it the current Printer.
  EXPECT_EQ(form.lstPrinters.ListIndex(), vb::Printers.Count() - 1);
  EXPECT_EQ(vb::Printer.DeviceName(), last);
}

TEST_F(SettingsDialogTest, ATabShowsItsPageAndTheOpenersSetTheBoxesThemselves) {
  form.Load();
  // Selecting tab 6 hides every other page.
  form.tabSettings.SelectTab(6);
  EXPECT_EQ(VisiblePages(form), u"6");
  // Another window set the boxes differently: a click on a tab still shows its page alone.
  form.picSounds.Visible(true);
  form.tabSettings.SelectTab(5);
  EXPECT_EQ(VisiblePages(form), u"5");
  form.tabSettings.SelectTab(1);
  EXPECT_EQ(VisiblePages(form), u"1");
  // ShowPage opens a page without a tab click. A page number of 9, past the eight pages, leaves
  // page 3 as it was.
  form.ShowPage(3);
  EXPECT_EQ(VisiblePages(form), u"3");
  form.ShowPage(9);
  EXPECT_EQ(VisiblePages(form), u"3");
}

// The icons beside the direction list, the lock page's two notes and the default printer are drawn
// where they stand, not left as empty gaps.
TEST_F(SettingsDialogTest, TheIconsBesideTheListTheNotesAndThePrinterShow) {
  // Show and Settle so the images have windows and have been painted before their pixels are read.
  form.Show();
  Settle();
  // Tab 7 appears twice, once for each of its two notes. Each image is checked with its own tab
  // selected so that it is on screen.
  for (auto [tab, image] : {std::pair{2, &form.Image1}, {7, &form.Image5}, {7, &form.Image6}, {6, &form.imgDefaultPrinter}}) {
    form.tabSettings.SelectTab(tab);
    ASSERT_NE(image->Picture(), nullptr);
    EXPECT_NE(image->Picture()->Handle(), 0);
    // Counts the pixels in the image's top-left 16x16 corner that differ from the button face
    // colour. More than 40 of the 256 means something was drawn there, not an empty gap.
    int ink = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ink += vb::testing::WindowPicturePixel(image->hWnd(), x, y) != win::GetSysColor(win::COLOR_BTNFACE);
    EXPECT_GT(ink, 40) << "tab " << tab;
  }
}

// Each page's picture shows its own tab raised and its own panel: the stored clipboard watch ticked
// alone on the first page, the sample text larger in the sample than where it is typed, the unload
// sound ticked with its browse button the only one live, and no sound's caption touching its box.
TEST_F(SettingsDialogTest, EveryPageIsDrawnIntoTheBuildTree) {
  // These stored values make the pages distinguishable: the clipboard watch is the only ticked box
  // on page 1, the sample is set at size 12, and the unload sound is switched on.
  StorePref(pref::kTextExample, u"Образец, Example");
  StorePref(pref::kFontSize, u"12");
  StorePref(pref::kClipboardDetect, u"1");
  StoreText(settings::kSoundsKey, settings::sounds::kFormUnload, u"1");
  form.Show();
  Settle();
  vb::PictureBox* const pages[] = {&form.picGeneral, &form.picDecode, &form.picView,   &form.picSave,
                                   &form.picFont,    &form.picPrint,  &form.picLocked, &form.picSounds};
  std::vector<platform::testing::Picture> pictures;
  for (int tab = 1; tab <= 8; ++tab) {
    form.tabSettings.SelectTab(tab);
    // Each page is saved as settings_page_N.png in the build tree, with N being the tab number.
    const std::u16string path = vb::FromUtf8(QM_BINARY_DIR) + u"/settings_page_" +
                                static_cast<char16_t>(u'0' + tab) + u".png";
    pictures.push_back(vb::testing::WindowPicture(form.hWnd()));
    EXPECT_TRUE(platform::testing::SavePicture(pictures.back(), path));
    // TabStandsOut takes 0-based tab positions, so other - 1. Only the selected tab may stand out.
    for (int other = 1; other <= 8; ++other)
      EXPECT_EQ(qmtest::TabStandsOut(pictures.back(), form.hWnd(), form.tabSettings.TabCtrlhWnd(), other - 1), other == tab)
          << "page " << tab << ", tab " << other;
    // The panel rectangle is taken in form coordinates, the same coordinates as the window
    // picture.
    const win::RECT panel = qmtest::RectIn(pages[tab - 1]->hWnd(), form.hWnd());
    EXPECT_GT(pictures.back().Count(panel, qmtest::DarkInk), 0) << "page " << tab;
    if (tab > 1) {
      // The previous page's picture is at tab - 2, since the picture of tab t is at index t - 1.
      // An equal count of dark pixels would suggest the same panel was drawn again.
      EXPECT_NE(pictures.back().Count(panel, qmtest::DarkInk), pictures[tab - 2].Count(panel, qmtest::DarkInk))
          << "page " << tab << " shows a panel of its own";
    }
  }
  // Maps a control to its rectangle in the form, the same coordinates as every picture taken
  // above.
  const auto place = [&](vb::Control& c) { return qmtest::RectIn(c.hWnd(), form.hWnd()); };
  const platform::testing::Picture& general = pictures[0];
  for (vb::CheckBox* c : {&form.chkWrap, &form.chkTopMost, &form.chkManyCopies, &form.chkSaveWindowPositionAndSize,
                          &form.chkMessageOnExit, &form.chkStartAtStartup, &form.chkDecodeClipboard,
                          &form.chkClearClipboard, &form.chkClipboardDetect, &form.chkClipboardText})
    EXPECT_EQ(qmtest::ShowsTick(general, place(*c)), c == &form.chkClipboardDetect);
  // Index 4 is tab 5, the font page.
  const platform::testing::Picture& font = pictures[4];
  // The bounds of the dark pixels compare the rendered text sizes, not the control sizes. The
  // sample at size 12 must be taller and wider than the typed text.
  const win::RECT typed = font.Bounds(place(form.txtExample), qmtest::DarkInk);
  const win::RECT sample = font.Bounds(place(form.lblExample), qmtest::DarkInk);
  EXPECT_GT(sample.bottom - sample.top, typed.bottom - typed.top);
  EXPECT_GT(sample.right - sample.left, typed.right - typed.left);
  // Index 7 is tab 8, the sounds page.
  const platform::testing::Picture& sounds = pictures[7];
  for (auto [box, browse] : {std::pair{&form.chkButtonMouseMove, &form.cmdBrowseButtonMouseMove},
                             {&form.chkButtonMouseClick, &form.cmdBrowseButtonMouseClick},
                             {&form.chkFormLoad, &form.cmdBrowseFormLoad}, {&form.chkFormUnload, &form.cmdBrowseFormUnload}}) {
    EXPECT_EQ(qmtest::ShowsTick(sounds, place(*box)), box == &form.chkFormUnload);
    // A browse button drawn with dark ink counts as live. Only the unload sound, the only one
    // switched on, has such a button.
    EXPECT_EQ(sounds.Count(place(*browse), qmtest::DarkInk) > 0, box == &form.chkFormUnload);
  }
  // Every sound's caption, the longest too, keeps a gap before its path box.
  for (auto [box, path] : {std::pair{&form.chkButtonMouseMove, &form.txtButtonMouseMove},
                           {&form.chkButtonMouseClick, &form.txtButtonMouseClick}, {&form.chkFormLoad, &form.txtFormLoad},
                           {&form.chkFormUnload, &form.txtFormUnload}, {&form.chkKeyDown, &form.txtKeyDown}}) {
    // Measures from the right edge of the caption's dark ink to the left edge of the path box,
    // which must be at least 10 pixels. A failure names the caption.
    EXPECT_GE(place(*path).left - sounds.Bounds(place(*box), qmtest::DarkInk).right, 10) << vb::ToUtf8(box->Caption());
  }
}

}  // namespace
