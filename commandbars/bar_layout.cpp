// A bar's buttons turned into rectangles: stacked as a popup menu (with a grid of caption-less
// cells), or placed along a menu bar or toolbar with wrapping and overflow.
#include <algorithm>
#include <numeric>

#include "commandbars/button.h"
#include "commandbars/command_bar.h"
#include "commandbars/measure_button_params.h"
#include "commandbars/toolkit_links.h"

namespace commandbars {
namespace {

// Cells per grid row; Measure starts a new row after every eighth cell in a run.
constexpr int kCellsPerRow = 8;
// Added to the grid's width past its last cell.
constexpr int kGridRightMargin = 2;

// A row of cells starts 26 pixels in, past the icon column of icons up to 16 pixels wide, and past
// the wider column of larger icons (a toolbar's, in its chevron's menu).
std::int32_t GridLeft(const cMeasureButtonParams& params) { return std::max(26, params.IconWidth + 10); }

// Orientations 1 and 2 lay buttons out top to bottom, so positions run along the y axis; any other
// value runs along x.
bool Vertical(std::int32_t orientation) { return orientation == 1 || orientation == 2; }

// Infrequent buttons count as shown only while InfrequentItemsShown says so; invisible ones never
// do.
bool ShownInMenu(const cButtonInt& btn) { return btn.Visible() && (!btn.Infrequent() || InfrequentItemsShown()); }

// A caption-less button that is not a separator becomes a grid cell.
bool IsCell(const cButtonInt& btn) { return btn.Caption().empty() && btn.Style() != eSeparator; }

// Grows the records to one per button but never shrinks them, so records past Count() keep
// whatever they held.
void EnsureRecords(std::vector<cDisplayButtonInfo>& infos, std::int32_t count) {
  if (static_cast<std::int32_t>(infos.size()) < count) infos.resize(static_cast<std::size_t>(count));
}

// Along the bar: a record's length.
std::int32_t Extent(const cDisplayButtonInfo& info, bool vertical) {
  // Height on a vertical bar, width otherwise; read from the record's last placement.
  return vertical ? info.Bottom - info.tOp : info.Right - info.left;
}

}  // namespace

void cCommandBarInt::Measure(cMeasureButtonParams& params, std::int32_t& lWidth, std::int32_t& lHeight,
                             std::vector<cDisplayButtonInfo>& infos, bool bShowAll) {
  // The sizes are zeroed first, so an empty bar reports 0 by 0.
  lWidth = 0;
  lHeight = 0;
  const std::int32_t count = Count();
  if (count == 0) return;
  EnsureRecords(infos, count);

  // Stack pass.
  std::int32_t y = 1;
  std::int32_t widest = 0;
  std::int32_t cellWidth = 0;
  // Consecutive shown cells; a shown non-cell resets it, but buttons not shown leave it running
  // across them.
  std::int32_t run = 0;
  std::int32_t longestRun = 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    cButtonInt* btn = ButtonAt(i);
    cDisplayButtonInfo& info = infos[static_cast<std::size_t>(i - 1)];
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (btn != nullptr && (bShowAll || ShownInMenu(*btn))) {
      // Zeroed so a button that does not set a height counts as 0 high.
      params.Height = 0;
      width = btn->Measure(params, info.Hidden);
      height = params.Height;
      widest = std::max(widest, width);
      if (IsCell(*btn)) {
        // The grid uses the width of the last cell measured for every cell.
        cellWidth = width;
        longestRun = std::max(longestRun, ++run);
      } else {
        run = 0;
      }
    }
    // Buttons not shown still get a record: zero-sized at the current y, so later records stay in
    // order.
    info.left = 0;
    info.tOp = y;
    info.Bottom = y + height;
    info.Right = width;
    y += height;
  }

  // A grid needs a run of at least three cells, and bShowAll always gives a plain stack with every
  // record stretched to the widest button.
  if (longestRun < 3 || bShowAll) {
    for (std::int32_t i = 1; i <= count; ++i) infos[static_cast<std::size_t>(i - 1)].Right = widest;
    lWidth = widest;
    lHeight = y;
    return;
  }

