// Memory that runs out part-way through a command that changes the document. The test program's
// allocator refuses one allocation a command asks for: the k-th large block, for k = 1, 2, ...
// until the command finishes, where the finished run must be whole and undo; or the k-th allocation
// of any size, where each run must end with the document either as it was or changed with its
// step in the edit history, never changed without it, and the program going on.
// The sanitizer builds keep their own allocator: the tests are skipped there.
#include "find_windows_support.h"

#include <cstdlib>
#include <dlfcn.h>
#include <execinfo.h>
#include <limits>
#include <new>
#include <thread>

#include "mainwindow/command_routing.h"
#include "platform/codepage/codepage.h"
#include "platform/testing/win.h"
#include "platform/vb/runtime.h"

using namespace qmtest;
using platform::script::Kind;

namespace {

// Allocations of `refusedSize` bytes or more that may still be had before one is refused.
std::size_t allocationsLeft = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kLargeBlock = std::size_t{1} << 20;
std::size_t refusedSize = kLargeBlock;
bool allocationRefused = false;
// How many events are being delivered where the command runs: 0 for one the test calls, 1 for the
// user's input the test sends. What the event loop delivers within it is not the command's.
int commandDepth = 0;

}  // namespace

#if !QM_UNDER_SANITIZER
namespace {
const std::thread::id uiThread = std::this_thread::get_id();

// Whether the code that asks is the command's own: the program's (built into this executable), on
// the thread the commands run on, and not in an event the event loop delivers meanwhile (a timer's
// tick, a paint), which has its own guard. The toolkit's own allocations are never refused: it
// does not survive a failure inside itself, whatever the program does around it.
bool AskedByProgram(void* caller) {
  if (std::this_thread::get_id() != uiThread || platform::testing::EventsBeingDelivered() != commandDepth) return false;
  static const void* const self = [] {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&AskedByProgram), &info);
    return info.dli_fbase;
  }();
  Dl_info info{};
  return dladdr(caller, &info) != 0 && info.dli_fbase == self;
}
}  // namespace

