/*
 * Implements the RichTextBox control on an editor widget attached as a window of the layer. The
 * constructor creates the widget, attaches it with RichEditProc as its window procedure and
 * records its Impl in a map keyed by the window handle. RichEditProc looks the Impl up for each
 * message, answers line index, format range and clipboard messages itself, and raises KeyDown,
 * KeyPress and MouseDown before passing input on. Each whole-text replacement builds a separate
 * EditorText and hands it to Impl::Took only once it is complete, so an unchanged or abandoned
 * text leaves the control untouched. Reading methods walk the gap text in stretches instead of
 * building one string.
 */
#include "platform/richedit/rich_text_box.h"
#include "platform/gdi/objects.h"

#include <QFile>
#include <QPointer>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/codepage/codepage.h"
#include "platform/richedit/gap_text.h"
#include "platform/richedit/line_breaks.h"
#include "platform/richedit/rich_text_box_impl.h"
#include "platform/richedit/rtf_reader.h"
#include "platform/vb/control_core.h"
#include "platform/vb/error.h"
#include "platform/vb/file_system.h"
#include "platform/win/keys.h"
#include "platform/win/window.h"
#include "platform/win/window_record.h"

namespace vb {
namespace {

using namespace win;

// A pixel is taken as 15 twips everywhere here: mouse coordinates, indents and the wrap width.
constexpr double kTwipsPerPixel = 15.0;

// Reinterprets the UTF-16 code units as QChar unchanged; a QChar is one 16-bit unit, so the
// lengths match.
QString ToQ(std::u16string_view s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

// Paths may separate folders with "\".
QString FilePath(std::u16string_view path) {
  QString p = ToQ(path);
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return p;
}

using platform::richedit::WithCrLf;
using platform::richedit::WithCrLfTaken;

// Twips in one unit of a ScaleMode; for example, mode 6 gives 1440 / 25.4 ≈ 56.69 twips a
// millimetre. Any mode not listed, 1 (twips) included, counts as 1.
double TwipsPerUnit(int scaleMode) {
  switch (scaleMode) {
    case 2: return 20.0;
    case 3: return kTwipsPerPixel;
    case 5: return 1440.0;
    case 6: return 1440.0 / 25.4;
    case 7: return 1440.0 / 2.54;
    default: return 1.0;
  }
}

// The runtime's shift mask from the live key state: 1 Shift, 2 Ctrl, 4 Alt, with GetKeyState
// negative while a key is down; Ctrl+Alt gives 6.
int ShiftState() {
  int s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= 1;
  if (GetKeyState(VK_CONTROL) < 0) s |= 2;
  if (GetKeyState(VK_MENU) < 0) s |= 4;
  return s;
}

// The constructor adds each control's handle and the destructor removes it, which is how the
// window procedure tells a live control from a closed one.
std::unordered_map<HWND, RichTextBox::Impl*>& Controls() {
  static std::unordered_map<HWND, RichTextBox::Impl*> m;
  return m;
}

RichTextBox::Impl* ControlOf(HWND h) {
  auto it = Controls().find(h);
  return it == Controls().end() ? nullptr : it->second;
}

LRESULT RichEditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace

namespace {

LRESULT RichEditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  RichTextBox::Impl* im = ControlOf(h);
  // Messages for a handle not registered, or whose editor is gone, go straight to the default
  // procedure.
  if (im == nullptr || im->editor == nullptr) return DefWindowProcA(h, msg, wParam, lParam);
  RichTextBox* owner = im->owner;
  switch (msg) {
    case EM_LINEINDEX:
      return im->LineIndex(static_cast<LONG>(static_cast<LONG_PTR>(wParam)));
    case EM_FORMATRANGE:
      return im->FormatRange(wParam != 0, reinterpret_cast<const FORMATRANGE*>(lParam));
    case WM_CLEAR:
      if (!im->locked) im->editor->ReplaceSelection({});
      return 0;
    case WM_CUT:
      // A locked control turns a cut into a copy, so text can leave it but is not removed.
      if (im->locked) im->editor->Copy();
      else im->editor->Cut();
      return 0;
    case WM_COPY:
      im->editor->Copy();
      return 0;
    case WM_PASTE:
      if (!im->locked) im->editor->Paste();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (owner->KeyDown) {
        int keyCode = static_cast<int>(wParam);
        owner->KeyDown(keyCode, ShiftState());
        if (ControlOf(h) != im) return 0;  // the handler closed the control
      }
      // Esc, and Enter where the text takes no line break (a locked control), are the dialog keys
      // of the form the control sits on.
      if (msg == WM_KEYDOWN && (wParam == VK_ESCAPE || (wParam == VK_RETURN && im->locked)) &&
          platform::detail::PressDialogButtonFrom(h, static_cast<int>(wParam))) {
        // A key that pressed a dialog button is consumed here.
        return 0;
      }
      break;
    case WM_CHAR:
      if (owner->KeyPress) {
        int keyAscii = static_cast<int>(wParam);
        owner->KeyPress(keyAscii);
        // As with KeyDown, a handler that closed the control ends the message, since im would no
        // longer be valid.
        if (ControlOf(h) != im) return 0;
        if (keyAscii == 0) return 0;
        // A handler that changed KeyAscii gets its own character typed in place of the original,
        // and the original WM_CHAR is swallowed; typing 'a' with KeyAscii set to 65 inserts 'A',
        // but only into an unlocked control.
        if (keyAscii != static_cast<int>(wParam)) {
          if (!im->locked) {
            const char16_t typed = static_cast<char16_t>(keyAscii);
            im->editor->ReplaceSelection(std::u16string_view(&typed, 1));
          }
          return 0;
        }
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (owner->MouseDown) {
        const int button = msg == WM_LBUTTONDOWN ? 1 : msg == WM_RBUTTONDOWN ? 2 : 4;
        int shift = 0;
        // Shift and Ctrl come from the message's flags; Alt comes from the key state because mouse
        // messages carry no Alt flag.
        if (wParam & MK_SHIFT) shift |= 1;
        if (wParam & MK_CONTROL) shift |= 2;
        if (GetKeyState(VK_MENU) < 0) shift |= 4;
        // Client pixels become twips: a click at x = 10 gives X = 150.
        owner->MouseDown(button, shift, static_cast<float>(GET_X_LPARAM(lParam) * kTwipsPerPixel),
                         static_cast<float>(GET_Y_LPARAM(lParam) * kTwipsPerPixel));
        if (ControlOf(h) != im) return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(h, msg, wParam, lParam);
}

}  // namespace

RichTextBox::RichTextBox(HWND parent) : impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
  auto* editor = new platform::richedit::EditorWidget(
      impl_->text, parent != 0 ? platform::detail::WidgetOf(parent) : nullptr);
  impl_->editor = editor;
  Impl* im = impl_.get();
  // The callbacks capture the Impl, which stays at one address because the unique_ptr owns it.
  editor->Edited = [im](platform::richedit::EditorText::Change change) { im->OnEdited(std::move(change)); };
  editor->SelectionChanged = [im] { im->OnSelectionChanged(); };
  // The control has no menu of its own: a right click is its host's (the main window's Edit menu).
  editor->setContextMenuPolicy(Qt::NoContextMenu);
  impl_->ApplyFont();
  impl_->hwnd = platform::detail::AttachWidget(editor, "RichTextWndClass", &RichEditProc, true);
  // From here on RichEditProc finds this Impl; messages sent during the attachment went to the
  // default procedure.
  Controls()[impl_->hwnd] = impl_.get();
}

RichTextBox::~RichTextBox() {
  // Unregistering first makes any message arriving while the widget is deleted go to the default
  // procedure.
  Controls().erase(impl_->hwnd);
  // When the widget is already gone the pointer reads null, and deleting null does nothing.
  delete impl_->editor.data();
}

HWND RichTextBox::hWnd() const { return impl_->hwnd; }

const std::u16string& RichTextBox::Text() const {
  impl_->Ed();  // raises when the editor went with its window
  return impl_->text.Chars().Whole();
}

// Normalises any mix of CR, LF and CR LF to CR LF before the text is taken.
void RichTextBox::Text(std::u16string_view text) { TakeText(WithCrLf(text)); }

std::size_t RichTextBox::RoomToTake(std::size_t length) { return platform::richedit::GapText::RoomFor(length); }

void RichTextBox::TakeText(std::u16string next) {
  Impl& im = *impl_;
  im.Ed();
  next = WithCrLfTaken(std::move(next));
  if (im.text.Chars().Equals(next)) return;  // the same text again changes nothing
  platform::richedit::GapText chars;
  // The string is moved into a GapText and then into an EditorText on its way to Took.
  chars.Assign(std::move(next));
  platform::richedit::EditorText incoming;
  incoming.Assign(std::move(chars));
  im.Took(std::move(incoming));
}

bool RichTextBox::TakeText(std::u16string next, const std::function<bool(std::size_t done, std::size_t total)>& step) {
  Impl& im = *impl_;
  im.Ed();
  next = WithCrLfTaken(std::move(next));
  if (im.text.Chars().Equals(next)) return true;
  // The text is taken into a text of its own, which the editor shows only once it is whole: until
  // then the editor and its text stay as they are, and a stop drops it.
  platform::richedit::EditorText incoming;
  // Steps of 2^19 = 524288 characters between calls of step.
  constexpr std::size_t kStep = std::size_t{1} << 19;
  const std::size_t total = next.size();
  incoming.BeginAssign(total);
  for (std::size_t at = 0; at < total;) {
    // StretchEnd picks where each stretch stops; ReadText uses it too, and its stretches never
    // split a CR LF or a surrogate pair.
    const std::size_t end = platform::richedit::StretchEnd(next, total, at, kStep);
    incoming.AddStretch(std::u16string_view(next).substr(at, end - at));
    at = end;
    const bool goOn = step(at, total);
    im.Ed();  // the editor may have gone meanwhile
    // Stopping here discards incoming, leaving the text, the selection and the events as they
    // were.
    if (!goOn) return false;
  }
  // Swapping with an empty string frees next's buffer before FinishAssign, so the source and the
  // finished text are not both held at once.
  std::u16string().swap(next);
  incoming.FinishAssign();
  im.Took(std::move(incoming));
  return true;
}

namespace {
// Compares the lengths first, then each character; used where the new text exists only as a
// GapText.
bool SameText(const platform::richedit::GapText& a, const platform::richedit::GapText& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
}  // namespace

void RichTextBox::TakeSharedText(const SharedText& text) {
  // The whole text is one place: from 0, removing TextLength() characters and inserting
  // text.size() characters.
  TakeSharedText(TextPlace{0, TextLength(), static_cast<std::int32_t>(text.size())}, text);
}

void RichTextBox::TakeSharedText(TextPlace place, const SharedText& text) {
  Impl& im = *impl_;
  im.Ed();
  // The first character kept after the place; position 4 with 3 removed gives 7.
  const std::int32_t end = place.position + place.removed;
  platform::richedit::EditorText incoming;
  // Reserves the exact final length: the current length minus the removed characters plus the
  // inserted ones.
  incoming.BeginAssign(static_cast<std::size_t>(TextLength() - place.removed) + text.size());
  const auto add = [&incoming](std::u16string_view stretch) { incoming.AddStretch(stretch); };
  // The new text is built in three reads: the part before the place, the shared text, then the
  // part after it.
  ReadText(0, place.position, add);
  text.Read(add);
  ReadText(end, TextLength() - end, add);
  incoming.FinishAssign();
  if (SameText(im.text.Chars(), incoming.Chars())) return;  // the same text again changes nothing
  im.Took(std::move(incoming));
}

SharedText RichTextBox::MapText(const std::function<void(std::u16string_view stretch, std::u16string& out)>& map) {
  Impl& im = *impl_;
  im.Ed();
  platform::richedit::EditorText incoming;
  // The old length is only an estimate, since map may lengthen or shorten the stretches.
  incoming.BeginAssign(im.text.Chars().size());
  std::u16string out;
  ReadText([&](std::u16string_view stretch) {
    // out is reused for every stretch; clearing it keeps its capacity.
    out.clear();
    map(stretch, out);
    incoming.AddStretch(out);
  });
  incoming.FinishAssign();
  if (SameText(im.text.Chars(), incoming.Chars()))
    return incoming.Chars().TakeShared();  // nothing changed: the copy stands for the text as it is
  // With true, Took returns the text it replaced as a SharedText.
  return im.Took(std::move(incoming), true);
}

void RichTextBox::LineBreakTags(std::vector<std::uint8_t> tags) {
  // Tags are kept only with exactly one per line break and at least one nonzero; otherwise the
  // list is stored empty, which stands for all 0. With 3 breaks, {1,0,2} is kept, while {1,0} and
  // {0,0,0} are cleared.
  if (tags.size() != static_cast<std::size_t>(impl_->LineBreaks()) ||
      std::all_of(tags.begin(), tags.end(), [](std::uint8_t t) { return t == 0; }))
    tags.clear();
  impl_->breakTags = std::move(tags);
}

const std::vector<std::uint8_t>& RichTextBox::LineBreakTags() const { return impl_->breakTags; }

std::int32_t RichTextBox::TextLength() const { return impl_->Length(); }

void RichTextBox::ReadText(const std::function<void(std::u16string_view)>& stretch) const {
  ReadText(0, TextLength(), stretch);
}

void RichTextBox::ReadText(std::int32_t position, std::int32_t length,
                           const std::function<void(std::u16string_view)>& stretch) const {
  platform::richedit::GapText& t = impl_->text.Chars();
  // The position is clamped into [0, TextLength()], a negative length counts as 0, and the end is
  // capped at the text's size; position -5 with length 10 reads characters 0 to 9.
  const std::size_t from = static_cast<std::size_t>(std::clamp(position, 0, TextLength()));
  const std::size_t to = std::min(t.size(), from + static_cast<std::size_t>(std::max(length, 0)));
  if (from >= to) return;
  // A wide text is already one UTF-16 string and goes as a single stretch; a narrow one is widened
  // into scratch 65536 characters at a time.
  if (!t.Narrow()) {
    stretch(std::u16string_view(t.Whole()).substr(from, to - from));
    return;
  }
  std::u16string scratch;
  constexpr std::size_t kStretch = std::size_t{1} << 16;
  for (std::size_t at = from; at < to;) {
    const std::size_t end = platform::richedit::StretchEnd(t, to, at, kStretch);
    stretch(t.Piece(at, end - at, scratch));
    at = end;
  }
}

bool RichTextBox::ReadBytes(const std::function<void(std::string_view)>& stretch) const {
  const platform::richedit::GapText& t = impl_->text.Chars();
  // Only a narrow text has bytes to hand out.
  if (!t.Narrow()) return false;
  auto [before, after] = t.NarrowBytes();
  // A line break the gap would split goes as a stretch of its own.
  const bool split = !before.empty() && !after.empty() && before.back() == '\r' && after.front() == '\n';
  if (split) {
    before.remove_suffix(1);
    after.remove_prefix(1);
  }
  if (!before.empty()) stretch(before);
  if (split) stretch("\r\n");
  if (!after.empty()) stretch(after);
  return true;
}

const TextChange& RichTextBox::LastChange() const { return impl_->last; }

std::u16string RichTextBox::TextRange(std::int32_t position, std::int32_t length) const {
  // A negative position or a length of 0 or less gives an empty string.
  if (position < 0 || length <= 0) return {};
  return impl_->text.Range(position, length);
}

std::int32_t RichTextBox::SelStart() const { return impl_->Ed().SelectionStart(); }

void RichTextBox::SelStart(std::int32_t start) { impl_->Select(start, 0); }

std::int32_t RichTextBox::SelLength() const { return impl_->Ed().SelectionEnd() - impl_->Ed().SelectionStart(); }

// The current SelStart stays the start; a negative length selects nothing.
void RichTextBox::SelLength(std::int32_t length) { impl_->Select(SelStart(), std::max(length, 0)); }

std::u16string RichTextBox::SelText() const { return TextRange(SelStart(), SelLength()); }

void RichTextBox::SelText(std::u16string_view text) {
  platform::richedit::EditorWidget& ed = impl_->Ed();
  // An empty text over an empty selection replaces nothing, so the editor is not called.
  if (text.empty() && ed.Anchor() == ed.Caret()) return;
  ed.ReplaceSelection(text);
}

void RichTextBox::Replace(std::vector<TextPlace> places, std::u16string_view texts) {
  impl_->Ed().Replace(std::move(places), texts);
}

void RichTextBox::ReplaceShared(std::vector<TextPlace> places, const SharedText& texts) {
  // Only a single place can take the whole-text path.
  if (places.size() == 1) {
    TextPlace& p = places.front();
    // Both ends are snapped in the text; removed is recomputed from the snapped end, and a
    // negative removed counts as 0.
    p.position = impl_->text.Snap(p.position);
    p.removed = impl_->text.Snap(p.position + std::max(p.removed, 0)) - p.position;
    if (Impl::LargeReplacement(static_cast<std::size_t>(p.removed), static_cast<std::size_t>(TextLength()))) {
      TakeSharedText(p, texts);
      return;
    }
  }
  std::u16string scratch;
  // Otherwise the shared texts are widened into one UTF-16 string for Replace.
  Replace(std::move(places), texts.Piece(0, texts.size(), scratch));
}

double RichTextBox::SelIndent() const {
  const std::ptrdiff_t p = impl_->text.ParagraphOf(impl_->Ed().SelectionStart());
  // The indent is kept in pixels: 20 pixels in mode 5 read as 20 × 15 / 1440 ≈ 0.208 inches.
  return impl_->text.Indent(p) * kTwipsPerPixel / TwipsPerUnit(ScaleMode);
}

void RichTextBox::SelIndent(double indent) {
  // The reverse conversion: 1 inch in mode 5 becomes 1440 / 15 = 96 pixels; a negative result is
  // clamped to 0.
  const double pixels = std::max(0.0, indent * TwipsPerUnit(ScaleMode) / kTwipsPerPixel);
  platform::richedit::EditorWidget& ed = impl_->Ed();
  // Applied to every paragraph from the selection's start through its end.
  ed.Indent(impl_->text.ParagraphOf(ed.SelectionStart()), impl_->text.ParagraphOf(ed.SelectionEnd()), pixels);
}

std::u16string RichTextBox::FontName() const { return impl_->fontName; }

void RichTextBox::FontName(std::u16string_view name) {
  impl_->fontName = name;
  impl_->ApplyFont();
}

double RichTextBox::FontSize() const { return impl_->fontSize; }

void RichTextBox::FontSize(double points) {
  impl_->fontSize = points;
  impl_->ApplyFont();
}

std::int32_t RichTextBox::RightMargin() const { return impl_->rightMargin; }

void RichTextBox::RightMargin(std::int32_t twips) {
  impl_->rightMargin = std::max(twips, 0);
  // Integer pixels: 1000 twips give 66 pixels. A margin of 0 passes 0.
  impl_->Ed().SetWrapWidth(static_cast<int>(impl_->rightMargin / kTwipsPerPixel));
}

bool RichTextBox::Locked() const { return impl_->locked; }

void RichTextBox::Locked(bool locked) {
  impl_->locked = locked;
  // RichEditProc also reads the flag to refuse clear, cut, paste and typed characters.
  impl_->Ed().SetReadOnly(locked);
}

std::u16string RichTextBox::FileName() const { return impl_->fileName; }

void RichTextBox::FileName(std::u16string_view path) { LoadFile(path, rtfRTF); }

void RichTextBox::LoadFile(std::u16string_view path, int fileType) {
  // Read as documents are: what is no regular file, or too large, is refused before it is read, and
  // a failure gives the same error as the document's open.
  std::string bytes = ReadAllBytes(path, kMaxDocumentBytes);
  const std::string_view view(bytes);
  std::u16string text;
  // RTF is read only when it is asked for and the bytes look like RTF; anything else is decoded as
  // Windows-1251.
  if (fileType == rtfRTF && platform::rtf::LooksLikeRtf(view)) {
    try {
      text = platform::rtf::ReadText(view);
    } catch (const platform::rtf::ReadError&) {
      // A read failure raises before TakeText, so the text and FileName stay as they were.
      Raise(err::kInvalidFileFormat, u"RichTextBox", u"Неверный формат файла");
    }
  } else {
    text = FromWindows1251(view);
  }
  // A large file is not held beside its text, nor its text twice, while the editor takes it.
  std::string().swap(bytes);
  // fileName is set only after the text has been taken.
  TakeText(WithCrLfTaken(std::move(text)));
  impl_->fileName = path;
}

void RichTextBox::SaveFile(std::u16string_view path) const {
  const std::string bytes = ToWindows1251(Text());
  QFile file(FilePath(path));
  // Raises when the open fails, fewer bytes are written than asked, or the flush fails.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !file.flush())
    Raise(err::kPathFileAccessError, u"RichTextBox");
}

std::int32_t RichTextBox::Find(std::u16string_view text, std::int32_t start, std::int32_t end, int options) {
  const std::int32_t total = impl_->Length();
  // A negative end, or one past the text, means the end of the text.
  if (end < 0 || end > total) end = total;
  const std::int32_t index = impl_->Match(text, start, options);
  const auto length = static_cast<std::int32_t>(text.size());
  // A match must end by end: with end 10, a match at 8 of length 3 ends at 11 and gives -1,
  // leaving the selection as it was.
  if (index < 0 || index + length > end) return -1;
  impl_->Select(index, length);
  return index;
}

std::vector<std::int32_t> RichTextBox::Matches(std::u16string_view text, std::int32_t start, int options) const {
  std::vector<std::int32_t> found;
  // Only the match-case and whole-word bits are passed on; the callback returns true to go on
  // searching.
  platform::richedit::EachMatch(impl_->text.Chars(), text, start, (options & rtfMatchCase) != 0,
                                (options & rtfWholeWord) != 0, [&](std::int32_t at) {
                                  found.push_back(at);
                                  return true;
                                });
  return found;
}

void RichTextBox::SetFocus() {
  impl_->Ed();  // raises when the editor went with its window
  win::SetFocus(impl_->hwnd);
}

}  // namespace vb
