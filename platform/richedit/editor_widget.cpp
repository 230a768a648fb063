/*
 * Shows an EditorText in a scroll area, with an EditorLayout built over the same text: viewport
 * points become document points by adding the scroll bar values, and the scroll ranges follow the
 * layout's height and page width. Painting hands the selection, caret and preedit to the layout in
 * a Look. An edit changes text_ first and the layout then follows it; if following runs out of
 * memory, the text is taken back and the exception passed on. Only after that do the Edited and
 * SelectionChanged callbacks run, behind a QPointer check, because a callback may destroy the
 * widget.
 */
#include "platform/richedit/editor_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimerEvent>
#include <QtMath>
#include <algorithm>
#include <new>

#include "platform/vb/clipboard.h"

namespace platform::richedit {
namespace {

constexpr int kCaretWidth = 1;
// ensure-visible keeps this much room beside the caret.
constexpr int kCaretRoom = 5;

// QChar and char16_t are both one UTF-16 unit, so the view's units are taken as they are; the
// QString constructor copies them.
QString ToQ(std::u16string_view s) { return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size())); }

}  // namespace

// text_ is a reference to the caller's EditorText, so that text must outlive the widget; the font
// is set before the first layout so that the layout uses it.
EditorWidget::EditorWidget(EditorText& text, QWidget* parent)
    : QAbstractScrollArea(parent), text_(text), layout_(std::make_unique<EditorLayout>(text)) {
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setCursor(Qt::IBeamCursor);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_KeyCompression);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAcceptDrops(true);
  layout_->SetFont(font());
  LayOutPage();
}

EditorWidget::~EditorWidget() = default;

// --- showing the text ------------------------------------------------------------------------------

QPointF EditorWidget::ToDocument(QPointF p) const {
  // A viewport point (10, 5), with the text scrolled down 200, becomes document point (10, 205).
  return p + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect EditorWidget::ToViewport(const QRectF& r) const {
  // toAlignedRect rounds outward, so partly covered pixels are repainted too.
  return r.translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value()).toAlignedRect();
}

void EditorWidget::LayOutPage() {
  // A wrap width of 0 means the text wraps at the viewport's width.
  layout_->SetPageWidth(wrapWidth_ > 0 ? wrapWidth_ : viewport()->width());
  AdjustScrollBars();
  viewport()->update();
}

void EditorWidget::AdjustScrollBars() {
  // Showing or hiding a scroll bar changes the viewport, which may change the page: a few rounds
  // settle it.
  for (int round = 0; round < 4; ++round) {
    const QSize view = viewport()->size();
    const int height = qCeil(layout_->DocumentHeight());
    const int width = qCeil(layout_->PageWidth());
    verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    if (viewport()->size() == view) break;
    // With a fixed wrap width the page keeps its width when the viewport changes; only the ranges
    // are set again.
    if (wrapWidth_ == 0) layout_->SetPageWidth(viewport()->width());
  }
}

void EditorWidget::AfterLayoutQuestion() {
  // Laying out for a question or a paint may have changed the height: the scroll bars and the
  // lines below catch up once the work at hand is done.
  if (!layout_->TakeHeightChanged() || sizePending_) return;
  sizePending_ = true;
  // The QPointer drops the queued call if the widget is gone before it runs; sizePending_ keeps at
  // most one call queued, and the call takes the height change a second time to clear one reported
  // in the meantime.
  QPointer<EditorWidget> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self == nullptr) return;
        self->sizePending_ = false;
        self->layout_->TakeHeightChanged();
        self->AdjustScrollBars();
        self->viewport()->update();
      },
      Qt::QueuedConnection);
}

void EditorWidget::RepaintLines(std::int32_t first, std::int32_t last, bool andBelow) {
  // The area runs from x 0 to the page's width or the visible right edge, whichever is larger;
  // with andBelow it reaches down to the document's end or the viewport's bottom, so lines that
  // moved are redrawn too.
  QRectF area = layout_->LineRect(first).united(layout_->LineRect(last));
  area.setLeft(0);
  area.setRight(std::max<qreal>(layout_->PageWidth(), viewport()->width() + horizontalScrollBar()->value()));
  if (andBelow) area.setBottom(std::max<qreal>(layout_->DocumentHeight(), verticalScrollBar()->value() + viewport()->height()));
  // One extra pixel above and below covers fractional line edges.
  viewport()->update(ToViewport(area).adjusted(0, -1, 0, 1));
}

