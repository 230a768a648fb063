// The command-bar control's reaction to the mouse and keys: hot tracking, pressed states, clicks,
// drop-downs, sub-menus (at once on a bar, after the 250 ms timer in a menu), keyboard navigation in
// menu mode and the right click.
//
// Nothing is chosen by accident: a click needs press and release on the same item that may be
// highlighted, every left release clears every pressed flag, and Enter, mnemonics and clicks act
// only on items that may be highlighted.
#include <algorithm>

#include "commandbars/button.h"
#include "commandbars/command_bar.h"
#include "commandbars/command_bars.h"
#include "commandbars/kest_command_bar.h"
#include "commandbars/menu_mode.h"
#include "commandbars/weak_link.h"
#include "platform/win/keys.h"
#include "platform/win/window.h"

namespace commandbars {
namespace {

// Both timers run on m_hWnd and share one callback, so these ids are what tell them apart in
// TimerTick; they must stay distinct.
constexpr win::UINT_PTR kMenuPopupTimer = 1;
constexpr win::UINT_PTR kLostMouseTimer = 2;

// The callback gets only the window handle, so the control is looked up again; a window whose
// control is gone is ignored, and a vb::Error thrown by a handler is swallowed here rather than
// leaving the timer callback.
void TimerTick(win::HWND h, win::UINT, win::UINT_PTR id, win::DWORD) {
  kestCommandBar* c = mCommandBars::FindControl(h);
  if (c == nullptr) return;
  try {
    if (id == kMenuPopupTimer) c->tmrMenuPopup_Timer();
    if (id == kLostMouseTimer) c->tmrLostMouse_Timer();
  } catch (const vb::Error&) {
  }
}

// Orientations 1 and 2 run the bar top to bottom; every other value is handled as horizontal in
// this file.
bool Vertical(std::int32_t orientation) { return orientation == 1 || orientation == 2; }

// The pointer comes over a plain button (not a split one); with the left button held it turns hot
// only when it was pressed. True when a flag changed.
bool HoverPlain(cDisplayButtonInfo& r, std::int32_t button) {
  // An item that is already hot writes nothing, so the caller neither redraws it nor starts the
  // lost-mouse timer. With button 1 held and no press on this item, mouseOver stays false, yet
  // true is still returned and the caller redraws.
  if (r.mouseOver) return false;
  r.mouseOver = button == 1 ? r.mouseDown : true;
  return true;
}

// A press makes a plain button hot as well: a click needs no hover before it.
bool PressPlain(cDisplayButtonInfo& r) {
  // False only when both flags were already set, so a repeated press on a pressed, hot item causes
  // no redraw.
  if (r.mouseDown && r.mouseOver) return false;
  r.mouseDown = true;
  r.mouseOver = true;
  return true;
}

}  // namespace

// --- helpers -----------------------------------------------------------------------------------------

std::int32_t kestCommandBar::HitTest(std::int32_t x, std::int32_t y) const {
  // Indices are 1-based and the first match wins; edges are inclusive, so on a shared edge the
  // lower index is hit. Returns ChevronIndex() inside the chevron, and 0 when the point is over
  // nothing.
  for (std::size_t i = 0; i < m_cDisplayInfo.size(); ++i) {
    const cDisplayButtonInfo& r = m_cDisplayInfo[i];
    // A button left out of this layout has no place to be hit in.
    if (r.Hidden || r.Right <= r.left || r.Bottom <= r.tOp) continue;
    if (x >= r.left && x <= r.Right && y >= r.tOp && y <= r.Bottom) return static_cast<std::int32_t>(i + 1);
  }
  return m_chevron.Contains(x, y) ? ChevronIndex() : 0;
}

// The first item that is hot or has its menu open, 1-based; the chevron is checked only after
// every button, and 0 means none.
std::int32_t kestCommandBar::HotIndex() const {
  for (std::size_t i = 0; i < m_cDisplayInfo.size(); ++i)
    if (m_cDisplayInfo[i].mouseOver || m_cDisplayInfo[i].ShowingMenu) return static_cast<std::int32_t>(i + 1);
  const cDisplayButtonInfo& chevron = m_chevron.Record();
  return chevron.mouseOver || chevron.ShowingMenu ? ChevronIndex() : 0;
}

// Unlike HotIndex, hover over a split part also counts, and the chevron counts only while it is
// shown.
bool kestCommandBar::ShowsHotItem() const {
  auto hot = [](const cDisplayButtonInfo& r) { return r.mouseOver || r.MouseOverSplit || r.ShowingMenu; };
  return std::any_of(m_cDisplayInfo.begin(), m_cDisplayInfo.end(), hot) || (m_chevron.Shown() && hot(m_chevron.Record()));
}

// The chevron may always be highlighted. A record hidden from this layout may still be highlighted
// in the add-or-remove list; otherwise the button itself decides for the current orientation.
bool kestCommandBar::CanHighlightAt(std::int32_t index) {
  if (index >= 1 && index == ChevronIndex()) return true;
  cButtonInt* btn = ButtonAtIndex(index);
  if (btn == nullptr || index > static_cast<std::int32_t>(m_cDisplayInfo.size())) return false;
  if (m_cDisplayInfo[static_cast<std::size_t>(index - 1)].Hidden && !m_bAddOrRemove) return false;
  return btn->CanHighlight(m_eOrientation, m_bAddOrRemove);
}

// Returns 0 when the record is missing or its menu is not showing, so a leftover hWndMenu is never
// handed out.
win::HWND kestCommandBar::MenuOfItem(std::int32_t index) const {
  const cDisplayButtonInfo* r = RecordAt(index);
  return r != nullptr && r->ShowingMenu ? r->hWndMenu : 0;
}

// The screen position is stored before conversion, so MouseMoved can compare the next screen
// position with the last one seen and skip moves that changed nothing.
void kestCommandBar::CursorToClient(win::POINT& p) {
  win::GetCursorPos(&p);
  m_ptCursor = p;
  win::ScreenToClient(m_hWnd, &p);
}

// The tag is the item whose sub-menu tmrMenuPopup_Timer opens when the 250 ms interval ends; a
// later hover replaces both the tag and the interval.
void kestCommandBar::StartMenuTimer(std::int32_t index) {
  menuTimerTag_ = index;
  menuTimerOn_ = true;
  // Setting the timer again starts its interval again.
  win::SetTimer(m_hWnd, kMenuPopupTimer, 250, &TimerTick);
}

// The flag guards KillTimer and is cleared even without a window, so a later Start begins from a
// known state.
void kestCommandBar::StopMenuTimer() {
  if (menuTimerOn_ && m_hWnd != 0) win::KillTimer(m_hWnd, kMenuPopupTimer);
  menuTimerOn_ = false;
}

// Already polling: repeated hovers do not restart the 50 ms interval or reset the last cursor
// position.
void kestCommandBar::StartLostMouseTimer() {
  if (lostMouseTimerOn_) return;
  lostMouseTimerOn_ = true;
  win::GetCursorPos(&lostMouseLast_);
  lostMouseLast_.x -= 1;  // the first tick looks at the cursor whatever it did
  win::SetTimer(m_hWnd, kLostMouseTimer, 50, &TimerTick);
}

void kestCommandBar::StopLostMouseTimer() {
  if (lostMouseTimerOn_ && m_hWnd != 0) win::KillTimer(m_hWnd, kLostMouseTimer);
  lostMouseTimerOn_ = false;
}

// The cache is updated even when setting the text throws, so a failing text is not retried on
// every move.
void kestCommandBar::SetTooltip(const std::u16string& text) {
  if (text == m_sToolTip) return;
  try {
    ToolTipText(text);
  } catch (const vb::Error&) {
  }
  m_sToolTip = text;
}

// Only records with a pressed flag are touched and redrawn one by one; the main menu bar instead
// repaints once at the end.
void kestCommandBar::ClearPressedState() {
  for (std::int32_t i = 1; i <= LastPosition(); ++i) {
    cDisplayButtonInfo* r = RecordAt(i);
    if (r == nullptr || (!r->mouseDown && !r->MouseDownSplit)) continue;
    r->mouseDown = false;
    r->MouseDownSplit = false;
    if (!m_bMainMenu) RedrawButton(i);
  }
  if (m_bMainMenu) PaintBar();
}

// --- tracking ----------------------------------------------------------------------------------------

void kestCommandBar::TrackMenu(std::int32_t button, std::int32_t index, bool bPressed, bool bKeyboard) {
  // tip stays empty when index names no button, so moving off every item clears the tooltip at the
  // end.
  std::u16string tip;
  cCommandBarInt* bar = ShownBar();
  if (bar != nullptr) {
    // Limited to the records that exist, so a bar that changed since its last layout is not read
    // past them.
    const std::int32_t count = std::min<std::int32_t>(bar->Count(), static_cast<std::int32_t>(m_cDisplayInfo.size()));
    std::vector<std::int32_t> changed;
    bool startTimer = false;
    for (std::int32_t i = 1; i <= count; ++i) {
      cDisplayButtonInfo& r = m_cDisplayInfo[static_cast<std::size_t>(i - 1)];
      // Every other item loses its hover flags; pressed flags are left for the release to clear.
      if (i != index) {
        if (r.mouseOver || r.MouseOverSplit) {
          r.mouseOver = false;
          r.MouseOverSplit = false;
          changed.push_back(i);
        }
        continue;
      }
      cButtonInt* btn = bar->Item(i);
      if (btn == nullptr) continue;
      bool wrote = false;
      tip = btn->ToolTipText(true);
      bool inSplit = false;
      // The drop-down test gets the pointer relative to the item and the item's size; an empty
      // answer counts as the main part.
      if (btn->Style() == eSplit) {
        win::POINT p;
        CursorToClient(p);
        inSplit = btn->InDropDownPart(p.x - r.left, p.y - r.tOp, r.Right - r.left, r.Bottom - r.tOp, RightToLeft(),
                                      m_eOrientation)
                      .value_or(false);
        // Crossing between the two parts moves the hover flag to the part under the pointer; with
        // button 1 held, a part turns hot only if it was the part pressed.
        if (inSplit && !r.MouseOverSplit) {
          r.MouseOverSplit = button == 1 ? r.MouseDownSplit : true;
          r.mouseOver = false;
          wrote = true;
        } else if (!inSplit && !r.mouseOver) {
          r.mouseOver = button == 1 ? r.mouseDown : true;
          r.MouseOverSplit = false;
          wrote = true;
        }
      } else {
        wrote = HoverPlain(r, button);
      }
      if (wrote) startTimer = true;
      // A press never starts the lost-mouse timer, even when it also changed the hover. On a split
      // button it presses only the part under the pointer and clears the other part's flags.
      if (bPressed) {
        startTimer = false;
        if (btn->Style() != eSplit) {
          wrote = PressPlain(r) || wrote;
        } else if (inSplit) {
          if (!r.MouseDownSplit) {
            r.MouseDownSplit = true;
            r.mouseDown = false;
            r.MouseOverSplit = true;
            r.mouseOver = false;
            wrote = true;
          }
        } else if (!r.mouseDown) {
          r.mouseDown = true;
          r.MouseDownSplit = false;
          r.mouseOver = true;
          r.MouseOverSplit = false;
          wrote = true;
        }
      }
      if (wrote) changed.push_back(i);
    }
    // The chevron, after the last button, is tracked as a plain button.
    if (const std::int32_t chevron = ChevronIndex(); chevron > 0) {
      cDisplayButtonInfo& r = m_chevron.Record();
      bool wrote = false;
      if (index != chevron) {
        wrote = r.mouseOver;
        r.mouseOver = false;
      } else {
        wrote = HoverPlain(r, button);
        startTimer = startTimer || wrote;
        if (bPressed) {
          startTimer = false;
          wrote = PressPlain(r) || wrote;
        }
      }
      if (wrote) changed.push_back(chevron);
    }
    // hot ends as the last changed item that is now hot. Each changed index has a record, as it
    // was just written through one.
    if (!changed.empty()) {
      std::int32_t hot = 0;
      for (std::int32_t i : changed) {
        if (!m_bMainMenu) RedrawButton(i);
        const cDisplayButtonInfo& r = *RecordAt(i);
        if (r.mouseOver || r.MouseOverSplit) hot = i;
      }
      if (m_bMainMenu) PaintBar();
      // In menu mode a mouse hover opens the item's sub-menu; keyboard moves pass bKeyboard and
      // open nothing here.
      if (mCommandBars::InMenuMode() && hot > 0 && !bKeyboard) {
        HoverItem(hot);
        if (m_bIsPopup) mCommandBars::SetMenuOwnerHwnd(m_hWnd);
      }
    }
    if (startTimer && !bKeyboard) StartLostMouseTimer();
  }
  SetTooltip(tip);
}

// In a popup the sub-menu waits for the 250 ms timer, so a pointer passing over items opens
// nothing; on a bar the open popup closes and the item's menu opens at once.
void kestCommandBar::HoverItem(std::int32_t index) {
  const cDisplayButtonInfo* r = RecordAt(index);
  if (r == nullptr || r->ShowingMenu || !CanHighlightAt(index)) return;
  if (m_bIsPopup) {
    StartMenuTimer(index);
  } else {
    ClosePopup(true);
    ShowSubMenu(index, false);
  }
}

// Items are placed by their record, so the point passed on is 0,0; a button with no sub-bar opens
// nothing.
void kestCommandBar::ShowSubMenu(std::int32_t index, bool bKeyboard) {
  if (index >= 1 && index == ChevronIndex()) {
    DropChevron(bKeyboard);
    return;
  }
  cButtonInt* btn = ButtonAtIndex(index);
  if (btn == nullptr) return;
  if (cCommandBarInt* sub = btn->Bar()) ShowBarAsPopup(*sub, index, 0, 0, bKeyboard, false);
}

// The handle is kept before the event because the handler may cancel the drop-down or let this
// control go; the menu opens only if the control is still the one registered for it.
void kestCommandBar::DropDown(std::int32_t index) {
  cButtonInt* btn = ButtonAtIndex(index);
  if (btn == nullptr || btn->Bar() == nullptr) return;
  bool cancel = false;
  const win::HWND self = m_hWnd;
  RaiseEvent(ButtonDropDown, cButton(m_hWnd, btn->Key()), cancel);
  if (!cancel && mCommandBars::FindControl(self) == this) ShowSubMenu(index, false);
}

// Over the active popup, a pointer between items (index 0) changes nothing, so the hot item stays
// while crossing gaps; leaving the window is left to the lost-mouse timer.
void kestCommandBar::MouseMoved(std::int32_t button) {
  if (m_hWnd == 0) return;
  win::POINT p;
  win::GetCursorPos(&p);
  if (p.x == m_ptCursor.x && p.y == m_ptCursor.y) return;
  CursorToClient(p);
  const std::int32_t index = HitTest(p.x, p.y);
  if (m_hWnd != mCommandBars::ActivePopupHwnd() || index != 0) TrackMenu(button, index, false, false);
}

// Buttons other than the left only update the hover; button 2 also raises RightClick with the item
// under the pointer, or none, at client coordinates.
void kestCommandBar::MousePressed(std::int32_t button) {
  if (m_hWnd == 0) return;
  win::POINT p;
  CursorToClient(p);
  const std::int32_t index = HitTest(p.x, p.y);
  if (button != 1) {
    TrackMenu(button, index, false, false);
    if (button == 2) {
      cButtonInt* btn = index > 0 ? ButtonAtIndex(index) : nullptr;
      if (btn != nullptr) {
        const cButton handle(m_hWnd, btn->Key());
        RaiseEvent(RightClick, &handle, p.x, p.y);
      } else {
        RaiseEvent(RightClick, static_cast<const cButton*>(nullptr), p.x, p.y);
      }
    }
    return;
  }
  // A press on the bar item whose menu is open closes the menu, as the press on it opened it; the
  // keyboard goes back where it was.
  if (!m_bIsPopup && MenuOfItem(index) != 0 && mCommandBars::InMenuMode()) {
    mCommandBars::LeaveMenuMode();
    return;
  }
  TrackMenu(1, index, true, false);
  // The chevron opens its menu at the press, as a button with a menu does (unless the hover in menu
  // mode opened it already).
  if (index >= 1 && index == ChevronIndex()) {
    if (!m_chevron.Record().ShowingMenu) DropChevron(false);
    return;
  }
  // A disabled button drops nothing, and a split button drops its menu only when the press landed
  // on its drop-down part.
  cButtonInt* btn = ButtonAtIndex(index);
  if (btn == nullptr || !btn->Enabled()) return;
  if (btn->Style() == eSplit && !m_cDisplayInfo[static_cast<std::size_t>(index - 1)].MouseOverSplit) return;
  DropDown(index);
}

// A release of any other button just re-tracks the hover with no button held.
void kestCommandBar::MouseReleased(std::int32_t button) {
  if (m_hWnd == 0) return;
  win::POINT p;
  CursorToClient(p);
  const std::int32_t index = HitTest(p.x, p.y);
  if (button != 1) {
    TrackMenu(0, index, false, false);
    return;
  }
  const win::HWND self = m_hWnd;
  // A click needs the released item to be both hot and pressed, which only a press on the same
  // item leaves set.
  if (index > 0 && CanHighlightAt(index)) {
    const cDisplayButtonInfo* r = RecordAt(index);
    if (r != nullptr && r->mouseOver && r->mouseDown) ClickButton(index);
  }
  if (mCommandBars::FindControl(self) != this) return;  // the host let the control go
  // Pressed flags clear before the hover is tracked again with no button, so the item redraws as
  // hot, not pressed.
  ClearPressedState();
  TrackMenu(0, index, false, false);
  RedrawOrRepaint(index);
}

// --- clicks ------------------------------------------------------------------------------------------

void kestCommandBar::ClickButton(std::int32_t index) {
  cCommandBarInt* bar = ShownBar();
  cButtonInt* btn = ButtonAtIndex(index);
  if (bar == nullptr || btn == nullptr || !CanHighlightAt(index)) return;
  const bool hasMenu = btn->Bar() != nullptr;
  // Outside menu mode, or for an item with a sub-bar, the click goes straight to the bar and the
  // host.
  if (mCommandBars::InMenuMode() && !hasMenu) {
    if (m_bAddOrRemove && (btn->State() == 0 || btn->State() == 1)) {
      // The entry shows or hides its toolbar button; the menu stays open and the host is not told,
      // so the command of the button being hidden does not run.
      bar->ButtonClicked(index);
      // The button's visibility follows whether its State is 1 after the bar has handled the
      // click.
      btn->Visible(btn->State() == 1);
      RedrawButton(index);
      return;
    }
    // Leaving raises the host's events, which may change the bars or let this control go: the bar
    // and the button are found again after, and the button where it stands now.
    const win::HWND self = m_hWnd;
    const WeakLink<cCommandBarInt> barLink(bar->lifeline());
    const WeakLink<cButtonInt> btnLink(btn->lifeline());
    mCommandBars::LeaveMenuMode();
    bar = barLink.get();
    btn = btnLink.get();
    if (mCommandBars::FindControl(self) != this || bar == nullptr || btn == nullptr) return;
    // When the key is no longer on the bar and the result is not positive, ButtonClicked is
    // skipped but the host still gets ButtonClick.
    index = bar->IndexOf(btn->Key());
  }
  if (index > 0) bar->ButtonClicked(index);
  // After ButtonClicked, an item whose menu is showing raises no ButtonClick.
  const bool showing = index > 0 && index <= static_cast<std::int32_t>(m_cDisplayInfo.size()) &&
                       m_cDisplayInfo[static_cast<std::size_t>(index - 1)].ShowingMenu;
  if (!showing) RaiseEvent(ButtonClick, cButton(m_hWnd, btn->Key()));
}

void kestCommandBar::RaiseButtonClick(cButtonInt& btn) { RaiseEvent(ButtonClick, cButton(m_hWnd, btn.Key())); }

// --- timers ------------------------------------------------------------------------------------------

void kestCommandBar::tmrMenuPopup_Timer() {
  // The tag is read before stopping; a pointer that left the item during the interval opens or
  // closes nothing.
  const std::int32_t index = menuTimerTag_;
  StopMenuTimer();
  cButtonInt* btn = ButtonAtIndex(index);
  if (btn == nullptr || index > static_cast<std::int32_t>(m_cDisplayInfo.size())) return;
  cDisplayButtonInfo& r = m_cDisplayInfo[static_cast<std::size_t>(index - 1)];
  if (!r.mouseOver) return;
  if (btn->Bar() != nullptr) {
    if (!r.ShowingMenu) ShowSubMenu(index, false);
    return;
  }
  // Resting on a plain item for the interval closes every sub-menu opened from the other items and
  // clears their menu state.
  for (std::size_t i = 0; i < m_cDisplayInfo.size(); ++i) {
    cDisplayButtonInfo& other = m_cDisplayInfo[i];
    if (!other.ShowingMenu || other.hWndMenu == 0) continue;
    if (kestCommandBar* popup = mCommandBars::FindControl(other.hWndMenu)) popup->ClosePopup(true);
    other.ShowingMenu = false;
    other.hWndMenu = 0;
    RedrawOrRepaint(static_cast<std::int32_t>(i + 1));
  }
}

// Polls every 50 ms; an unmoved cursor, or one still inside the window, keeps it polling. Once
// outside, the hover clears and polling stops.
void kestCommandBar::tmrLostMouse_Timer() {
  if (!m_bEnabled) return;
  const mCommandBars::MenuChange change;  // the hot item of menu mode may go
  win::POINT p;
  win::GetCursorPos(&p);
  if (p.x == lostMouseLast_.x && p.y == lostMouseLast_.y) return;
  lostMouseLast_ = p;
  win::RECT r;
  if (win::GetWindowRect(m_hWnd, &r) && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return;
  // In the active popup the hover clears only when some item is hot without an open menu, so an
  // item whose sub-menu is open keeps its highlight.
  if (m_hWnd == mCommandBars::ActivePopupHwnd()) {
    auto hotWithoutMenu = [](const cDisplayButtonInfo& r) { return (r.mouseOver || r.MouseOverSplit) && !r.ShowingMenu; };
    if (std::any_of(m_cDisplayInfo.begin(), m_cDisplayInfo.end(), hotWithoutMenu) || hotWithoutMenu(m_chevron.Record()))
      TrackMenu(0, 0, false, false);
  } else {
    TrackMenu(0, 0, false, false);
  }
  StopLostMouseTimer();
}

// --- keys --------------------------------------------------------------------------------------------

bool kestCommandBar::HasMnemonic(std::int32_t vKey) {
  cCommandBarInt* bar = ShownBar();
  if (bar == nullptr) return false;
  for (std::int32_t i = 1; i <= bar->Count(); ++i) {
    cButtonInt* btn = bar->Item(i);
    if (btn != nullptr && CanHighlightAt(i) && btn->MatchesMnemonic(static_cast<std::int16_t>(vKey))) return true;
  }
  return false;
}

// Example: four items and no chevron, hot 4, delta 1: pos 5 wraps to 1. Home starts at 1 stepping
// forward, End at count stepping back. Separators, invisible and hidden items are skipped, and
// after count tries nothing changes.
void kestCommandBar::MoveHot(std::int32_t delta, bool bFirst, bool bLast) {
  cCommandBarInt* bar = ShownBar();
  if (bar == nullptr) return;
  const std::int32_t laidOut = std::min<std::int32_t>(bar->Count(), static_cast<std::int32_t>(m_cDisplayInfo.size()));
  if (laidOut < 1) return;
  // A bar's chevron is the stop after its last button.
  const std::int32_t chevron = laidOut == bar->Count() ? ChevronIndex() : 0;
  const std::int32_t count = chevron > 0 ? chevron : laidOut;
  const std::int32_t hot = HotIndex();
  std::int32_t pos = bFirst ? 1 : bLast ? count : hot + delta;
  const std::int32_t step = bLast ? -1 : bFirst ? 1 : (delta < 0 ? -1 : 1);
  auto wrap = [count](std::int32_t i) { return i < 1 ? count : i > count ? 1 : i; };
  pos = wrap(pos);
  for (std::int32_t tried = 0; tried < count; ++tried, pos = wrap(pos + step)) {
    cButtonInt* btn = pos == chevron ? nullptr : bar->Item(pos);
    const cDisplayButtonInfo& r = *RecordAt(pos);
    if (pos != chevron && (btn == nullptr || btn->Style() == eSeparator || !btn->Visible() || r.Hidden)) continue;
    if (pos != hot) {
      // Passed as keyboard so no sub-menu opens; any lost-mouse polling is stopped so the new hot
      // item is not cleared by the pointer standing elsewhere.
      TrackMenu(0, pos, false, true);
      StopLostMouseTimer();
    }
    return;
  }
}

// Right on an item with a sub-bar opens it with its first entry selected; any other side key
// closes this popup, then moves along the bar the chain began on.
void kestCommandBar::PopupSideKey(std::int32_t direction) {
  const std::int32_t hot = HotIndex();
  cButtonInt* btn = ButtonAtIndex(hot);
  if (direction > 0 && btn != nullptr && btn->Bar() != nullptr && CanHighlightAt(hot)) {
    ShowSubMenu(hot, true);
    return;
  }
  // A menu shown at a point, or opened from one, only closes: there is no bar to walk along.
  const bool alongBar = FromBarItem();
  HandleMenuKey(win::VK_ESCAPE, 0);
  if (!alongBar) return;
  kestCommandBar* owner = mCommandBars::FindControl(mCommandBars::MenuOwnerHwnd());
  if (owner == nullptr) return;
  // When the owner after closing is still a popup, only Right moves on, on the control of the
  // active popup.
  if (owner->IsPopupInstance()) {
    if (direction > 0) {
      if (kestCommandBar* root = mCommandBars::FindControl(mCommandBars::ActivePopupHwnd())) root->BarNextMenu(1);
    }
    return;
  }
  owner->BarNextMenu(direction);
}

// Example: hot 2 of 5, direction 1: pos 3 is tried first. Tracking without the keyboard flag opens
// its menu in menu mode, which becomes the menu owner, and Down then selects that menu's first
// entry.
void kestCommandBar::BarNextMenu(std::int32_t direction) {
  cCommandBarInt* bar = ShownBar();
  if (bar == nullptr) return;
  const std::int32_t laidOut = std::min<std::int32_t>(bar->Count(), static_cast<std::int32_t>(m_cDisplayInfo.size()));
  if (laidOut < 1) return;
  // The chevron is the stop after the last button; its menu opens as an item's does.
  const std::int32_t chevron = laidOut == bar->Count() ? ChevronIndex() : 0;
  const std::int32_t count = chevron > 0 ? chevron : laidOut;
  const std::int32_t start = HotIndex() > 0 ? HotIndex() : 1;
  std::int32_t pos = start;
  for (std::int32_t tried = 0; tried < count; ++tried) {
    pos += direction < 0 ? -1 : 1;
    if (pos < 1) pos = count;
    if (pos > count) pos = 1;
    // Back at the start item: no other item may be highlighted, so nothing changes.
    if (pos == start) return;
    if (!CanHighlightAt(pos)) continue;
    TrackMenu(0, pos, false, false);
    if (kestCommandBar* owner = mCommandBars::FindControl(mCommandBars::MenuOwnerHwnd()))
      owner->HandleMenuKey(win::VK_DOWN, 0);
    return;
  }
}

void kestCommandBar::HandleMenuKey(std::int32_t vKey, std::int32_t eModifiers) {
  if (!mCommandBars::InMenuMode()) return;
  cCommandBarInt* bar = ShownBar();
  if (bar == nullptr) return;
  const std::int32_t hot = HotIndex();
  // The first item that may be chosen whose mnemonic is the key.
  auto mnemonic = [&]() -> std::int32_t {
    for (std::int32_t i = 1; i <= bar->Count(); ++i) {
      cButtonInt* btn = bar->Item(i);
      if (btn != nullptr && CanHighlightAt(i) && btn->MatchesMnemonic(static_cast<std::int16_t>(vKey))) return i;
    }
    return 0;
  };
  // A key in a popup makes this popup the menu owner before it is handled.
  if (m_bIsPopup) {
    mCommandBars::SetMenuOwnerHwnd(m_hWnd);
    switch (vKey) {
      case win::VK_RETURN: {
        cButtonInt* btn = ButtonAtIndex(hot);
        if (btn == nullptr) return;
        if (btn->Bar() != nullptr) {
          if (CanHighlightAt(hot)) ShowSubMenu(hot, true);
        } else {
          ClickButton(hot);
        }
        return;
      }
      case win::VK_ESCAPE:
        // Closing raises the host's events, which may unload this control: nothing is touched after.
        popup_.menuState = 0;
        if (kestCommandBar* source = mCommandBars::FindControl(popup_.source)) source->ClosePopup(false);
        return;
      case win::VK_END: MoveHot(0, false, true); return;
      case win::VK_HOME: MoveHot(0, true, false); return;
      case win::VK_LEFT: PopupSideKey(-1); return;
      case win::VK_UP: MoveHot(-1, false, false); return;
      case win::VK_RIGHT: PopupSideKey(1); return;
      case win::VK_DOWN: MoveHot(1, false, false); return;
      default: {
        const std::int32_t i = mnemonic();
        if (i == 0) return;
        // A mnemonic on an item with a sub-bar highlights it and opens its menu with the first
        // entry selected; any other match is clicked.
        if (ButtonAtIndex(i)->Bar() != nullptr) {
          TrackMenu(0, i, false, true);
          ShowSubMenu(i, true);
        } else {
          ClickButton(i);
        }
        return;
      }
    }
  }
  // On a vertical bar arrows are swapped: Up and Down move along the bar, Left and Right open
  // menus; VK_DOWN becomes VK_RIGHT and moves to the next item.
  std::int32_t key = vKey;
  if (Vertical(m_eOrientation)) {
    if (key == win::VK_LEFT) key = win::VK_UP;
    else if (key == win::VK_UP) key = win::VK_LEFT;
    else if (key == win::VK_RIGHT) key = win::VK_DOWN;
    else if (key == win::VK_DOWN) key = win::VK_RIGHT;
  }
  switch (key) {
    // Leaving menu mode, the hover is tracked again with no button held if the pointer has moved
    // since last seen.
    case win::VK_ESCAPE:
      mCommandBars::SetMenuMode(false, 0);
      MouseMoved(0);
      return;
    case win::VK_LEFT: MoveHot(-1, false, false); return;
    case win::VK_RIGHT: MoveHot(1, false, false); return;
    // On a horizontal bar Up and Down open the hot item's menu with its first entry selected.
    case win::VK_UP:
    case win::VK_DOWN:
      if (hot > 0 && CanHighlightAt(hot)) ShowSubMenu(hot, true);
      return;
    // A mnemonic highlights its item; ShowSubMenu then opens a menu only when the item has a
    // sub-bar or is the chevron.
    default: {
      const std::int32_t i = mnemonic();
      if (i == 0) return;
      TrackMenu(0, i, false, true);
      ShowSubMenu(i, true);
      return;
    }
  }
}

}  // namespace commandbars
