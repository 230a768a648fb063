// Memory that runs out part-way through a command that changes the document. The test program's
// allocator refuses one allocation a command asks for, the k-th for k = 0, 1, ... until the command
// needs fewer: of any size on a small document, of a large block (1 MB or more) on a large one.
// Each run must end with the document either as it was, its history too, and the error box of
// number 7; or changed with its step in the edit history, never changed without it; and the
// program going on. The sanitizer builds keep their own allocator: the tests are skipped there.
#include "find_windows_support.h"

#include <dlfcn.h>
#include <thread>

#include "platform/codepage/codepage.h"
#include "platform/testing/win.h"
#include "platform/vb/runtime.h"
#include "support_refusal.h"

using namespace qmtest;
using platform::script::Kind;

namespace {

// Allocations of `refusedSize` bytes or more are counted towards the one refused.
constexpr std::size_t kLargeBlock = std::size_t{1} << 20;
std::size_t refusedSize = kLargeBlock;
// How many events are being delivered where the command runs: 0 for one the test calls, 1 for the
// user's input the test sends. What the event loop delivers within it is not the command's.
int commandDepth = 0;
const std::thread::id uiThread = std::this_thread::get_id();

// Whether an allocation counts: large enough, and asked for by the command's own code: the
// program's (built into this executable), on the thread the commands run on, and not in an event
// the event loop delivers meanwhile (a timer's tick, a paint), which has its own guard. The
// toolkit's own allocations are never refused: it does not survive a failure inside itself,
// whatever the program does around it.
bool CountedAllocation(std::size_t size, void* caller) {
  if (size < refusedSize || std::this_thread::get_id() != uiThread ||
      platform::testing::EventsBeingDelivered() != commandDepth)
    return false;
  static const void* const self = [] {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&CountedAllocation), &info);
    return info.dli_fbase;
  }();
  Dl_info info{};
  return dladdr(caller, &info) != 0 && info.dli_fbase == self;
}

}  // namespace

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

// Lines of Russian text in Windows 1251 as DOS 866 shows it, about `characters` long.
std::u16string Text(std::size_t characters) {
  const std::u16string line = modDecode::ConvertText(u"Съешь же ещё этих мягких французских булок.\r\n", 2, 1);
  std::u16string t;
  while (t.size() < characters) t += line;
  return t;
}