void EditorWidget::RepaintSelection(std::int32_t anchor, std::int32_t caret) {
  const std::int32_t first = layout_->LineOf(std::min(anchor, caret)).number;
  const std::int32_t last = layout_->LineOf(std::max(anchor, caret)).number;
  RepaintLines(first, last, false);
}

void EditorWidget::EnsureCaretVisible() {
  // The caret is widened by kCaretRoom on each side, so scrolling leaves 5 pixels beside it.
  QRectF caret = layout_->CaretRect(caret_, kCaretWidth).adjusted(-kCaretRoom, 0, kCaretRoom, 0);
  AfterLayoutQuestion();
  // If asking for the caret grew the document past the current range, the ranges are set now, so
  // the setValue calls below are not clamped to the old maximum.
  if (caret.bottom() > verticalScrollBar()->maximum() + viewport()->height()) AdjustScrollBars();
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  const QSize view = viewport()->size();
  if (caret.left() < h->value()) h->setValue(qFloor(caret.left()));
  else if (caret.right() > h->value() + view.width()) h->setValue(qCeil(caret.right() - view.width()));
  if (caret.top() < v->value()) v->setValue(qFloor(caret.top()));
  else if (caret.bottom() > v->value() + view.height()) v->setValue(qCeil(caret.bottom() - view.height()));
  QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
}

QRect EditorWidget::CaretRect(std::int32_t position) {
  const QRect r = ToViewport(layout_->CaretRect(text_.Snap(position), kCaretWidth));
  AfterLayoutQuestion();
  return r;
}

void EditorWidget::ShowCaret(bool on) {
  if (caretOn_ == on) return;
  caretOn_ = on;
  viewport()->update(ToViewport(layout_->CaretRect(caret_, kCaretWidth)));
}

void EditorWidget::RestartBlinking() {
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  // Each timeout toggles the caret, so a toggle comes every half of the flash time; a flash time
  // of 0 leaves the caret shown steadily while focused.
  if (focused_ && flash > 0) blink_.start(flash / 2, this);
  else blink_.stop();
  ShowCaret(focused_);
}

void EditorWidget::paintEvent(QPaintEvent* e) {
  QPainter painter(viewport());
  const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
  painter.translate(-offset);
  EditorLayout::Look look;
  look.selectionStart = SelectionStart();
  look.selectionEnd = SelectionEnd();
  // A drop caret is drawn instead of the real one; -1 draws no caret.
  look.caret = dropCaret_ >= 0 ? dropCaret_ : (caretOn_ && isEnabled() ? caret_ : -1);
  look.caretWidth = kCaretWidth;
  look.palette = palette();
  look.preedit = preedit_;
  look.preeditCaret = preeditCaret_;
  // While there is preedit text, the caret stays drawn in the blink's off phase and when disabled.
  if (!preedit_.isEmpty() && look.caret < 0 && dropCaret_ < 0) look.caret = caret_;
  look.group = focused_ ? QPalette::Active : QPalette::Inactive;
  if (!isEnabled()) look.group = QPalette::Disabled;
  layout_->Draw(painter, QRectF(e->rect()).translated(offset), look);
  AfterLayoutQuestion();
}

void EditorWidget::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // A fixed wrap width needs no new layout on resize, only new scroll ranges.
  if (wrapWidth_ == 0) LayOutPage();
  else AdjustScrollBars();
}

void EditorWidget::scrollContentsBy(int dx, int dy) {
  viewport()->scroll(dx, dy);
  QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
}

void EditorWidget::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  switch (e->type()) {
    case QEvent::FontChange:
      layout_->SetFont(font());
      LayOutPage();
      break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
      viewport()->update();
      break;
    default:
      break;
  }
}

void EditorWidget::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  focused_ = true;
  RestartBlinking();
  RepaintSelection(anchor_, caret_);
}

