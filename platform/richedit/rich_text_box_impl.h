// Inside the layer only: the state of a rich edit control. The control owns its text (lines
// separated by CR LF, as the program sees it); its editor widget shows and edits that text and
// tells the control of every edit, which the control notes as its last change.
#pragma once

#include "platform/layer_only.h"

#include <QPointer>
#include <algorithm>
#include <cstdint>
#include <new>
#include <span>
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

  // The tags after an edit in one place: the stretch of `count` line breaks from the `first` on
  // became `now` line breaks.
  std::vector<std::uint8_t> FollowedTags(std::size_t first, std::ptrdiff_t count, std::ptrdiff_t now) const {
    if (breakTags.empty() || count == now) return breakTags;
    std::vector<std::uint8_t> tags;
    tags.reserve(breakTags.size() + static_cast<std::size_t>(now) - static_cast<std::size_t>(count));
    const auto at = breakTags.begin() + static_cast<std::ptrdiff_t>(first);
    tags.insert(tags.end(), breakTags.begin(), at);
    tags.insert(tags.end(), static_cast<std::size_t>(now), 0);
    tags.insert(tags.end(), at + count, breakTags.end());
    return tags;
  }

  // The same for a change in several places, each place on its own, in one pass over the tags.
  std::vector<std::uint8_t> FollowedTags(const vb::TextPlaces& places, const vb::SharedText& removedTexts) const {
    if (breakTags.empty()) return breakTags;
    std::vector<std::uint8_t> tags;
    tags.reserve(breakTags.size());
    std::size_t kept = 0;      // the old tags before this one are placed
    std::ptrdiff_t added = 0;  // the breaks the places so far put in, less those they took out
    std::size_t from = 0;      // the place's old text in removedTexts
    std::u16string scratch;
    for (const vb::TextPlace& p : places) {
      const std::ptrdiff_t removed = platform::richedit::CountBreaks(removedTexts.Piece(from, static_cast<std::size_t>(p.removed), scratch));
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
    return tags;
  }

  // Whether replacing `removing` characters of a text `length` long is a large change (most of a
  // large text): its old text is then kept by sharing the old text's memory, not copied.
  static bool LargeReplacement(std::size_t removing, std::size_t length) {
    constexpr std::size_t kLargeText = std::size_t{1} << 16;
    return removing >= kLargeText && removing >= length / 2;
  }

  // An edit made in one place is trimmed to where its old and new texts differ.
  void Trim(platform::richedit::EditorText::Change& c) const {
    if (c.places.size() != 1) return;
    vb::TextPlace& p = c.places.front();
    const Stretch inserted{text.Chars(), static_cast<std::size_t>(p.position), static_cast<std::size_t>(p.inserted)};
    const platform::richedit::Stretch d = platform::richedit::DifferingTexts(std::u16string_view(c.removed), inserted, false);
    c.removed.erase(c.removed.size() - d.suffix);
    c.removed.erase(0, d.prefix);
    p.position += static_cast<std::int32_t>(d.prefix);
    p.removed = static_cast<std::int32_t>(c.removed.size());
    p.inserted -= static_cast<std::int32_t>(d.prefix + d.suffix);
  }

  // A change's places and removed texts, as the editor takes an edit back.
  static std::span<const vb::TextPlace> Places(const vb::TextPlaces& places) { return {places.begin(), places.size()}; }
  static std::u16string_view Texts(const vb::SharedText& texts, std::u16string& scratch) {
    return texts.Piece(0, texts.size(), scratch);
  }

  // Notes an edit of the editor as the last change and tells the owner (Change). An edit that runs
  // out of memory there (std::bad_alloc) is taken back, the last change and the tags with it: the
  // owner is told only of an edit that stands, and an edit stands only once the owner took it.
  void OnEdited(platform::richedit::EditorText::Change c) {
    Trim(c);
    const std::ptrdiff_t count = c.span.removedBreaks;
    const std::ptrdiff_t now = c.span.insertedBreaks;
    const std::size_t first = static_cast<std::size_t>(c.span.paragraph);
    const bool onePlace = c.places.size() == 1;
    vb::TextChange made;
    made.revision = last.revision + 1;
    std::vector<std::uint8_t> tags;
    try {
      made.removed = vb::SharedText(std::move(c.removed));
      made.places = vb::TextPlaces(std::move(c.places));
      tags = onePlace ? FollowedTags(first, count, now) : FollowedTags(made.places, made.removed);
    } catch (const std::bad_alloc&) {
      // Each of the two is moved into the change only once it could be shared; the removed texts
      // are shared as UTF-16, which reads back without a copy.
      std::u16string scratch;
      Ed().TakeBack(made.places.empty() ? std::span<const vb::TextPlace>(c.places) : Places(made.places),
                    made.removed.empty() ? std::u16string_view(c.removed) : Texts(made.removed, scratch));
      throw;
    }
    std::swap(last, made);
    std::swap(breakTags, tags);
    try {
      if (owner->Change) owner->Change();
    } catch (const std::bad_alloc&) {
      std::swap(last, made);
      std::swap(breakTags, tags);
      std::u16string scratch;
      Ed().TakeBack(Places(made.places), Texts(made.removed, scratch));
      throw;
    }
  }

  // The editor holds `incoming` in place of its text, taken whole: the last change, the line
  // breaks' tags and the selection follow, and the owner is told (Change). The change's removed
  // text (of equal answers the stretch furthest left, before the caret's start) keeps the old
  // text's own memory when it is a large text and most of it, or when `keepOld`; else a copy of it.
  // Returns the whole old text when `keepOld` (sharing that memory), else nothing. When memory runs
  // out (std::bad_alloc), in the control or in the owner's Change, the control keeps its old text.
  vb::SharedText Took(platform::richedit::EditorText incoming, bool keepOld = false) {
    const platform::richedit::GapText& before = text.Chars();
    const platform::richedit::Stretch d = platform::richedit::DifferingTexts(before, incoming.Chars(), true);
    const std::size_t removing = before.size() - d.prefix - d.suffix;
    const bool share = keepOld || LargeReplacement(removing, before.size());
    vb::TextChange made;
    made.removed = share ? vb::SharedText() : vb::SharedText(before.Range(d.prefix, removing));
    made.places = vb::TextPlaces{vb::TextPlace{static_cast<std::int32_t>(d.prefix), static_cast<std::int32_t>(removing),
                                               static_cast<std::int32_t>(incoming.Chars().size() - d.prefix - d.suffix)}};
    made.revision = last.revision + 1;
    const bool sameBreaks = incoming.Paragraphs() == text.Paragraphs();
    std::vector<std::uint8_t> tags;  // a new number of line breaks drops the tags
    platform::richedit::EditorText previous = std::move(text);
    text = std::move(incoming);
    vb::SharedText old;
    try {
      Ed().TextTaken();
      if (share) old = previous.Chars().TakeShared();
    } catch (const std::bad_alloc&) {
      // The new text is given up before the old one is laid out again, in the memory it held.
      GiveBack(previous, old);
      throw;
    }
    if (share) made.removed = old.Part(d.prefix, removing);
    std::swap(last, made);
    if (!sameBreaks) std::swap(breakTags, tags);
    try {
      OnSelectionChanged();
      if (owner->Change) owner->Change();
    } catch (const std::bad_alloc&) {
      std::swap(last, made);
      if (!sameBreaks) std::swap(breakTags, tags);
      made = vb::TextChange();  // the old text's memory is held by `old` alone again
      GiveBack(previous, old);
      throw;
    }
    return keepOld ? old : vb::SharedText();
  }

  // The control's text becomes `previous` again, its characters taken back from `old` where they
  // went there (GapText::TakeShared). Where they cannot be (someone else holds them), the control
  // keeps the text it has.
  void GiveBack(platform::richedit::EditorText& previous, vb::SharedText& old) {
    if (!old.empty() && !previous.Chars().TakeBackShared(old)) return;
    text = std::move(previous);
    Ed().TextTaken();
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