void* operator new(std::size_t n) {
  if (n >= refusedSize && AskedByProgram(__builtin_return_address(0)) && allocationsLeft-- == 0) {
    allocationsLeft = std::numeric_limits<std::size_t>::max();
    allocationRefused = true;
    if (std::getenv("QM_TRACE_REFUSAL") != nullptr) {  // where each refused allocation was asked for
      void* frames[40];
      backtrace_symbols_fd(frames, backtrace(frames, 40), 2);
    }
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
  ~OutOfMemory() override {
    allocationsLeft = std::numeric_limits<std::size_t>::max();
    refusedSize = kLargeBlock;
    commandDepth = 0;
  }

  // Lines of Russian text in Windows 1251 as DOS 866 shows it, about `characters` long.
  static std::u16string Text(std::size_t characters) {
    const std::u16string line = modDecode::ConvertText(u"Съешь же ещё этих мягких французских булок.\r\n", 2, 1);
    std::u16string t;
    while (t.size() < characters) t += line;
    return t;
  }
  static std::u16string Document(std::size_t megabytes) { return Text(megabytes << 20); }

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
      allocationsLeft = static_cast<std::size_t>(k);
      allocationRefused = false;
      command();
      const bool refused = allocationRefused;
      allocationsLeft = std::numeric_limits<std::size_t>::max();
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

  // What one run with one allocation refused left: whether one was, and the boxes it showed.
  struct Run {
    int k = 0;
    bool refused = false;
    std::vector<std::u16string> boxes;
    bool ToldOutOfMemory() const { return std::count(boxes.begin(), boxes.end(), kOutOfMemoryBox) == 1; }
  };
  // Runs `command` once with each of its allocations refused in turn, from the first until a run
  // needs fewer; `start` sets the scene before each run, `check` looks at what each run left. Returns
  // how many allocations the command made.
  int EachAllocationRefused(const std::function<void()>& start, const std::function<void()>& command,
                            const std::function<void(const Run&)>& check) {
    // The error box may come before, after or in place of the dialogs the command shows: it needs
    // no answer queued. Any other dialog unscripted fails the test, as everywhere.
    const auto unscripted = [](bool outOfMemoryAnswered) {
      platform::script::SetUnscriptedHandler([outOfMemoryAnswered](const platform::script::Shown& shown) {
        if (outOfMemoryAnswered && shown.prompt == kOutOfMemoryBox) return;
        ADD_FAILURE() << "unscripted dialog: " << vb::ToUtf8(shown.title) << ": " << vb::ToUtf8(shown.prompt);
      });
    };
    unscripted(true);
    struct Restore {
      decltype(unscripted)& set;
      ~Restore() { set(false); }
    } restore{unscripted};
    // Once first with nothing refused: the windows the command shows are made, as in a program
    // that has run a while (the toolkit does not survive a widget it could not make).
    start();
    command();
    platform::script::ClearQueue();
    for (int k = 0; k < 100'000; ++k) {
      start();
      vb::DoEvents();  // what the scene left to do is not the command's
      platform::script::Log().clear();
      Run run;
      run.k = k;
      refusedSize = 0;
      allocationsLeft = static_cast<std::size_t>(k);
      allocationRefused = false;
      command();
      run.refused = allocationRefused;
      allocationsLeft = std::numeric_limits<std::size_t>::max();
      refusedSize = kLargeBlock;
      platform::script::ClearQueue();
      run.boxes = Prompts();
      SCOPED_TRACE(testing::Message() << "allocation " << k << " refused");
      check(run);
      if (!run.refused) return k;
      if (HasFailure()) return k;
    }
    ADD_FAILURE() << "the command never finished";
    return 0;
  }
  // The editor holds a small document (more than a stretch of 65,536 characters, so that a
  // conversion keeps its old text shared) whose history starts with it.
  void SmallDocument(const std::u16string& text) {
    FindWindowsTest::Document(text);
    modDocument::UndoStack.clear();
    modDocument::RedoStack.clear();
    modDocument::RecordChange(editor());
  }
  void Route(std::u16string_view key) { mainwindow::RouteButtonClick(key, w()); }
  // The check of an edit from `before` to `after`: changed with its step, or as it was without one
  // and told.
  std::function<void(const Run&)> ChangedWithStepOrKept(const std::u16string& before, const std::u16string& after) {
    return [this, before, after](const Run& run) {
      if (Holds(editor(), after)) {
        EXPECT_EQ(modDocument::UndoStack.size(), 2u);
      } else {
        ASSERT_TRUE(Holds(editor(), before)) << "neither the old text nor the new";
        EXPECT_EQ(modDocument::UndoStack.size(), 1u) << "a step without its change";
        EXPECT_TRUE(run.ToldOutOfMemory());
      }
    };
  }
  static std::u16string SmallText() { return Text(70'000); }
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

// A conversion with any one allocation refused: converted with its step and its undo copy, the
// progress window gone and nothing told as failed; or the document, its history and the kept text
// as they were, and the error box.
TEST_F(OutOfMemory, EachAllocationOfAConversionRefusedLeavesItDoneOrNotBegun) {
  const std::u16string before = SmallText() + u"\r\nконец";
  const std::u16string converted = modDecode::ConvertText(before, 1, 2);
  const int allocations = EachAllocationRefused(
      [&] {
        SmallDocument(before);
        modDecode::TextBeforeDecode = u"an earlier conversion's text";
        modDecode::DocumentDecoded = false;
      },
      [&] { Route(u"TOOLBAR2:START"); },
      [&](const Run& run) {
        if (Holds(editor(), converted)) {
          EXPECT_EQ(modDocument::UndoStack.size(), 2u);
          EXPECT_TRUE(modDecode::TextBeforeDecode == before);
          EXPECT_TRUE(modDecode::DocumentDecoded);
          EXPECT_FALSE(DecodingWindow().Visible());
          EXPECT_TRUE(run.boxes.empty()) << vb::ToUtf8(run.boxes.front());
        } else {
          ASSERT_TRUE(Holds(editor(), before)) << "neither the old text nor the new";
          EXPECT_EQ(modDocument::UndoStack.size(), 1u);
          EXPECT_TRUE(modDecode::TextBeforeDecode == u"an earlier conversion's text");
          EXPECT_FALSE(modDecode::DocumentDecoded);
          EXPECT_TRUE(run.ToldOutOfMemory());
        }
      });
  EXPECT_GT(allocations, 10);
  EXPECT_TRUE(Undone(u"MENU:EDIT:UNDO", before, converted));
  platform::script::ClearQueue();
}

// Replace All and an insert from a file with any one allocation refused: the text changed with
// its step, or as it was without one.
TEST_F(OutOfMemory, EachAllocationOfAnEditRefusedLeavesTheTextWithItsStepOrAsItWas) {
  const std::u16string before = SmallText();
  std::u16string replaced = before;
  std::replace(replaced.begin(), replaced.end(), u' ', u'_');
  w().CmdFindReplace();
  ReplaceWindow().cboFind.Text(u" ");
  ReplaceWindow().cboReplace.Text(u"_");
  EXPECT_GT(EachAllocationRefused(
                [&] {
                  SmallDocument(before);
                  AnswerBox(vb::vbYes);  // the question
                  AnswerBox(vb::vbOK);   // the count
                },
                [&] { ReplaceWindow().cmdReplaceAll.Value(true); }, ChangedWithStepOrKept(before, replaced)),
            10);
  ReplaceWindow().Hide();

  TempDir dir;
  const auto file = dir.path() / "insert.txt";
  const std::u16string inserted = u"вставка\r\nв две строки";
  WriteBytes(file, vb::ToWindows1251(inserted));
  EXPECT_GT(EachAllocationRefused(
                [&] {
                  SmallDocument(before);
                  Answer(Kind::OpenFile, 1, U(file));
                },
                [&] { Route(u"MENU:INSERT:TEXTFILE"); }, ChangedWithStepOrKept(before, inserted + before)),
            10);
}

// Text an input method commits and text dropped in, with any one allocation refused while the
// editor takes it: the same, and the program goes on.
TEST_F(OutOfMemory, EachAllocationOfAnInputEditRefusedLeavesTheTextWithItsStepOrAsItWas) {
  const std::u16string before = u"первая строка\r\nвторая";
  commandDepth = 1;
  EXPECT_GT(EachAllocationRefused([&] { SmallDocument(before); },
                                  [&] { platform::testing::InputMethodCommit(editor().hWnd(), u"ввод "); },
                                  ChangedWithStepOrKept(before, u"ввод " + before)),
            3);
  EXPECT_GT(EachAllocationRefused([&] { SmallDocument(before); },
                                  [&] { platform::testing::DropText(editor().hWnd(), 2, 2, u"брошено "); },
                                  ChangedWithStepOrKept(before, u"брошено " + before)),
            3);
}

// Undo and redo of a conversion and of a Replace All with any one allocation refused: done, the
// step gone over to the other stack and nothing told as failed; or not done, the text and both
// stacks as they were, and a later undo or redo does it.
TEST_F(OutOfMemory, EachAllocationOfAnUndoRefusedKeepsItsStep) {
  const std::u16string before = SmallText();
  w().CmdFindReplace();
  ReplaceWindow().cboFind.Text(u" ");
  ReplaceWindow().cboReplace.Text(u"_");
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"conversion", [&] { Route(u"TOOLBAR2:START"); }},
      {"Replace All",
       [&] {
         AnswerBox(vb::vbYes);
         AnswerBox(vb::vbOK);
         ReplaceWindow().cmdReplaceAll.Value(true);
       }},
  };
  for (const auto& named : changes) {
    SCOPED_TRACE(named.first);
    const std::function<void()>& change = named.second;
    SmallDocument(before);
    change();
    const std::u16string after = editor().Text();
    ASSERT_TRUE(after != before);
    for (const bool undo : {true, false}) {
      const std::u16string& from = undo ? after : before;
      const std::u16string& to = undo ? before : after;
      const std::u16string_view key = undo ? u"MENU:EDIT:UNDO" : u"MENU:EDIT:REDO";
      const auto steps = [] { return std::make_pair(modDocument::UndoStack.size(), modDocument::RedoStack.size()); };
      const auto doneSteps = undo ? std::make_pair(std::size_t{1}, std::size_t{1}) : std::make_pair(std::size_t{2}, std::size_t{0});
      const auto keptSteps = undo ? std::make_pair(std::size_t{2}, std::size_t{0}) : std::make_pair(std::size_t{1}, std::size_t{1});
      EachAllocationRefused(
          [&] {
            SmallDocument(before);
            change();
            if (!undo) Route(u"MENU:EDIT:UNDO");
          },
          [&] { Route(key); },
          [&](const Run& run) {
            if (Holds(editor(), to)) {
              EXPECT_EQ(steps(), doneSteps);
              EXPECT_TRUE(run.boxes.empty()) << "a done step told as failed";
            } else {
              ASSERT_TRUE(Holds(editor(), from)) << "neither the old text nor the new";
              EXPECT_EQ(steps(), keptSteps) << "the step went with the failed work";
              EXPECT_TRUE(run.ToldOutOfMemory());
              Route(key);
              EXPECT_TRUE(Holds(editor(), to)) << "the kept step no longer does its work";
            }
          });
    }
  }
  ReplaceWindow().Hide();
}

}  // namespace
