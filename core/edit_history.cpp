#include "core/edit_history.h"

#include <algorithm>
#include <new>
#include <optional>

#include "core/main_window.h"
#include "core/state_flag.h"
#include "platform/richedit/rich_text_box.h"

namespace modDocument {
namespace {

constexpr std::size_t kRecordCost = sizeof(clsUndoRedo) / sizeof(char16_t);

std::size_t Cost(const clsUndoRedo& s) {
  return kRecordCost + (s.Other.Memory() + s.Places.Memory()) / sizeof(char16_t);
}

std::size_t HistorySize() {
  std::size_t n = 0;
  for (const auto& s : UndoStack) n += Cost(s);
  for (const auto& s : RedoStack) n += Cost(s);
  return n;
}

// The oldest snapshot is never undone: its places are not needed.
void Forget(clsUndoRedo& s) {
  s.Places = {};
  s.Other.clear();
}

void TrimHistory() {
  std::size_t size = HistorySize();
  while (size > UndoHistoryLimit && UndoStack.size() > 2) {
    size -= Cost(UndoStack.front());
    UndoStack.pop_front();
    size -= Cost(UndoStack.front()) - kRecordCost;
    Forget(UndoStack.front());
  }
  while (size > UndoHistoryLimit && !RedoStack.empty()) {
    size -= Cost(RedoStack.front());
    RedoStack.pop_front();
  }
}

bool IsShortOrLineBreak(const vb::SharedText& s) { return s.size() < 2 || s == u"\r\n"; }

// What an undo or redo selects once its change is made.
struct Selection {
  std::int32_t start = 0;
  std::int32_t length = 0;
};

// Puts `texts` into the editor at `places` (as RichTextBox::Replace takes them). Returns what to
// select then: the caret after them when they are short or a line break, else them (from the
// first place to the end of the last).
Selection PutBack(vb::RichTextBox& editor, std::vector<vb::TextPlace> places, const vb::SharedText& texts) {
  const std::int32_t from = places.front().position;
  std::int32_t to = from;
  std::int32_t shift = 0;  // how far the places before moved this one
  for (const vb::TextPlace& p : places) {
    to = p.position + shift + p.inserted;
    shift += p.inserted - p.removed;
  }
  // A large text (a conversion's step) is read from the kept copy, never built whole beside it.
  editor.ReplaceShared(std::move(places), texts);
  if (IsShortOrLineBreak(texts)) return {to, 0};
  return {from, to - from};
}

// Replaces the snapshot's places in the editor by the neighbour's texts, and turns the snapshot's
// record round: it now keeps what the editor held there. Returns what to select, if anything.
std::optional<Selection> SwapStretch(vb::RichTextBox& editor, clsUndoRedo& s) {
  if (s.Other.empty() && std::all_of(s.Places.begin(), s.Places.end(), [](const vb::TextPlace& p) { return p.inserted == 0; }))
    return std::nullopt;  // a change that kept the text as it was
  std::vector<vb::TextPlace> back;
  back.reserve(s.Places.size());
  for (const vb::TextPlace& p : s.Places) back.push_back({p.position, p.inserted, p.removed});
  const Selection selection = PutBack(editor, std::move(back), s.Other);
  const vb::TextChange& made = editor.LastChange();
  s.Places = made.places;
  s.Other = made.removed;
  return selection;
}

// The `count` characters of the neighbour's text from `from`, as far as the place there holds them.
std::u16string NeighbourText(const clsUndoRedo& s, std::int64_t from, std::int64_t count) {
  std::size_t offset = 0;  // the place's text in Other
  for (const vb::TextPlace& p : s.Places) {
    const std::int64_t into = from - p.position;
    if (into >= 0 && into < p.removed && count > 0)
      return s.Other.substr(offset + static_cast<std::size_t>(into), static_cast<std::size_t>(std::min<std::int64_t>(count, p.removed - into)));
    offset += static_cast<std::size_t>(p.removed);
  }
  return {};
}

}  // namespace

std::u16string GetChangedText(const std::u16string& a, const std::u16string& b, std::int32_t position) {
  const std::u16string& longer = b.size() >= a.size() ? b : a;
  const std::u16string& shorter = b.size() >= a.size() ? a : b;
  const std::int64_t d = static_cast<std::int64_t>(longer.size()) - static_cast<std::int64_t>(shorter.size());
  if (d == 0) return {};
  const std::int64_t from = static_cast<std::int64_t>(position) - d - 1;  // 0-based
  if (from < 0 || from >= static_cast<std::int64_t>(longer.size())) return {};
  return longer.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(d));
}

