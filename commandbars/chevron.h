// The chevron at the end of a bar that left buttons out for want of room: its place in the control,
// its pointer state (hot, pressed, its menu open) and its painting. It is painted as a plain button
// of the bar that holds the chevron glyph instead of an icon, so that it looks as the bar's buttons
// do in every drawing style and colour scheme; its menu offers the buttons left out.
#pragma once

#include <cstdint>

#include "commandbars/button.h"
#include "commandbars/display_button_info.h"
#include "platform/win/types.h"

namespace commandbars {

struct cDrawButtonParams;

class cChevron {
 public:
  // Its length along the bar, in pixels.
  static constexpr std::int32_t kExtent = 13;

  // A button of the bar that its menu offers: one the layout left out (its record Hidden) that a
  // menu can run, so neither a separator nor a panel showing its control.
  static bool Offers(const cButtonInt& btn, const cDisplayButtonInfo& record);

  bool Shown() const { return shown_; }
  // Shown over the rectangle (client pixels), keeping its pointer state.
  void Place(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  // Not shown; its pointer state goes.
  void Remove();
  // A shown chevron covers the client point (edges included, as a button's hit test counts them).
  bool Contains(std::int32_t x, std::int32_t y) const;
  cDisplayButtonInfo& Record() { return record_; }
  const cDisplayButtonInfo& Record() const { return record_; }
  // Where its menu opens (client pixels): under its leading edge on a horizontal bar, beside its top
  // on a vertical one.
  win::POINT MenuCorner(std::int32_t orientation) const;
  // Paints a shown chevron with the bar-wide fields of params; the per-button fields come from its
  // record.
  void Draw(cDrawButtonParams& params);

 private:
  bool shown_ = false;
  cDisplayButtonInfo record_;
  cButtonInt look_;  // a plain enabled button with neither icon nor caption
};

}  // namespace commandbars