void EditorWidget::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  focused_ = false;
  blink_.stop();
  ShowCaret(false);
  RepaintSelection(anchor_, caret_);
}

void EditorWidget::timerEvent(QTimerEvent* e) {
  if (e->timerId() == blink_.timerId()) {
    ShowCaret(!caretOn_);
    return;
  }
  // This timer matters only while it runs; its first timeout stops it.
  if (e->timerId() == tripleClick_.timerId()) {
    tripleClick_.stop();
    return;
  }
  if (e->timerId() == autoScroll_.timerId()) {
    // Selecting with the mouse beyond the edge scrolls the text under it.
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    const QRect visible = viewport()->rect();
    // How far the mouse is past the nearer edge: with a height of 500, top 0 and y 520 it is
    // max(520, -21) - 500 = 20; inside the viewport it is 0 or less.
    const int deltaY = std::max(at.y() - visible.top(), visible.bottom() - at.y()) - visible.height();
    const int deltaX = std::max(at.x() - visible.left(), visible.right() - at.x()) - visible.width();
    const int delta = std::max({deltaX, deltaY, 7});
    // delta is at least 7, so the interval is at most 4900/49 = 100 ms; at delta 20 it is 12 ms,
    // and scrolling speeds up with distance.
    autoScroll_.start(4900 / (delta * delta), this);
    if (deltaY > 0)
      verticalScrollBar()->triggerAction(at.y() < visible.center().y() ? QAbstractSlider::SliderSingleStepSub
                                                                        : QAbstractSlider::SliderSingleStepAdd);
    if (deltaX > 0)
      horizontalScrollBar()->triggerAction(at.x() < visible.center().x() ? QAbstractSlider::SliderSingleStepSub
                                                                          : QAbstractSlider::SliderSingleStepAdd);
    // After scrolling, the selection reaches the text now under the mouse.
    if (mousePressed_) ExtendMouseSelection(layout_->PositionAt(ToDocument(at)));
    return;
  }
  QAbstractScrollArea::timerEvent(e);
}

// --- the selection and edits -------------------------------------------------------------------------

void EditorWidget::Select(std::int32_t anchor, std::int32_t caret) {
  // Both ends are moved out of CR LF pairs before being compared with the old ones.
  anchor = text_.Snap(anchor);
  caret = text_.Snap(caret);
  const std::int32_t oldAnchor = anchor_;
  const std::int32_t oldCaret = caret_;
  if (anchor != oldAnchor || caret != oldCaret) {
    RepaintSelection(oldAnchor, oldCaret);
    anchor_ = anchor;
    caret_ = caret;
    RepaintSelection(anchor_, caret_);
  }
  goalX_ = -1;
  if (focused_) RestartBlinking();
  EnsureCaretVisible();
  // The callback runs only when an end actually moved.
  if (SelectionChanged && (anchor != oldAnchor || caret != oldCaret)) SelectionChanged();
}

void EditorWidget::Replace(std::int32_t from, std::int32_t to, std::u16string_view with) {
  from = text_.Snap(from);
  to = text_.Snap(to);
  if (to < from) std::swap(from, to);
  if (from == to && with.empty()) return;
  Replace({vb::TextPlace{from, to - from, static_cast<std::int32_t>(with.size())}}, with);
}

void EditorWidget::Replace(std::vector<vb::TextPlace> places, std::u16string_view texts) {
  // With no text to insert and nothing to remove at any place, nothing happens.
  if (texts.empty() && std::all_of(places.begin(), places.end(), [](const vb::TextPlace& p) { return p.removed <= 0; }))
    return;
  // The old selection is repainted while the layout still holds the old positions.
  if (anchor_ != caret_) RepaintSelection(anchor_, caret_);  // the selection goes, wherever it was
  // If this throws std::bad_alloc, the text is left unchanged and the layout has not yet been
  // touched.
  EditorText::Change change = text_.Replace(std::move(places), texts);
  const EditorText::Edit& edit = change.span;
  const std::int32_t oldCaret = caret_;
  const std::int32_t oldAnchor = anchor_;
  try {
    const EditorLayout::Changed changed = layout_->Follow(edit);
    layout_->TakeHeightChanged();
    // The caret lands after the inserted text: an edit at 10 inserting 3 characters leaves it at
    // 13.
    anchor_ = caret_ = edit.at + edit.inserted;
    goalX_ = -1;
    if (changed.moved) AdjustScrollBars();
    RepaintLines(changed.first, changed.last, changed.moved);
    if (focused_) RestartBlinking();
    EnsureCaretVisible();
  } catch (const std::bad_alloc&) {
    // Until the control has noted the edit, an edit that cannot be shown is no edit.
    TakeBack(change.places, change.removed);
    throw;
  }
  QPointer<EditorWidget> self(this);
  // Edited may destroy the widget; nothing is touched after it unless self is still set.
  if (Edited) Edited(std::move(change));
  if (self == nullptr) return;
  if (SelectionChanged && (anchor_ != oldAnchor || caret_ != oldCaret)) SelectionChanged();
}

