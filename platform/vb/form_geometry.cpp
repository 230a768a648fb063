// A form's geometry: its outer size, counted with the frame the window system gives it (known
// before the window is framed from the frames seen on others of its border style), its place, the
// work area or the whole screen a maximised form fills, and the runtime's scale units.
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <unordered_map>

#include "platform/vb/control_core.h"
#include "platform/vb/form_impl.h"

namespace vb {

using platform::detail::Px;
using platform::detail::Tw;

namespace {

// The frame around the inner area, in pixels, as the window system reports it once it has framed
// the window (none before, and none on a system without frames).
QMargins ActualFrame(QWidget& w) {
  const QRect outer = w.frameGeometry(), inner = w.geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

// Frames seen on shown windows, by border style: a window not yet framed is expected to get the
// frame its kind had before.
std::unordered_map<int, QMargins>& knownFrames() {
  static std::unordered_map<int, QMargins> m;
  return m;
}

// The screen the window is on, or the first.
QScreen* ScreenOf(const QWidget* w) { return w->screen() != nullptr ? w->screen() : QGuiApplication::primaryScreen(); }

}  // namespace

float ConvertScale(float value, int fromScale, int toScale) {
  auto twipsPer = [](int scale) -> double {
    switch (scale) {
      case vbPoints: return 20.0;
      case vbPixels: return TwipsPerPixel;
      case vbCharacters: return 120.0;  // horizontal; close enough for the runtime's use
      case vbInches: return 1440.0;
      case vbMillimeters: return 1440.0 / 25.4;
      case vbCentimeters: return 567.0;
      default: return 1.0;
    }
  };
  return static_cast<float>(value * twipsPer(fromScale) / twipsPer(toScale));
}

void Form::CoverScreen(bool v) {
  EnsureLoaded();
  d_->coversScreen = v;
}

bool Form::Impl::PanelsOnScreen() const {
  const QScreen* screen = ScreenOf(widget);
  return screen != nullptr && screen->availableGeometry() != screen->geometry();
}

void Form::Impl::FillWorkArea() {
  QScreen* screen = ScreenOf(widget);
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  widget->move(area.topLeft());
  SetOuterSize(area.size());
}

float Form::Left() {
  EnsureLoaded();
  return Tw(d_->widget->x());
}
void Form::Left(float v) { Move(v, Top()); }
float Form::Top() {
  EnsureLoaded();
  return Tw(d_->widget->y());
}
void Form::Top(float v) { Move(Left(), v); }
float Form::Width() {
  EnsureLoaded();
  return Tw(d_->OuterSize().width());
}
void Form::Width(float v) { Move(Left(), Top(), v); }
float Form::Height() {
  EnsureLoaded();
  return Tw(d_->OuterSize().height());
}
void Form::Height(float v) { Move(Left(), Top(), -1, v); }

// The outer size set before the frame was known is the normal window's: a shown maximised or
// full-screen window keeps it for when it is restored, and reports the size it has.
bool Form::Impl::OuterPending() const {
  return pendingOuter.isValid() &&
         !(widget->isVisible() && (widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
}

QMargins Form::Impl::Frame() const {
  QMargins m = ActualFrame(*widget);
  if (!m.isNull()) return m;
  auto it = knownFrames().find(borderStyle);
  return it != knownFrames().end() ? it->second : QMargins();
}

QSize Form::Impl::OuterSize() const {
  if (OuterPending()) return pendingOuter;
  // Not framed yet: the size it will have with the frame its kind of window gets.
  if (ActualFrame(*widget).isNull()) return widget->size().grownBy(Frame());
  return widget->frameGeometry().size();
}

void Form::Impl::SetOuterSize(QSize outer) {
  QWidget* w = widget;
  const QMargins m = Frame();
  const QSize inner(std::max(0, outer.width() - m.left() - m.right()), std::max(0, outer.height() - m.top() - m.bottom()));
  pendingOuter = ActualFrame(*w).isNull() ? outer : QSize();
  if (FixedSize(borderStyle)) {
    w->setFixedSize(inner);
  } else {
    w->resize(inner);
  }
}

void Form::ApplyFrame() {
  if (d_->widget == nullptr || !d_->widget->isVisible()) return;
  const QMargins m = ActualFrame(*d_->widget);
  if (m.isNull()) return;
  knownFrames()[d_->borderStyle] = m;
  if (d_->OuterPending()) {
    const QSize outer = d_->pendingOuter;
    d_->pendingOuter = QSize();
    d_->SetOuterSize(outer);
  }
}

void Form::Move(float left, float top, float width, float height) {
  EnsureLoaded();
  QWidget* w = d_->widget;
  w->move(Px(left), Px(top));
  if (width < 0 && height < 0) return;
  const QSize outer = d_->OuterSize();
  d_->SetOuterSize(QSize(width >= 0 ? Px(width) : outer.width(), height >= 0 ? Px(height) : outer.height()));
}

void Form::ClientSize(float width, float height) {
  EnsureLoaded();
  QWidget* w = d_->widget;
  d_->pendingOuter = QSize();
  const QSize inner(Px(width), Px(height));
  if (FixedSize(d_->borderStyle)) {
    w->setFixedSize(inner);
  } else {
    w->resize(inner);
  }
}

float Form::CaptionClientWidth() {
  EnsureLoaded();
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  // The icon, the close box and the room between them and the caption: a line's height each.
  return Tw(metrics.horizontalAdvance(d_->widget->windowTitle()) + 4 * metrics.lineSpacing());
}

float Form::ScaleWidth() {
  EnsureLoaded();
  return Tw(d_->widget->width());
}
float Form::ScaleHeight() {
  EnsureLoaded();
  return Tw(d_->widget->height());
}
float Form::ScaleX(float v, int fromScale, int toScale) { return ConvertScale(v, fromScale, toScale); }
float Form::ScaleY(float v, int fromScale, int toScale) { return ConvertScale(v, fromScale, toScale); }

}  // namespace vb
