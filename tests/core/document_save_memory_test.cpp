// A save whose memory runs out at any point: the k-th allocation the save makes is refused, for
// k = 0, 1, ... until the save goes through. Each refused save, run as the program runs a command
// (core::RunCommand), either wrote the document whole or left the old
// file as it was and showed the error box of number 7; it never ends the program, never leaves a
// torn file or a file of its own behind. Both ways a file is written: a new file renamed into place,
// and a rewrite in place with its recovery copy (a file with a second name), with a backup each time.
// The sanitizer builds keep their own allocator: the test is skipped there.
#include <gtest/gtest.h>

#include <filesystem>

#include "controls/testing/stand_in.h"
#include "core/document.h"
#include "core/main_window.h"
#include "core/registry.h"
#include "core/settings_schema.h"
#include "platform/codepage/codepage.h"
#include "platform/script/script.h"
#include "platform/vb/strings.h"
#include "support.h"
#include "support_refusal.h"

using namespace qmtest;

TEST(DocumentSaveMemory, ASaveThatRunsOutWritesTheWholeFileOrLeavesTheOldOneAndSaysSo) {
#if QM_UNDER_SANITIZER
  GTEST_SKIP() << "the sanitizer's allocator cannot be made to refuse a block";
#endif
  FreshSettings settings;
  FreshStateFolder state;
  TempDir dir;
  StandInServices w;
  namespace prefs = settings::preferences;
  modRegistry::WritePreference(prefs::kCreateBackup, u"1");
  modRegistry::WritePreference(prefs::kCreateBackupIn, u"1");
  // Several of the blocks a save hands on, line breaks of each kind.
  std::string before;
  std::u16string after;
  for (int i = 0; before.size() < 300'000; ++i) {
    before += "old line " + std::to_string(i) + (i % 3 == 0 ? "\n" : "\r\n");
    after += u"новая строка " + vb::FromUtf8(std::to_string(i)) + u"\r\n";
  }
  const std::string afterBytes = vb::ToWindows1251(after) + "\r\n";
  const auto a = dir.path() / "a.txt";
  const auto bak = dir.path() / "a.txt.bak";
  const std::u16string outOfMemory = u"Произошла ошибка № 7\r\nНе хватает памяти";

  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "rewritten in place" : "renamed into place");
    WriteBytes(a, before);
    if (inPlace) std::filesystem::create_hard_link(a, dir.path() / "second name.txt");
    platform::script::Queue(platform::script::Answer{platform::script::Kind::OpenFile, 1, U(a)});
    ASSERT_TRUE(modDocument::OpenDocument());
    modDocument::DocumentSavedAs = true;
    w.editor().Text(after);
    int k = 0;
    for (;; ++k) {
      ASSERT_LT(k, 5000) << "the save never went through";
      WriteBytes(a, before);
      std::filesystem::remove(bak);
      platform::script::Log().clear();
      platform::script::Queue(platform::script::Answer{platform::script::Kind::MessageBox, vb::vbOK, {}});
      const bool refused =
          WithAllocationRefused(k, nullptr, [] { core::RunCommand([] { modDocument::SaveDocument(); }); });
      platform::script::ClearQueue();
      if (!refused) break;
      const std::string file = ReadBytes(a);
      const bool boxed = !platform::script::Log().empty() && platform::script::Log().back().prompt == outOfMemory;
      EXPECT_TRUE(file == afterBytes || (file == before && boxed)) << "allocation " << k << " refused";
      // Nothing of the save's own is left behind: no new file, no recovery copy.
      int files = 0;
      for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.is_regular_file();
      EXPECT_EQ(files, (inPlace ? 2 : 1) + std::filesystem::exists(bak)) << "allocation " << k;
      EXPECT_TRUE(!std::filesystem::exists(state.folder()) || std::filesystem::is_empty(state.folder()))
          << "allocation " << k;
    }
    EXPECT_GT(k, 0);
    EXPECT_TRUE(ReadBytes(a) == afterBytes);
    EXPECT_TRUE(ReadBytes(bak) == before);
  }
}