void EditorWidget::TakeBack(std::span<const vb::TextPlace> made, std::u16string_view removed) {
  text_.TakeBack(made, removed);
  // The layout is reset rather than made to follow, since the text was changed without an Edit.
  layout_->Reset();
  // The text the edit replaced comes back selected (where nothing was replaced, the caret stands
  // where the edit began).
  anchor_ = made.front().position;
  // With one place at 4 that removed 3 characters, 4 to 7 is selected again; with several places,
  // the caret stands at the first place's start.
  caret_ = made.size() == 1 ? anchor_ + made.front().removed : anchor_;
  goalX_ = -1;
  AdjustScrollBars();
  viewport()->update();
  EnsureCaretVisible();
}

void EditorWidget::TextTaken() {
  // Used after the text was assigned anew: the layout starts over and the caret goes to the start.
  layout_->Reset();
  anchor_ = caret_ = 0;
  goalX_ = -1;
  AdjustScrollBars();
  viewport()->update();
  EnsureCaretVisible();
}

void EditorWidget::Indent(std::ptrdiff_t first, std::ptrdiff_t last, double pixels) {
  text_.SetIndent(first, last, pixels);
  // changed.moved means the lines after the reindented ones moved, so the scroll ranges and
  // everything below are redone.
  const EditorLayout::Changed changed = layout_->Reindented(first, last);
  layout_->TakeHeightChanged();
  if (changed.moved) AdjustScrollBars();
  RepaintLines(changed.first, changed.last, changed.moved);
}

void EditorWidget::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  // Input method composition is turned off while read-only.
  setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
}

void EditorWidget::SetWrapWidth(int pixels) {
  // A negative width becomes 0, which follows the viewport.
  wrapWidth_ = std::max(pixels, 0);
  LayOutPage();
}

// --- the clipboard -----------------------------------------------------------------------------------

QMimeData* EditorWidget::SelectionAsMimeData() const {
  auto* data = new QMimeData;
  // The selection's characters pass through ClipboardLineBreaks before becoming the text; the
  // caller takes ownership of the new QMimeData.
  data->setText(ToQ(platform::ClipboardLineBreaks(text_.Range(SelectionStart(), SelectionEnd() - SelectionStart()))));
  return data;
}

void EditorWidget::InsertMimeData(const QMimeData* data) {
  if (data == nullptr || !data->hasText()) return;
  const QString text = data->text();
  // The view into the QString is used only while text is alive, within this call.
  ReplaceSelection(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

void EditorWidget::SetPrimarySelection() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (anchor_ == caret_ || !clipboard->supportsSelection()) return;
  // The primary selection is set only where the platform's clipboard has one; the clipboard takes
  // ownership of the data.
  clipboard->setMimeData(SelectionAsMimeData(), QClipboard::Selection);
}

void EditorWidget::Copy() {
  if (anchor_ == caret_) return;
  QGuiApplication::clipboard()->setMimeData(SelectionAsMimeData());
}

void EditorWidget::Cut() {
  if (anchor_ == caret_) return;
  Copy();
  // A read-only control still copies on cut but keeps its text.
  if (!readOnly_) ReplaceSelection({});
}

void EditorWidget::Paste() {
  if (!readOnly_) InsertMimeData(QGuiApplication::clipboard()->mimeData());
}

}  // namespace platform::richedit
