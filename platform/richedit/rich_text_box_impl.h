// Inside the layer only: the state of a rich edit control. The control owns its text (lines
// separated by CR LF, as the program sees it); its editor widget shows and edits that text and
// tells the control of every edit, which the control notes as its last change.
#pragma once

#include "platform/layer_only.h"

#include <QPointer>
#include <algorithm>
#include <new>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/richedit/editor_text.h"
#include "platform/richedit/editor_widget.h"
#include "platform/richedit/format_range.h"
#include "platform/richedit/gap_text.h"
#include "platform/richedit/line_breaks.h"
#include "platform/richedit/rich_text_box.h"
#include "platform/richedit/text_search.h"
#include "platform/vb/error.h"

namespace vb {

struct RichTextBox::Impl {
  RichTextBox* owner = nullptr;
  QPointer<platform::richedit::EditorWidget> editor;
  win::HWND hwnd = 0;
  std::u16string fontName = u"MS Sans Serif";
  double fontSize = 8.25;
  std::int32_t rightMargin = 0;
  bool locked = false;
  std::u16string fileName;
  std::int32_t lastAnchor = 0;
  std::int32_t lastCaret = 0;
  mutable platform::richedit::EditorText text;
  TextChange last;
  std::vector<std::uint8_t> breakTags;  // empty, or one for each line break

  // A stretch of a GapText, read by index.
  struct Stretch {
    const platform::richedit::GapText& text;
    std::size_t from;
    std::size_t length;
    std::size_t size() const { return length; }
    char16_t operator[](std::size_t i) const { return text[from + i]; }
  };

  // The editor widget; it goes with its window when a parent window is destroyed first.
  platform::richedit::EditorWidget& Ed() const {
    if (editor == nullptr) Raise(err::kObjectWasUnloaded, u"RichTextBox");
    return *editor;
  }

  std::int32_t Length() const { return text.Length(); }
  std::int32_t LineBreaks() const { return static_cast<std::int32_t>(text.Paragraphs() - 1); }

  // The stretch of `count` line breaks from the `first` on became `now` line breaks.
  void FollowTags(std::size_t first, std::ptrdiff_t count, std::ptrdiff_t now) {
    if (breakTags.empty() || count == now) return;
    const auto at = breakTags.begin() + static_cast<std::ptrdiff_t>(first);
    breakTags.erase(at, at + count);
    breakTags.insert(breakTags.begin() + static_cast<std::ptrdiff_t>(first), static_cast<std::size_t>(now), 0);
  }

  // The same for a change in several places, each place on its own, in one pass over the tags.
  void FollowTags(const std::vector<vb::TextPlace>& places, std::u16string_view removedTexts) {
    if (breakTags.empty()) return;
    std::vector<std::uint8_t> tags;
    tags.reserve(breakTags.size());
    std::size_t kept = 0;      // the old tags before this one are placed
    std::ptrdiff_t added = 0;  // the breaks the places so far put in, less those they took out
    std::size_t from = 0;      // the place's old text in removedTexts
    std::u16string scratch;
    for (const vb::TextPlace& p : places) {
      const std::ptrdiff_t removed = platform::richedit::CountBreaks(removedTexts.substr(from, static_cast<std::size_t>(p.removed)));
      const std::ptrdiff_t inserted = platform::richedit::CountBreaks(text.Piece(p.position, p.inserted, scratch));
      from += static_cast<std::size_t>(p.removed);
      if (removed == inserted) continue;
      const auto first = static_cast<std::size_t>(text.ParagraphOf(p.position) - added);
      tags.insert(tags.end(), breakTags.begin() + static_cast<std::ptrdiff_t>(kept), breakTags.begin() + static_cast<std::ptrdiff_t>(first));
      tags.insert(tags.end(), static_cast<std::size_t>(inserted), 0);
      kept = first + static_cast<std::size_t>(removed);
      added += inserted - removed;
    }
    tags.insert(tags.end(), breakTags.begin() + static_cast<std::ptrdiff_t>(kept), breakTags.end());
    breakTags = std::move(tags);
  }

