// The chevron's place, hit test and painting: a plain toolbar button's background and frames, with
// the double arrowhead and the drop-down arrow drawn pixel by pixel in its caption colour.
#include "commandbars/chevron.h"

#include "commandbars/draw_button_params.h"
#include "commandbars/utility.h"
#include "platform/gdi/gdi.h"

namespace commandbars {
namespace {

bool Vertical(std::int32_t orientation) { return orientation == 1 || orientation == 2; }

// Two arrowheads two pixels thick pointing to the bar's end ("»"; on a vertical bar pointing down),
// eight pixels along the bar and five across, around the centre (cx, cy); mirrored right to left.
void DrawDoubleArrow(win::HDC hdc, int cx, int cy, bool vertical, bool mirrored, win::COLORREF colour) {
  auto dot = [&](int along, int across) {
    if (mirrored) along = 7 - along;
    if (vertical) {
      win::SetPixelV(hdc, cx + across, cy - 4 + along, colour);
    } else {
      win::SetPixelV(hdc, cx - 4 + along, cy + across, colour);
    }
  };
  for (int head = 0; head <= 4; head += 4)
    for (int k = 0; k <= 2; ++k)
      for (int thick = 0; thick <= 1; ++thick) {
        dot(head + k + thick, k - 2);
        dot(head + k + thick, 2 - k);
      }
}

}  // namespace

bool cChevron::Offers(const cButtonInt& btn, const cDisplayButtonInfo& record) {
  if (!record.Hidden || !btn.Visible() || btn.Style() == eSeparator) return false;
  return btn.Style() != ePanel || btn.PanelControl() == nullptr;
}

void cChevron::Place(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  shown_ = true;
  record_.left = left;
  record_.tOp = top;
  record_.Right = right;
  record_.Bottom = bottom;
}

void cChevron::Remove() {
  shown_ = false;
  record_ = cDisplayButtonInfo{};
}

bool cChevron::Contains(std::int32_t x, std::int32_t y) const {
  return shown_ && x >= record_.left && x <= record_.Right && y >= record_.tOp && y <= record_.Bottom;
}

win::POINT cChevron::MenuCorner(std::int32_t orientation) const {
  if (Vertical(orientation)) return win::POINT{record_.Right, record_.tOp};
  return win::POINT{record_.left, record_.Bottom};
}

void cChevron::Draw(cDrawButtonParams& p) {
  if (!shown_) return;
  p.left = record_.left;
  p.tOp = record_.tOp;
  p.Size = record_.Right - record_.left;
  p.Height = record_.Bottom - record_.tOp;
  p.MouseDownButton = record_.mouseDown;
  p.MouseOverButton = record_.mouseOver;
  p.MouseDownSplit = false;
  p.MouseOverSplit = false;
  p.ShowingMenu = record_.ShowingMenu;
  p.Hidden = false;
  look_.DrawToolbarButton(p);
  // The glyph takes the colour a caption of the button would take in this state.
  const std::int32_t colour = look_.ToolbarTextColour(p);
  const bool vertical = Vertical(p.Orientation);
  const int cx = p.left + p.Size / 2;
  const int cy = p.tOp + p.Height / 2;
  // The arrowheads, then the drop-down arrow after them (below on a horizontal bar, beside on a
  // vertical one), as a button whose menu drops down shows it.
  DrawDoubleArrow(p.hdc, vertical ? cx - 3 : cx, vertical ? cy : cy - 3, vertical, !vertical && p.RightToLeft,
                  static_cast<win::COLORREF>(TranslateColour(colour)));
  if (vertical) {
    DrawPixelGlyph(p.hdc, cx + 3, cy, 0, 0, 0, colour, p.Orientation);
  } else {
    DrawPixelGlyph(p.hdc, cx, cy + 3, 0, 0, 0, colour, 0);
  }
}

}  // namespace commandbars
