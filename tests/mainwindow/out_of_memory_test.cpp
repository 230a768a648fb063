// Memory that runs out part-way through a command that replaces the document: the conversion and
// Replace All run in a child process under an address-space limit (setrlimit), at a row of limits
// from none to spare up to enough; at each the command either finishes whole or ends in the error
// box of number 7 with the editor, the text kept before a conversion and the edit history as they
// were. A sanitizer's allocator maps its own shadow memory and cannot run under such a limit: the
// tests are skipped in those builds.
#include "find_windows_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "mainwindow/command_routing.h"

using namespace qmtest;

namespace {

const std::u16string kOutOfMemoryBox = u"Произошла ошибка № 7\r\nНе хватает памяти";

// How a child's command ended.
enum Outcome { kFinished = 0, kRefusedAndKept = 1, kWrongText = 2, kWrongBox = 3, kWrongState = 4, kNoChild = 5, kEscaped = 6 };

// The address space the process maps now, in bytes.
std::size_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Runs `body` in a child whose address space may grow by `extra` bytes; returns its outcome, or the
// signal that ended it plus 128.
int UnderLimit(std::size_t extra, const std::function<Outcome()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit limit{MappedBytes() + extra, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &limit);
    try {
      ::_exit(body());
    } catch (const std::bad_alloc&) {
      ::_exit(kEscaped);  // memory ran out outside the command's guard
    }
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return kNoChild;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// True when the editor holds `text`, compared a stretch at a time (the whole text built as one
// string might not fit under the limit).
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
    GTEST_SKIP() << "a sanitizer's allocator cannot run under an address-space limit";
#endif
  }

  // Lines of Russian text in Windows 1251 as DOS 866 shows it, about `megabytes` million characters.
  static std::u16string Document(std::size_t megabytes) {
    const std::u16string line = modDecode::ConvertText(u"Съешь же ещё этих мягких французских булок.\r\n", 2, 1);
    std::u16string t;
    while (t.size() < megabytes << 20) t += line;
    return t;
  }

  // The undo command `key` brings `before` back, or ends in the error box with `after` kept.
  Outcome Undone(std::u16string_view key, const std::u16string& before, const std::u16string& after) {
    platform::script::Log().clear();
    AnswerBox(vb::vbOK);
    mainwindow::RouteButtonClick(key, w());
    if (Prompts().empty()) return Holds(editor(), before) ? kFinished : kWrongText;
    return Prompts().back() == kOutOfMemoryBox && Holds(editor(), after) ? kFinished : kWrongText;
  }

  // Runs `command` (which queues the answers of its boxes) under limits of `step` bytes more each
  // time, until one lets it finish; every run ends finished or refused with the text kept. Returns
  // how many runs were refused.
  int RefusedRuns(std::size_t step, const std::function<void()>& command, const std::function<Outcome()>& finished,
                  const std::function<bool()>& kept) {
    int refused = 0;
    for (std::size_t extra = step;; extra += step) {
      const int outcome = UnderLimit(extra, [&] {
        platform::script::Log().clear();
        command();
        const std::vector<std::u16string> shown = Prompts();
        const auto boxes = std::count(shown.begin(), shown.end(), kOutOfMemoryBox);
        if (boxes == 0) return finished();
        if (boxes != 1 || shown.back() != kOutOfMemoryBox) return kWrongBox;
        return kept() ? kRefusedAndKept : kWrongText;
      });
      EXPECT_TRUE(outcome == kFinished || outcome == kRefusedAndKept) << "outcome " << outcome << " at " << extra;
      if (outcome != kRefusedAndKept) return refused;
      ++refused;
    }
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
      before.size() / 4,
      [&] {
        AnswerBox(vb::vbOK);  // the error box, when it shows
        mainwindow::RouteButtonClick(u"TOOLBAR2:START", w());
      },
      [&] {
        if (!Holds(editor(), converted)) return kWrongText;
        if (!(modDecode::TextBeforeDecode == before)) return kWrongState;
        return Undone(u"MENU:DECODE:UNDO", before, converted);
      },
      [&] {
        return Holds(editor(), before) && modDecode::TextBeforeDecode == u"an earlier conversion's text" &&
               modDecode::DocumentDecoded && modDocument::UndoStack.size() == steps;
      });
  EXPECT_GT(refused, 0) << "no limit was tight enough to refuse the conversion";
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
      before.size() / 2,
      [&] {
        AnswerBox(vb::vbYes);
        AnswerBox(vb::vbOK);  // the count, or the error box
        ReplaceWindow().cmdReplaceAll.Value(true);
      },
      [&] {
        if (!Holds(editor(), after) || modDocument::UndoStack.size() != steps + 1) return kWrongText;
        return Undone(u"MENU:EDIT:UNDO", before, after);
      },
      [&] { return Holds(editor(), before) && modDocument::UndoStack.size() == steps; });
  EXPECT_GT(refused, 0) << "no limit was tight enough to refuse Replace All";
  platform::script::ClearQueue();
}

}  // namespace