  // Grid pass: runs of cells eight to a row.
  lWidth = std::max(widest, cellWidth * kCellsPerRow + GridLeft(params) + kGridRightMargin);
  y = 1;
  std::int32_t placed = 0;
  std::int32_t x = 0;
  std::int32_t previousHeight = -1;  // -1 before the first shown button
  for (std::int32_t i = 1; i <= count; ++i) {
    cButtonInt* btn = ButtonAt(i);
    // Records of buttons not shown keep their stack-pass values, so the heights read below are the
    // stack pass's measured ones.
    if (btn == nullptr || !ShownInMenu(*btn)) continue;
    cDisplayButtonInfo& info = infos[static_cast<std::size_t>(i - 1)];
    const std::int32_t height = info.Bottom - info.tOp;
    if (!IsCell(*btn)) {
      placed = 0;
      if (previousHeight >= 0) y += previousHeight;
      info.Right = lWidth;
    } else {
      // Once any run reaches three, every cell goes into the grid, even in shorter runs; the first
      // cell of every eight starts a row at GridLeft below the previous button.
      if (placed % kCellsPerRow == 0) {
        x = GridLeft(params);
        if (previousHeight >= 0) y += previousHeight;
      } else {
        x += cellWidth;
      }
      ++placed;
      info.left = x;
      info.Right = x + cellWidth;
    }
    info.tOp = y;
    info.Bottom = y + height;
    previousHeight = height;
  }
  // The last shown button's height closes the menu; with none shown, lHeight is just the starting
  // y of 1.
  lHeight = y + std::max(previousHeight, 0);
}

void cCommandBarInt::Layout(cMeasureButtonParams& params, std::int32_t& lWidth, std::int32_t& lHeight,
                            std::vector<cDisplayButtonInfo>& infos) {
  const bool vertical = Vertical(params.Orientation);
  // The space allowed comes in through lHeight or lWidth by orientation; afterwards lWidth holds
  // the length along the bar and lHeight the summed row thicknesses.
  const std::int32_t available = vertical ? lHeight : lWidth;
  lWidth = 0;
  lHeight = 0;
  const std::int32_t count = Count();
  if (count == 0) return;
  EnsureRecords(infos, count);

  bool anySeparator = false;
  bool anyHidden = false;
  std::vector<std::int32_t> rows;
  lWidth = LayoutPass(params, available, anySeparator, anyHidden, rows, infos);

  // Only a bar that does not wrap (SizeStyle 3 wraps) hides or restores buttons to fit.
  if (params.SizeStyle != 3) {
    bool changed = false;
    auto hide = [&](std::int32_t i) {
      infos[static_cast<std::size_t>(i - 1)].Hidden = true;
      ButtonAt(i)->HidePanelControl();
    };
    if (lWidth > available) {
      // Free the excess from the end; on a bar with separators, whole groups go.
      const std::int32_t excess = lWidth - available;
      std::int32_t freed = 0;
      bool covered = false;
      // Extent reads the record of the pass before hiding. Without separators this stops as soon
      // as the freed room covers the excess: excess 10, last button 24 wide, one hide. With
      // separators it goes on until a separator is hidden too, unless the covering button was one.
      for (std::int32_t i = count; i >= 1; --i) {
        cButtonInt* btn = ButtonAt(i);
        cDisplayButtonInfo& info = infos[static_cast<std::size_t>(i - 1)];
        if (btn == nullptr || !btn->Visible() || info.Hidden) continue;
        hide(i);
        changed = true;
        freed += Extent(info, vertical);
        if (covered && btn->Style() == eSeparator) break;
        if (!covered && freed >= excess) {
          covered = true;
          if (!anySeparator || btn->Style() == eSeparator) break;
        }
      }
    } else if (anyHidden) {
      // Offer the spare room to the hidden buttons from the first; a group comes back whole.
      const std::int32_t room = available - lWidth;
      std::int32_t restored = 0;
      std::vector<std::int32_t> back;
      for (std::int32_t i = 1; i <= count; ++i) {
        cButtonInt* btn = ButtonAt(i);
        cDisplayButtonInfo& info = infos[static_cast<std::size_t>(i - 1)];
        if (btn == nullptr || !btn->Visible() || !info.Hidden) continue;
        // Restoring stops at the next group's separator once something has come back.
        if (btn->Style() == eSeparator && !back.empty()) break;
        info.Hidden = false;
        changed = true;
        const std::int32_t extent = btn->Measure(params, false);
        // A button that does not fit is hidden again, and on a bar with separators so is
        // everything restored in this attempt, so a partial group never shows.
        if (extent + restored > room) {
          hide(i);
          if (anySeparator)
            for (std::int32_t j : back) hide(j);
          break;
        }
        restored += extent;
        back.push_back(i);
      }
    }
    // The second pass places the new set and recomputes rows and the flags.
    if (changed) lWidth = LayoutPass(params, available, anySeparator, anyHidden, rows, infos);
  }

  lHeight = std::accumulate(rows.begin(), rows.end(), 0);
  if (vertical)
    for (std::int32_t i = 1; i <= count; ++i)
      if (const cButtonInt* btn = ButtonAt(i); btn != nullptr && btn->Style() == eSeparator)
        infos[static_cast<std::size_t>(i - 1)].Right = lHeight;
}

