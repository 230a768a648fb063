/*
 * Tests the settings store's read and write functions against the text file that holds them, each
 * test starting from the fixture's fresh store. ReadRegistryString returns an optional text and
 * ReadRegistryDword returns zero when nothing usable is stored. Writes go straight to the file,
 * and FileText lets the tests check its exact layout. The last two tests make the file's folder
 * unwritable and script the single message box a failed write shows, both for lone writes and for
 * writes gathered by WriteTogether.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/registry.h"
#include "core/settings_schema.h"
#include "platform/registry/store.h"
#include "platform/script/script.h"
#include "platform/vb/msgbox.h"
#include "support.h"

using namespace modRegistry;
using win::HKEY_CURRENT_USER;
namespace prefs = settings::preferences;

namespace {

// Reads the whole store file as raw bytes, so a test can search for the exact lines it expects.
std::string FileText() { return qmtest::ReadBytes(platform::registry::FilePath()); }

class SettingsStore : public ::testing::Test {
 protected:
  qmtest::FreshSettings settings;
};

}  // namespace

TEST_F(SettingsStore, AnEmptyStoreReadsEmptyAndZero) {
  // A value never written comes back as an empty optional, not as an empty text; the next test
  // tells the two apart.
  const auto topMost = ReadRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kTopMost);
  EXPECT_FALSE(topMost.has_value());
  EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, settings::kDialogsKey, settings::dialogs::kSplash), 0);
  // A flag tested against "1" is off, one tested against "0" is on.
  EXPECT_NE(topMost.value_or(u""), u"1");
  EXPECT_NE(ReadRegistryString(HKEY_CURRENT_USER, settings::kToolBarsKey, settings::toolbars::kShowToolTips)
                .value_or(u""),
            u"0");
  // The file still does not exist after these reads, so reading a missing value never creates the
  // store.
  EXPECT_FALSE(std::ifstream(platform::registry::FilePath()).good());  // reading wrote nothing
}

TEST_F(SettingsStore, TextsReadBackAndTheEmptyTextIsNotAMissingValue) {
  // An empty text is stored and reads back as a present empty text, unlike a value never written.
  WriteRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kBackupFolder, u"");
  // Quotes, backslashes and Cyrillic letters must survive the file's escaping and come back
  // unchanged.
  WriteRegistryString(HKEY_CURRENT_USER, settings::kLockedKey, settings::locked::kPassword, u"Пароль \"1\"\\ё");
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kBackupFolder), u"");
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, settings::kLockedKey, settings::locked::kPassword),
            u"Пароль \"1\"\\ё");
  // A folder name outside the single-byte code page comes back whole, or Save would write elsewhere.
  WriteRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kFolderDocuments, u"/home/José/€\U0001F600");
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kFolderDocuments),
            u"/home/José/€\U0001F600");
}

TEST_F(SettingsStore, ATextReadsOnlyUpToItsFirstNul) {
  WriteRegistryString(HKEY_CURRENT_USER, settings::kClipboardKey, settings::clipboard::kClipboardText,
                      std::u16string(u"before\0after", 12));
  EXPECT_NE(FileText().find("\"ClipboardText\"=\"before\\u0000after\""), std::string::npos);
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, settings::kClipboardKey, settings::clipboard::kClipboardText),
            u"before");
}

TEST_F(SettingsStore, AValueOfTheOtherTypeReadsEmptyOrZero) {
  WriteRegistryDword(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kCopies, 3);
  // A DWORD read as text gives no value at all, rather than a converted number.
  EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kCopies).has_value());
  // Texts that fit the 4-byte buffer and texts that do not.
  WriteRegistryString(HKEY_CURRENT_USER, settings::kDialogsKey, settings::dialogs::kWelcome, u"1");
  WriteRegistryString(HKEY_CURRENT_USER, settings::kDialogsKey, settings::dialogs::kSplash, u"12345");
  // Whether the text fits the buffer or not, a DWORD read of a text value gives zero, so a text is
  // never taken as a number.
  EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, settings::kDialogsKey, settings::dialogs::kWelcome), 0);
  EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, settings::kDialogsKey, settings::dialogs::kSplash), 0);
}

TEST_F(SettingsStore, NamesFoldCaseAsTheMainWindowAndTheSettingsDialogNeed) {
  WriteRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kToolBarDecode, u"1");
  // Value names match in any case, so a name written as ToolBarDecode reads back when asked for as
  // ToolbarDecode.
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, u"ToolbarDecode"), u"1");
  // A key path and value name in a different case overwrite the same value instead of adding a new
  // one.
  WriteRegistryString(HKEY_CURRENT_USER, u"SOFTWARE\\BRANNOCH TOVIN\\QUILLMARK 3.0\\PREFERENCES", u"toolbardecode",
                      u"0");
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kToolBarDecode), u"0");
  const std::string text = FileText();
  // The file keeps the casing of the first write for both key and name, and the later spellings
  // appear nowhere in it.
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Brannoch Tovin\\Quillmark 3.0\\Preferences]\n"
                      "\"ToolBarDecode\"=\"0\"\n"),
            std::string::npos);
  EXPECT_EQ(text.find("toolbardecode"), std::string::npos);
  EXPECT_EQ(text.find("PREFERENCES"), std::string::npos);
}

TEST_F(SettingsStore, WritingCreatesTheMissingKeysAbove) {
  // Position names are two digits wide, so the last standard position is 39 and position 7 is 07.
  const std::u16string last = settings::toolbars::PositionName(settings::toolbars::kStandartPositions - 1);
  EXPECT_EQ(last, u"39");
  WriteRegistryDword(HKEY_CURRENT_USER, settings::kToolBarsStandartKey, last, 1);
  // A DWORD of -1 is written to the file as ffffffff and reads back as -1.
  WriteRegistryDword(HKEY_CURRENT_USER, settings::kToolBarsDecodeKey, settings::toolbars::PositionName(7), -1);
  EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, settings::kToolBarsStandartKey, u"39"), 1);
  EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, settings::kToolBarsDecodeKey, u"07"), -1);
  const std::string text = FileText();
  const std::string program = "[HKEY_CURRENT_USER\\Software\\Brannoch Tovin\\Quillmark 3.0";
  // Every parent key from Software down gets its own section header, although only the two leaf
  // keys were written to.
  for (const std::string& key : {std::string("[HKEY_CURRENT_USER\\Software]"),
                                 std::string("[HKEY_CURRENT_USER\\Software\\Brannoch Tovin]"), program + "]",
                                 program + "\\Preferences]", program + "\\Preferences\\ToolBars]",
                                 program + "\\Preferences\\ToolBars\\Standart]\n\"39\"=dword:00000001\n",
                                 program + "\\Preferences\\ToolBars\\Decode]\n\"07\"=dword:ffffffff\n"}) {
    EXPECT_NE(text.find(key), std::string::npos) << key;
  }
}

// Settings the file cannot take are told once a run, in a message box; what the file holds stays.
TEST_F(SettingsStore, AStoreThatCannotBeWrittenIsToldOnce) {
  // Written before the folder is frozen, this value of 1 is what the file must still hold at the
  // end.
  WriteRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kTopMost, u"1");
  const qmtest::UnwritableFolder frozen(platform::registry::FilePath().parent_path());
  if (!frozen.ok()) GTEST_SKIP() << "the folder cannot be made unwritable here";
  platform::script::Log().clear();
  // Only one box answer is queued, so a second box would find none and fail through the
  // unscripted-dialog handler.
  platform::script::Queue(platform::script::Answer{platform::script::Kind::MessageBox, vb::vbOK, {}});
  WriteRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kTopMost, u"0");
  WriteRegistryDword(HKEY_CURRENT_USER, settings::kDialogsKey, settings::dialogs::kSplash, 1);
  // Both failed writes together used up the single answer, and the log holds one box, so the
  // second failure was not told again.
  EXPECT_EQ(platform::script::Pending(), 0u);
  ASSERT_EQ(platform::script::Log().size(), 1u);
  EXPECT_NE(platform::script::Log()[0].prompt.find(u"не будут сохранены"), std::u16string::npos);
  // The failed write of 0 left the earlier value of 1 in the file.
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kTopMost), u"1");
}

// The writes of one command that the file cannot take are told once, when they are all done and
// the batch is over, never while they are gathered; what the telling raises (a box that cannot be
// made for want of memory) reaches the command, where a destructor would have ended the program.
TEST_F(SettingsStore, WritesTogetherThatTheFileCannotTakeAreToldOnceAfterThem) {
  WriteRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kTopMost, u"1");
  {
    const qmtest::UnwritableFolder frozen(platform::registry::FilePath().parent_path());
    if (!frozen.ok()) GTEST_SKIP() << "the folder cannot be made unwritable here";
    platform::script::Log().clear();
    platform::script::Queue(platform::script::Answer{platform::script::Kind::MessageBox, vb::vbOK, {}});
    std::size_t toldMeanwhile = 0;
    // The writes inside the lambda are gathered, and toldMeanwhile records the log's size before
    // the batch ends.
    WriteTogether([&] {
      WriteRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kTopMost, u"0");
      WriteRegistryDword(HKEY_CURRENT_USER, settings::kDialogsKey, settings::dialogs::kSplash, 1);
      toldMeanwhile = platform::script::Log().size();
    });
    EXPECT_EQ(toldMeanwhile, 0u);
    ASSERT_EQ(platform::script::Log().size(), 1u);
    EXPECT_NE(platform::script::Log()[0].prompt.find(u"не будут сохранены"), std::u16string::npos);
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kTopMost), u"1");
  }

  // The frozen folder above is released at its closing brace; a new store file is needed so that a
  // failed write raises a box again.
  const qmtest::FreshSettings another;  // a file not yet told of
  WriteRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kTopMost, u"1");
  const qmtest::UnwritableFolder frozen(platform::registry::FilePath().parent_path());
  // The box now throws instead of showing, and the throw must come out of WriteTogether to its
  // caller.
  platform::script::SetUnscriptedHandler([](const platform::script::Shown&) { throw std::bad_alloc(); });
  EXPECT_THROW(WriteTogether([] { WriteRegistryString(HKEY_CURRENT_USER, settings::kPreferencesKey, prefs::kTopMost, u"0"); }),
               std::bad_alloc);
  // Puts back the same handler main installs, so later tests again fail on any unscripted dialog.
  platform::script::SetUnscriptedHandler([](const platform::script::Shown& shown) {
    ADD_FAILURE() << "unscripted dialog: " << vb::ToUtf8(shown.title) << ": " << vb::ToUtf8(shown.prompt);
  });
}