void RecordChange(const vb::RichTextBox& editor) {
  if (!UndoRecording) return;
  const vb::TextChange& change = editor.LastChange();
  clsUndoRedo s;
  s.SelStart = editor.SelStart();
  s.TextLen = editor.TextLength();
  s.Text.length = static_cast<std::size_t>(s.TextLen);
  if (!UndoStack.empty()) {  // the first snapshot is only the base
    s.Places = change.places;
    s.Other = change.removed;
  }
  s.Revision = change.revision;
  core::StateChanged();
  // The step is taken last: memory that runs out (std::bad_alloc) before it leaves the history as
  // it was, and nothing after it fails.
  UndoStack.push_back(std::move(s));
  RedoStack.clear();
  TrimHistory();
}

namespace {

// Undo and redo move a step from one stack to the other. The step keeps its place until the
// editor has done its work: room for it on the other stack is made first, so that an undo that
// ran out of memory (std::bad_alloc) leaves both stacks and the text as they were, and one that
// happened cannot fail after it.
class StepMove {
 public:
  StepMove(std::deque<clsUndoRedo>& from, std::deque<clsUndoRedo>& to) : from_(from), to_(to) {
    to_.emplace_back();
    UndoRecording = false;
  }
  ~StepMove() {
    UndoRecording = true;
    if (!done_) to_.pop_back();
  }
  StepMove(const StepMove&) = delete;
  StepMove& operator=(const StepMove&) = delete;
  clsUndoRedo& Step() { return from_.back(); }
  // The work is done: the step goes over.
  void Done() {
    to_.back() = std::move(from_.back());
    from_.pop_back();
    done_ = true;
  }

 private:
  std::deque<clsUndoRedo>& from_;
  std::deque<clsUndoRedo>& to_;
  bool done_ = false;
};

// After an undo or redo that happened: its text is selected, the commands' states follow and the
// editor has the keyboard. None of them is worth failing an undo that was done for; when memory
// runs out for them, the next tick of the state refresh catches up.
void AfterStepMoved(vb::RichTextBox& editor, std::optional<Selection> selection) {
  try {
    if (selection) {
      editor.SelStart(selection->start);
      if (selection->length > 0) editor.SelLength(selection->length);
    }
    core::StateChanged();
    editor.SetFocus();
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

void UndoEdit() {
  if (UndoStack.size() < 2 || !UndoRecording) return;
  vb::RichTextBox& editor = core::frmMain().RichTextBox();
  std::optional<Selection> selection;
  {
    StepMove move(UndoStack, RedoStack);
    clsUndoRedo& n = move.Step();
    clsUndoRedo& p = UndoStack[UndoStack.size() - 2];
    if (n.Revision != 0 && n.Revision == editor.LastChange().revision) {
      // The editor holds the snapshot: the change is undone exactly, also where it replaced a
      // selection by text of another length.
      selection = SwapStretch(editor, n);
      p.Revision = editor.LastChange().revision;
    } else {
      // The editor changed without recording: remove the inserted length at the caret, or put
      // back what the change removed there, as well as the text allows.
      if (p.TextLen < n.TextLen) {
        const std::int32_t d = n.TextLen - p.TextLen;
        editor.SelStart(std::max(0, n.SelStart - d));
        editor.SelLength(d);
        editor.SelText(u"");
      } else {
        const std::u16string text = NeighbourText(n, n.SelStart, p.TextLen - n.TextLen);
        selection = PutBack(editor, {{n.SelStart, 0, static_cast<std::int32_t>(text.size())}}, vb::SharedText(text));
      }
      p.Revision = 0;
      n.Revision = 0;
      Forget(n);
    }
    move.Done();
  }
  AfterStepMoved(editor, selection);
}

void RedoEdit() {
  if (RedoStack.empty() || !UndoRecording) return;
  vb::RichTextBox& editor = core::frmMain().RichTextBox();
  std::optional<Selection> selection;
  {
    StepMove move(RedoStack, UndoStack);
    clsUndoRedo& r = move.Step();
    const std::int32_t length = editor.TextLength();
    const std::uint64_t newest = UndoStack.size() < 2 ? 0 : UndoStack[UndoStack.size() - 2].Revision;  // before the room made
    if (newest != 0 && newest == editor.LastChange().revision) {
      selection = SwapStretch(editor, r);
      r.Revision = editor.LastChange().revision;
    } else {
      if (r.TextLen < length) {
        editor.SelStart(r.SelStart);
        editor.SelLength(length - r.TextLen);
        editor.SelText(u"");
      } else {
        const std::int32_t d = r.TextLen - length;
        const std::u16string text = NeighbourText(r, r.SelStart - d, d);
        selection = PutBack(editor, {{r.SelStart - d, 0, static_cast<std::int32_t>(text.size())}}, vb::SharedText(text));
      }
      r.Revision = 0;
      Forget(r);
    }
    move.Done();
  }
  AfterStepMoved(editor, selection);
}

}  // namespace modDocument