// One placement of every button; returns the extent the bar needs along its length.
std::int32_t cCommandBarInt::LayoutPass(cMeasureButtonParams& params, std::int32_t available, bool& anySeparator,
                                        bool& anyHidden, std::vector<std::int32_t>& rows,
                                        std::vector<cDisplayButtonInfo>& infos) {
  const bool vertical = Vertical(params.Orientation);
  const bool rightToLeft = !vertical && params.RightToLeft;
  const bool wraps = params.SizeStyle == 3;
  // Each pass starts with one empty row and recomputes both flags from scratch.
  rows.assign(1, 0);
  anySeparator = false;
  anyHidden = false;
  std::int32_t position = rightToLeft ? available : 0;
  std::int32_t rowTop = 0;
  std::int32_t furthest = 0;
  std::int32_t leftmost = available;
  bool lastMeasuredWasSeparator = false;
  for (std::int32_t i = 1; i <= Count(); ++i) {
    cButtonInt* btn = ButtonAt(i);
    cDisplayButtonInfo& info = infos[static_cast<std::size_t>(i - 1)];
    std::int32_t extent = 0;
    std::int32_t height = 0;
    if (btn != nullptr) {
      const bool separator = btn->Style() == eSeparator;
      anySeparator = anySeparator || separator;
      anyHidden = anyHidden || info.Hidden;
      // A separator directly after a separator that was shown takes no room; hidden or invisible
      // buttons between them do not break that pairing.
      if (btn->Visible() && !info.Hidden && !(separator && lastMeasuredWasSeparator)) {
        extent = btn->Measure(params, info.Hidden);
        height = params.Height;
        lastMeasuredWasSeparator = separator;
      }
    }
    if (vertical) {
      info.left = 0;
      info.Right = height;
      info.tOp = position;
      info.Bottom = position + extent;
      position += extent;
      furthest = std::max(furthest, info.Bottom);
    } else {
      std::int32_t left = rightToLeft ? position - extent : position;
      std::int32_t right = left + extent;
      const bool rowStart = rightToLeft ? position == available : position == 0;
      // Reaching the edge exactly counts as overflowing: with 100 available, a 20-wide button at
      // 80 ends at 100 and wraps to 0..20 on the next row.
      const bool overflows = rightToLeft ? left < 0 : right >= available;
      // A button alone at a row's start stays there even when it is wider than the room.
      if (wraps && extent > 0 && !rowStart && overflows) {
        rowTop += rows.back();
        rows.push_back(0);
        left = rightToLeft ? available - extent : 0;
        right = left + extent;
      }
      info.left = left;
      info.Right = right;
      info.tOp = rowTop;
      info.Bottom = rowTop + height;
      position = rightToLeft ? left : right;
      furthest = std::max(furthest, right);
      if (extent > 0) leftmost = std::min(leftmost, left);
    }
    // A vertical bar keeps its single row, whose size becomes the thickest button's height.
    rows.back() = std::max(rows.back(), height);
  }
  // A right-to-left bar needs the room from its leftmost button to the available edge.
  if (rightToLeft) return available - std::min(leftmost, available);
  return furthest;
}

}  // namespace commandbars