// Every allocation refused in turn on a text of more than a stretch of 65,536 characters (so that
// a conversion keeps its old text shared), and the large blocks on a text of 8 million.
struct Scale {
  std::size_t refusedSize;
  std::size_t characters;
};
constexpr Scale kScales[] = {{0, 70'000}, {kLargeBlock, std::size_t{8} << 20}};

class OutOfMemory : public FindWindowsTest {
 protected:
  void SetUp() override {
#if QM_UNDER_SANITIZER
    GTEST_SKIP() << "the sanitizer's allocator cannot be made to refuse a block";
#endif
    w().CmdFindReplace();
    ReplaceWindow().cboFind.Text(u" ");
    ReplaceWindow().cboReplace.Text(u"_");
    ReplaceWindow().Hide();
  }
  ~OutOfMemory() override { commandDepth = 0; }

  // What one run with one allocation refused left: whether one was, and the boxes it showed.
  struct Run {
    bool refused = false;
    std::vector<std::u16string> boxes;
    bool ToldOutOfMemory() const { return std::count(boxes.begin(), boxes.end(), kOutOfMemoryBox) == 1; }
  };
  // Runs `command` once with each of its allocations of `size` bytes or more refused in turn, from
  // the first until a run needs fewer; `start` sets the scene before each run, `check` looks at
  // what each run left. Returns how many such allocations the command made.
  int EachAllocationRefused(std::size_t size, const std::function<void()>& start, const std::function<void()>& command,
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
      refusedSize = size;
      Run run{WithAllocationRefused(k, CountedAllocation, command), {}};
      platform::script::ClearQueue();
      run.boxes = Prompts();
      SCOPED_TRACE(testing::Message() << "allocation " << k << " of " << size << " bytes or more refused");
      check(run);
      if (!run.refused || HasFailure()) return k;
    }
    ADD_FAILURE() << "the command never finished";
    return 0;
  }
  // The editor holds `text`, and its history starts there.
  void Fresh(const std::u16string& text) {
    FindWindowsTest::Document(text);
    modDocument::UndoStack.clear();
    modDocument::RedoStack.clear();
    modDocument::RecordChange(editor());
  }
  // Replace All's answers queued, and its button's own handler, as a click runs it (a click's
  // delivery is the toolkit's).
  static void AnswerReplaceAll() {
    AnswerBox(vb::vbYes);  // the question
    AnswerBox(vb::vbOK);   // the count
  }
  void ClickReplaceAll() { ReplaceWindow().cmdReplaceAll.Click(); }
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
};

// A conversion: converted with its step and its undo copy, the progress window gone and nothing
// told as failed; or the document, its history and the kept text as they were, and the error box.
TEST_F(OutOfMemory, AConversionIsDoneOrNotBegun) {
  for (const Scale& scale : kScales) {
    const std::u16string before = Text(scale.characters) + u"конец";
    const std::u16string converted = modDecode::ConvertText(before, 1, 2);
    EXPECT_GT(EachAllocationRefused(
                  scale.refusedSize,
                  [&] {
                    Fresh(before);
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
                  }),
              0);
    Route(u"MENU:DECODE:UNDO");
    EXPECT_TRUE(Holds(editor(), before));
  }
}

// Replace All, an insert from a file, text an input method commits and text dropped in: the text
// changed with its step, or as it was without one.
TEST_F(OutOfMemory, AnEditLeavesTheTextWithItsStepOrAsItWas) {
  for (const Scale& scale : kScales) {
    const std::u16string before = Text(scale.characters);
    std::u16string replaced = before;
    std::replace(replaced.begin(), replaced.end(), u' ', u'_');
    EXPECT_GT(EachAllocationRefused(
                  scale.refusedSize,
                  [&] {
                    Fresh(before);
                    AnswerReplaceAll();
                  },
                  [&] { ClickReplaceAll(); }, ChangedWithStepOrKept(before, replaced)),
              0);
  }
  const std::u16string before = Text(1000);
  TempDir dir;
  const auto file = dir.path() / "insert.txt";
  const std::u16string inserted = u"вставка\r\nв две строки";
  WriteBytes(file, vb::ToWindows1251(inserted));
  EXPECT_GT(EachAllocationRefused(
                0,
                [&] {
                  Fresh(before);
                  Answer(Kind::OpenFile, 1, U(file));
                },
                [&] { Route(u"MENU:INSERT:TEXTFILE"); }, ChangedWithStepOrKept(before, inserted + before)),
            10);
  commandDepth = 1;  // the user's input, delivered by the toolkit
  EXPECT_GT(EachAllocationRefused(0, [&] { Fresh(before); },
                                  [&] { platform::testing::InputMethodCommit(editor().hWnd(), u"ввод "); },
                                  ChangedWithStepOrKept(before, u"ввод " + before)),
            3);
  EXPECT_GT(EachAllocationRefused(0, [&] { Fresh(before); },
                                  [&] { platform::testing::DropText(editor().hWnd(), 2, 2, u"брошено "); },
                                  ChangedWithStepOrKept(before, u"брошено " + before)),
            3);
}

// Undo and redo of a conversion and of a Replace All: done, the step gone over to the other stack
// and nothing told as failed; or not done, the text and both stacks as they were, and a later undo
// or redo does it.
TEST_F(OutOfMemory, AnUndoKeepsItsStep) {
  const std::u16string before = Text(kScales[0].characters);
  for (const bool conversion : {true, false}) {
    SCOPED_TRACE(conversion ? "conversion" : "Replace All");
    const auto change = [&] {
      if (conversion) {
        Route(u"TOOLBAR2:START");
      } else {
        AnswerReplaceAll();
        ClickReplaceAll();
      }
    };
    Fresh(before);
    change();
    const std::u16string after = editor().Text();
    ASSERT_TRUE(after != before);
    for (const bool undo : {true, false}) {
      const auto steps = [] { return std::make_pair(modDocument::UndoStack.size(), modDocument::RedoStack.size()); };
      const std::pair<std::size_t, std::size_t> undone{1, 1};
      const std::pair<std::size_t, std::size_t> redone{2, 0};
      const std::u16string_view key = undo ? u"MENU:EDIT:UNDO" : u"MENU:EDIT:REDO";
      EachAllocationRefused(
          0,
          [&] {
            Fresh(before);
            change();
            if (!undo) Route(u"MENU:EDIT:UNDO");
          },
          [&] { Route(key); },
          [&](const Run& run) {
            if (Holds(editor(), undo ? before : after)) {
              EXPECT_EQ(steps(), undo ? undone : redone);
              EXPECT_TRUE(run.boxes.empty()) << "a done step told as failed";
            } else {
              ASSERT_TRUE(Holds(editor(), undo ? after : before)) << "neither the old text nor the new";
              EXPECT_EQ(steps(), undo ? redone : undone) << "the step went with the failed work";
              EXPECT_TRUE(run.ToldOutOfMemory());
              Route(key);
              EXPECT_TRUE(Holds(editor(), undo ? before : after)) << "the kept step no longer does its work";
            }
          });
    }
  }
}

}  // namespace
