// Memory that runs out part-way through a command that replaces the document: the test program's
// allocator refuses the k-th large block a command asks for, for k = 1, 2, ... until the command
// finishes; at each k the command ends in the error box of number 7 with the editor, the text kept
// before a conversion and the edit history as they were, and the finished run is whole and undoes.
// The sanitizer builds keep their own allocator: the tests are skipped there.
#include "find_windows_support.h"

#include <cstdlib>
#include <limits>
#include <new>

#include "mainwindow/command_routing.h"

using namespace qmtest;

namespace {

// Large blocks (a document's text, a list of its places) that may still be had before one is refused.
std::size_t largeBlocksLeft = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kLargeBlock = std::size_t{1} << 20;
bool largeBlockRefused = false;

}  // namespace

#if !QM_UNDER_SANITIZER
void* operator new(std::size_t n) {
  if (n >= kLargeBlock && largeBlocksLeft-- == 0) {
    largeBlocksLeft = std::numeric_limits<std::size_t>::max();
    largeBlockRefused = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

const std::u16string kOutOfMemoryBox = u"Произошла ошибка № 7\r\nНе хватает памяти";

// True when the editor holds `text`, compared a stretch at a time.
bool Holds(const vb::RichTextBox& editor, const std::u16string& text) {
  if (static_cast<std::size_t>(editor.TextLength()) != text.size()) return false;
  std::size_t at = 0;
  bool same = true;
  editor.ReadText([&](std::u16string_view stretch) {
    same = same && text.compare(at, stretch.size(), stretch) == 0;
    at += stretch.size();
  });
  return same;
}

class OutOfMemory : public FindWindowsTest {
 protected:
  void SetUp() override {
#if QM_UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizer's allocator cannot be made to refuse a block";
#endif
  }
  ~OutOfMemory() override { largeBlocksLeft = std::numeric_limits<std::size_t>::max(); }

  // Lines of Russian text in Windows 1251 as DOS 866 shows it, about `megabytes` million characters.
  static std::u16string Document(std::size_t megabytes) {
    const std::u16string line = modDecode::ConvertText(u"Съешь же ещё этих мягких французских булок.\r\n", 2, 1);
    std::u16string t;
    while (t.size() < megabytes << 20) t += line;
    return t;
  }

  // The undo command `key` brings `before` back (or ends in the error box with `after` kept).
  bool Undone(std::u16string_view key, const std::u16string& before, const std::u16string& after) {
    platform::script::Log().clear();
    AnswerBox(vb::vbOK);
    mainwindow::RouteButtonClick(key, w());
    if (Prompts().empty()) return Holds(editor(), before);
    platform::script::ClearQueue();
    return Prompts().back() == kOutOfMemoryBox && Holds(editor(), after);
  }

  // Runs `command` (which queues the answers of its boxes) with its k-th large block refused, for
  // k = 0, 1, ... until it finishes; every refused run ends in the error box with `kept()` true, and
  // the finished one with `finished()` true. Returns how many runs were refused.
  int RefusedRuns(const std::function<void()>& command, const std::function<bool()>& finished,
                  const std::function<bool()>& kept) {
    for (int k = 0; k < 50; ++k) {
      platform::script::Log().clear();
      largeBlocksLeft = static_cast<std::size_t>(k);
      largeBlockRefused = false;
      command();
      const bool refused = largeBlockRefused;
      largeBlocksLeft = std::numeric_limits<std::size_t>::max();
      platform::script::ClearQueue();
      const std::vector<std::u16string> shown = Prompts();
      const bool boxed = std::count(shown.begin(), shown.end(), kOutOfMemoryBox) == 1 && shown.back() == kOutOfMemoryBox;
      if (!refused) {
        EXPECT_TRUE(finished()) << "the run with " << k << " large blocks";
        return k;
      }
      EXPECT_TRUE(boxed) << "the run refused its block " << k;
      EXPECT_TRUE(kept()) << "the run refused its block " << k;
    }
    ADD_FAILURE() << "the command never finished";
    return 0;
  }
};

TEST_F(OutOfMemory, AConversionThatRunsOutLeavesTheDocumentAndItsUndoAsTheyWere) {
  const std::u16string before = Document(8);
  const std::u16string converted = modDecode::ConvertText(before, 1, 2);
  FindWindowsTest::Document(before);
  modDocument::RecordChange(editor());
  modDecode::TextBeforeDecode = u"an earlier conversion's text";
  modDecode::DocumentDecoded = true;
  const std::size_t steps = modDocument::UndoStack.size();
  const int refused = RefusedRuns(
      [&] {
        AnswerBox(vb::vbOK);  // the error box, when it shows
        mainwindow::RouteButtonClick(u"TOOLBAR2:START", w());
      },
      [&] {
        return Holds(editor(), converted) && modDecode::TextBeforeDecode == before &&
               Undone(u"MENU:DECODE:UNDO", before, converted);
      },
      [&] {
        return Holds(editor(), before) && modDecode::TextBeforeDecode == u"an earlier conversion's text" &&
               modDecode::DocumentDecoded && modDocument::UndoStack.size() == steps;
      });
  EXPECT_GT(refused, 0) << "the conversion asked for no large block";
  platform::script::ClearQueue();
}

TEST_F(OutOfMemory, AReplaceAllThatRunsOutLeavesEveryMatchAsItWas) {
  const std::u16string before = Document(4);
  w().CmdFindReplace();
  ReplaceWindow().cboFind.Text(u" ");
  ReplaceWindow().cboReplace.Text(u"_");
  FindWindowsTest::Document(before);
  modDocument::RecordChange(editor());
  const std::size_t steps = modDocument::UndoStack.size();
  std::u16string after = before;
  std::replace(after.begin(), after.end(), u' ', u'_');
  const int refused = RefusedRuns(
      [&] {
        AnswerBox(vb::vbYes);
        AnswerBox(vb::vbOK);  // the count, or the error box
        ReplaceWindow().cmdReplaceAll.Value(true);
      },
      [&] {
        return Holds(editor(), after) && modDocument::UndoStack.size() == steps + 1 &&
               Undone(u"MENU:EDIT:UNDO", before, after);
      },
      [&] { return Holds(editor(), before) && modDocument::UndoStack.size() == steps; });
  EXPECT_GT(refused, 0) << "Replace All asked for no large block";
  platform::script::ClearQueue();
}

}  // namespace