  // Notes an edit. One made in one place is trimmed to where its old and new texts differ.
  void NoteEdit(platform::richedit::EditorText::Change c) {
    if (c.places.size() == 1) {
      vb::TextPlace& p = c.places.front();
      const Stretch inserted{text.Chars(), static_cast<std::size_t>(p.position), static_cast<std::size_t>(p.inserted)};
      const platform::richedit::Stretch d = platform::richedit::DifferingTexts(std::u16string_view(c.removed), inserted, false);
      c.removed.erase(c.removed.size() - d.suffix);
      c.removed.erase(0, d.prefix);
      p.position += static_cast<std::int32_t>(d.prefix);
      p.removed = static_cast<std::int32_t>(c.removed.size());
      p.inserted -= static_cast<std::int32_t>(d.prefix + d.suffix);
      FollowTags(static_cast<std::size_t>(c.span.paragraph), c.span.removedBreaks, c.span.insertedBreaks);
    } else {
      FollowTags(c.places, c.removed);
    }
    last.places = std::move(c.places);
    last.removed = vb::SharedText(std::move(c.removed));
    ++last.revision;
  }

  // The editor holds `incoming` in place of its text, taken whole: the last change, the line
  // breaks' tags and the selection follow. The change's removed text (of equal answers the stretch
  // furthest left, before the caret's start) keeps the old text's own memory when it is a large
  // text and most of it, or when `keepOld`; else a copy of it. Returns the whole old text when `keepOld`
  // (sharing that memory), else nothing. When memory runs out (std::bad_alloc) the control keeps
  // its old text.
  vb::SharedText Took(platform::richedit::EditorText incoming, bool keepOld = false) {
    const platform::richedit::GapText& before = text.Chars();
    const platform::richedit::Stretch d = platform::richedit::DifferingTexts(before, incoming.Chars(), true);
    const std::size_t removing = before.size() - d.prefix - d.suffix;
    constexpr std::size_t kLargeText = std::size_t{1} << 16;
    const bool share = keepOld || (removing >= kLargeText && removing >= before.size() / 2);
    vb::SharedText removed = share ? vb::SharedText() : vb::SharedText(before.Range(d.prefix, removing));
    std::vector<vb::TextPlace> places{vb::TextPlace{static_cast<std::int32_t>(d.prefix), static_cast<std::int32_t>(removing),
                                                    static_cast<std::int32_t>(incoming.Chars().size() - d.prefix - d.suffix)}};
    const bool sameBreaks = incoming.Paragraphs() == text.Paragraphs();
    platform::richedit::EditorText previous = std::move(text);
    text = std::move(incoming);
    try {
      Ed().TextTaken();
    } catch (const std::bad_alloc&) {
      // The layout of the new text did not fit: the old text comes back, laid out again in the
      // memory the new one gave back.
      text = std::move(previous);
      Ed().TextTaken();
      throw;
    }
    vb::SharedText old = share ? previous.Chars().TakeShared() : vb::SharedText();
    if (share) removed = old.Part(d.prefix, removing);
    if (!sameBreaks) breakTags.clear();
    last.places = std::move(places);
    last.removed = std::move(removed);
    ++last.revision;
    OnSelectionChanged();
    return keepOld ? old : vb::SharedText();
  }

  void Select(std::int32_t start, std::int32_t length) {
    start = text.Snap(start);
    Ed().Select(start, length > 0 ? start + length : start);
  }

  std::int32_t Match(std::u16string_view what, std::int32_t from, int options) const {
    return platform::richedit::FirstMatch(text.Chars(), what, from, (options & rtfMatchCase) != 0, (options & rtfWholeWord) != 0);
  }

  void ApplyFont() {
    QFont f = Ed().font();
    f.setFamily(platform::gdi::FontFamily(QString::fromStdU16String(fontName)));
    f.setPointSizeF(fontSize > 0 ? fontSize : 8.25);
    Ed().setFont(f);
  }

  void OnEdited(platform::richedit::EditorText::Change change) {
    NoteEdit(std::move(change));
    if (owner->Change) owner->Change();
  }

  void OnSelectionChanged() {
    const std::int32_t anchor = Ed().Anchor();
    const std::int32_t caret = Ed().Caret();
    if (anchor == lastAnchor && caret == lastCaret) return;
    lastAnchor = anchor;
    lastCaret = caret;
    if (owner->SelChange) owner->SelChange();
  }

  win::LRESULT LineIndex(win::LONG line) const {
    if (line == -1) line = static_cast<win::LONG>(text.ParagraphOf(Ed().Caret()));
    if (line < 0 || line >= text.Paragraphs()) return -1;
    return text.ParagraphStart(line);
  }

  win::LRESULT FormatRange(bool render, const win::FORMATRANGE* fr) {
    if (fr == nullptr) return 0;  // nothing is cached between calls
    QFont font(platform::gdi::FontFamily(QString::fromStdU16String(fontName)));
    font.setPointSizeF(fontSize > 0 ? fontSize : 8.25);
    return platform::richedit::FormatRange(text, font, render, *fr);
  }
};

}  // namespace vb
