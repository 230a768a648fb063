// The command-bar control's life cycle, public properties, owner form and popup preparation.
#include "commandbars/kest_command_bar.h"

#include <algorithm>
#include <utility>

#include "commandbars/alpha_dib_section.h"
#include "commandbars/button.h"
#include "commandbars/colour_scheme.h"
#include "commandbars/command_bar.h"
#include "commandbars/command_bars.h"
#include "commandbars/hooks.h"
#include "commandbars/menu_mode.h"
#include "platform/win/window.h"

namespace commandbars {
namespace {

// Used as the Font default when reading properties, so a bag without a Font entry gives the
// control Tahoma at 8.25 points.
vb::StdFont DefaultFont() {
  vb::StdFont f;
  f.Name = u"Tahoma";
  f.Size = 8.25;
  return f;
}

// A font no control has, so that the font is always written.
vb::StdFont NeverAFont() {
  // An empty name with size -1 never compares equal to a real font, so WriteProperty never skips
  // Font as a default.
  vb::StdFont f;
  f.Name.clear();
  f.Size = -1;
  return f;
}

// Entries from the front of a built-in chevron bar go until its own first entry leads.
void RemoveEntriesBefore(cCommandBarInt& bar, cButtonInt& own) {
  // Item(1) is checked each pass: if own is not in the bar, every entry goes; a null first entry
  // stops the loop, since Remove could not shorten the bar. Example: [A, B, own, X] becomes [own,
  // X].
  while (bar.Count() > 0 && bar.Item(1) != &own) {
    cButtonInt* first = bar.Item(1);
    if (first == nullptr) break;
    bar.Remove(*first);
  }
}

}  // namespace

// Nothing runs here. Start-up happens in the property events, which call StartRunTime.
kestCommandBar::kestCommandBar(vb::Container& container) : UserControl(container) {}

// StopRunTime runs only if a window was registered. The control object is dropped from the
// toolkit's lists in both cases.
kestCommandBar::~kestCommandBar() {
  if (m_hWnd != 0) StopRunTime();
  mCommandBars::ForgetControlObject(this);
}

// --- life cycle --------------------------------------------------------------------------------------

void kestCommandBar::UserControl_Initialize() {
  // These defaults are set before any property is read.
  m_bEnabled = true;
  m_bRedraw = true;
}

// A newly placed control has no property bag, so it starts run time here rather than in
// ReadProperties.
void kestCommandBar::UserControl_InitProperties() { StartRunTime(); }

// StartRunTime runs first so the image lists and handle exist before the setters lay out. Enabled
// goes straight into m_bEnabled, bypassing the setter, so the window's enabled state is left
// alone. Orientation, MainMenu and Style use their setters, which skip equal values.
void kestCommandBar::UserControl_ReadProperties(vb::PropertyBag& bag) {
  StartRunTime();
  Font(bag.ReadProperty<vb::StdFont>(u"Font", DefaultFont()));
  m_bEnabled = bag.ReadProperty<bool>(u"Enabled", true);
  Orientation(bag.ReadProperty<std::int32_t>(u"Orientation", 0));
  MainMenu(bag.ReadProperty<bool>(u"MainMenu", false));
  Style(bag.ReadProperty<std::int32_t>(u"Style", 1));
}

// Font uses NeverAFont as its default, so it is always written. Every other property is omitted
// when it equals its default.
void kestCommandBar::UserControl_WriteProperties(vb::PropertyBag& bag) {
  bag.WriteProperty<vb::StdFont>(u"Font", Font(), NeverAFont());
  bag.WriteProperty<bool>(u"Enabled", m_bEnabled, true);
  bag.WriteProperty<std::int32_t>(u"Orientation", m_eOrientation, 0);
  bag.WriteProperty<bool>(u"MainMenu", MainMenu(), false);
  bag.WriteProperty<std::int32_t>(u"Style", Style(), 1);
}

// Popups are not laid out here; see ResizeHandler.
void kestCommandBar::UserControl_Resize() { ResizeHandler(); }

// LayOutNow may paint by itself. DrawBar then runs only when a paint is still pending, redraw is
// on, and a run-time window exists.
void kestCommandBar::UserControl_Paint() {
  if (m_bLayoutWhenShown) LayOutNow();  // which paints when it may
  if (m_bPaintWhenShown && m_bRedraw && m_hWnd != 0) DrawBar();
}

void kestCommandBar::UserControl_Terminate() { StopRunTime(); }

// m_hWnd is nonzero only at run time. It stays 0 in design mode, so registering, image lists, and
// the later m_hWnd checks are all skipped there.
void kestCommandBar::StartRunTime() {
  if (m_hWnd != 0) return;
  m_bDesignMode = !Ambient().UserMode;
  if (m_bDesignMode) return;
  m_hWnd = hWnd();
  mCommandBars::RegisterControl(m_hWnd, *this);
  // The toolbar list gets disabled and highlight colours from the style. The menu list gets only a
  // disabled colour, which MakePopupInstance and ColoursChanged replace with StyleColour26 on
  // popups.
  m_cToolbarImageList = std::make_unique<cCommandBarImageList>();
  m_cToolbarImageList->SetDisabledColor(static_cast<win::COLORREF>(StyleColour03()));
  m_cToolbarImageList->SetHighlightColor(static_cast<win::COLORREF>(StyleColour02()));
  m_cMenuImageList = std::make_unique<cCommandBarImageList>();
  m_cMenuImageList->SetDisabledColor(static_cast<win::COLORREF>(StyleColour03()));
}

// The owner form is detached first, and even in design mode, because AttachOwnerForm does not
// depend on m_hWnd.
void kestCommandBar::StopRunTime() {
  DetachOwnerForm();
  if (m_hWnd != 0) {
    if (m_bIsPopup) WithdrawPopup();
    StopMenuTimer();
    StopLostMouseTimer();
    DestroyShadows();
    if (m_cToolbarImageList) m_cToolbarImageList->Destroy();
    if (m_cMenuImageList) m_cMenuImageList->Destroy();
    m_cToolbarImageList.reset();
    m_cMenuImageList.reset();
    // RemoveOwner is keyed by this window, so it must run while m_hWnd still holds it.
    if (cCommandBarInt* bar = ShownBar()) bar->RemoveOwner(m_hWnd);
    // m_hWnd is cleared before unregistering, so anything called from UnregisterControl sees the
    // control as stopped. A vb::Error raised there is swallowed so that teardown completes.
    const win::HWND h = m_hWnd;
    m_hWnd = 0;
    try {
      mCommandBars::UnregisterControl(h);
    } catch (const vb::Error&) {
    }
  }
  m_hWnd = 0;
}

// m_bInResize stops re-entry when LayoutBar or a Resize event handler resizes the control again.
// Popup instances are sized by their caller and are not laid out here.
void kestCommandBar::ResizeHandler() {
  if (m_bInResize) return;
  m_bInResize = true;
  if (!m_bIsPopup) LayoutBar();
  RaiseEvent(Resize);
  m_bInResize = false;
}

// Only the button value reaches the handlers; shift state and position are dropped.
void kestCommandBar::UserControl_MouseDown(int button, int, float, float) { MousePressed(button); }
void kestCommandBar::UserControl_MouseMove(int button, int, float, float) { MouseMoved(button); }
void kestCommandBar::UserControl_MouseUp(int button, int, float, float) { MouseReleased(button); }

// --- public properties -------------------------------------------------------------------------------

std::int32_t kestCommandBar::CustomColor(std::int32_t eColor) { return CustomColour(eColor); }

// Equal values return early so the colour scheme is not rebuilt needlessly.
void kestCommandBar::CustomColor(std::int32_t eColor, std::int32_t oColor) {
  if (CustomColour(eColor) == oColor) return;
  SetCustomColour(eColor, oColor);
  // Every bar and menu shows the scheme, not only this one.
  mCommandBars::ColoursChanged();
}

std::int32_t kestCommandBar::StyleColor(std::int32_t eColor) { return StyleColour(eColor); }

bool kestCommandBar::UseStyleColor(std::int32_t eColor) { return commandbars::UseStyleColour(eColor); }

void kestCommandBar::UseStyleColor(std::int32_t eColor, bool bState) {
  if (commandbars::UseStyleColour(eColor) == bState) return;
  // Using the style's colour drops the custom one; a custom colour comes back only by setting it.
  if (bState) SetCustomColour(eColor, -1);
  mCommandBars::ColoursChanged();
}

// Returns nullptr when there is no background.
vb::Picture kestCommandBar::BackgroundImage() { return m_cBackground ? m_cBackground->Picture() : nullptr; }

// The old background is dropped first. A picture that fails conversion leaves no background at
// all, and the bar repaints in every case.
void kestCommandBar::BackgroundImage(const vb::Picture& pic) {
  m_cBackground.reset();
  if (pic) {
    auto dib = std::make_unique<cAlphaDIBSection>();
    if (dib->CreateFromPicture(pic)) m_cBackground = std::move(dib);
  }
  PaintBar();
}

// Without a background this does nothing and does not repaint.
void kestCommandBar::AdjustBackgroundImage(std::int32_t newHue, std::int32_t newSaturation,
                                           float fLuminanceAdjustPercent) {
  if (!m_cBackground) return;
  m_cBackground->AdjustHLS(newHue, newSaturation, fLuminanceAdjustPercent);
  PaintBar();
}

// This works on a copy and does not touch the control. If newHue or newSaturation is negative, the
// picture comes back converted but unadjusted. Example: newHue -1 and newSaturation 50 give an
// unchanged copy.
vb::Picture kestCommandBar::AdjustImage(const vb::Picture& picIn, std::int32_t newHue, std::int32_t newSaturation,
                                        float fLuminanceAdjustPercent) {
  cAlphaDIBSection dib;
  if (!dib.CreateFromPicture(picIn)) return nullptr;
  if (newHue > -1 && newSaturation > -1) dib.AdjustHLS(newHue, newSaturation, fLuminanceAdjustPercent);
  return dib.Picture();
}

// Only the flag changes; nothing is laid out or repainted.
void kestCommandBar::MainMenu(bool bState) {
  if (m_bMainMenu == bState) return;
  m_bMainMenu = bState;
  PropertyChanged(u"MainMenu");
}

void kestCommandBar::ButtonTextPosition(std::int32_t ePosition) {
  if (m_ePosition == ePosition) return;
  m_ePosition = ePosition;
  LayoutBar();
  PropertyChanged(u"ButtonTextPosition");
}

// With hWndClient 0, the point is taken relative to this control's window. Both coordinates are
// updated in place.
void kestCommandBar::ClientCoordinatesToScreen(std::int32_t& xPixels, std::int32_t& yPixels, win::HWND hWndClient) {
  win::POINT p{xPixels, yPixels};
  win::ClientToScreen(hWndClient != 0 ? hWndClient : m_hWnd, &p);
  xPixels = p.x;
  yPixels = p.y;
}

void kestCommandBar::ScreenCoordinatesToClient(std::int32_t& xPixels, std::int32_t& yPixels, win::HWND hWndClient) {
  win::POINT p{xPixels, yPixels};
  win::ScreenToClient(hWndClient != 0 ? hWndClient : m_hWnd, &p);
  xPixels = p.x;
  yPixels = p.y;
}

// A missing or null bar raises toolkit error 8. Otherwise the bar is looked up by key and opened
// with the mouse, not the keyboard.
void kestCommandBar::ShowPopupMenu(std::int32_t X, std::int32_t Y, const cCommandBar* Bar) {
  if (Bar == nullptr || Bar->IsNull()) RaiseCommandBarError(8);
  cCommandBarInt& bar = mCommandBars::BarItem(std::u16string_view(Bar->Key()));
  ShowBarAsPopup(bar, 0, X, Y, false, true);
}

void kestCommandBar::ShowChevronMenu(std::int32_t X, std::int32_t Y) { ShowChevronPopup(X, Y, false); }

// Both built-in bars are rebuilt on every show. The add-or-remove list first drops every entry
// before its separator, then gets each non-separator button of the shown bar with State 1 if
// visible or 0 if hidden. Its title entry takes the shown bar's title.
kestCommandBar* kestCommandBar::ShowChevronPopup(std::int32_t X, std::int32_t Y, bool bKeyboard) {
  cCommandBarInt* bar = ShownBar();
  if (bar == nullptr) return nullptr;
  mCommandBars::ButtonItem(u"CHEVRON:ADDORREMOVEBAR").Caption(bar->Title());
  cCommandBarInt& list = mCommandBars::BarItem(u"CHEVRON:ADDORREMOVE");
  cButtonInt& separator = mCommandBars::ButtonItem(u"CHEVRON:ADDORREMOVE:SEPARATOR");
  RemoveEntriesBefore(list, separator);
  for (std::int32_t i = 1; i <= bar->Count(); ++i) {
    cButtonInt* btn = bar->Item(i);
    if (btn == nullptr || btn->Style() == eSeparator) continue;
    btn->State(btn->Visible() ? 1 : 0);
    list.InsertBefore(*btn, separator);
  }
  // The buttons this layout left out come first, each running its command as from the bar.
  cCommandBarInt& chevron = mCommandBars::BarItem(u"CHEVRON");
  cButtonInt& addOrRemove = mCommandBars::ButtonItem(u"CHEVRON:ADDORREMOVE");
  RemoveEntriesBefore(chevron, addOrRemove);
  // The display records can be fewer than the bar's buttons if buttons were added since the last
  // layout. Only buttons that have records are tested. Example: 5 buttons and 3 records test
  // buttons 1 to 3.
  const std::int32_t laidOut = std::min<std::int32_t>(bar->Count(), static_cast<std::int32_t>(m_cDisplayInfo.size()));
  for (std::int32_t i = 1; i <= laidOut; ++i) {
    cButtonInt* btn = bar->Item(i);
    if (btn != nullptr && cChevron::Offers(*btn, m_cDisplayInfo[static_cast<std::size_t>(i - 1)]))
      chevron.InsertBefore(*btn, addOrRemove);
  }
  // Returns the popup control that hosts the chevron bar, or nullptr when nothing was shown.
  return ShowBarAsPopup(chevron, 0, X, Y, bKeyboard, false);
}

// The menu corner is taken in client pixels and converted to screen pixels for the popup.
void kestCommandBar::DropChevron(bool bKeyboard) {
  if (!m_chevron.Shown()) return;
  win::POINT at = m_chevron.MenuCorner(m_eOrientation);
  win::ClientToScreen(m_hWnd, &at);
  // Showing the popup can run code that removes this control or hides its chevron. self lets the
  // lookup confirm that this object is still registered before its state is touched.
  const win::HWND self = m_hWnd;
  kestCommandBar* host = ShowChevronPopup(at.x, at.y, bKeyboard);
  if (host == nullptr || mCommandBars::FindControl(self) != this || !m_chevron.Shown()) return;
  // The menu leads back to the chevron, as a drop-down to its button: keys walk on along the bar.
  host->popup_.atPoint = false;
  // Marking the chevron's record as showing the popup, then tracking at ChevronIndex, makes
  // keyboard movement continue from the chevron as from any button with a drop-down.
  cDisplayButtonInfo& r = m_chevron.Record();
  r.ShowingMenu = true;
  r.hWndMenu = host->hwnd();
  TrackMenu(0, ChevronIndex(), false, true);
  RedrawChevron();
}

// A popup keeps orientation 0, but it still relays out and reports the property. The early return
// only catches an unchanged value.
void kestCommandBar::Orientation(std::int32_t eOrientation) {
  if (m_eOrientation == eOrientation) return;
  if (!m_bIsPopup) m_eOrientation = eOrientation;
  LayoutBar();
  PropertyChanged(u"Orientation");
}

// Before run time there is no image list, and the call does nothing.
void kestCommandBar::ToolbarImageList(win::HIMAGELIST vImageList) {
  if (!m_cToolbarImageList) return;
  m_cToolbarImageList->InitialiseFromVariant(vImageList);
  LayoutBar();
}

void kestCommandBar::MenuImageList(win::HIMAGELIST vImageList) {
  if (!m_cMenuImageList) return;
  m_cMenuImageList->InitialiseFromVariant(vImageList);
  LayoutBar();
}

// Turning redraw on repaints at once. Turning it off only suppresses later painting.
void kestCommandBar::Redraw(bool bState) {
  if (m_bRedraw == bState) return;
  m_bRedraw = bState;
  if (bState) PaintBar();
  PropertyChanged(u"Redraw");
}

vb::StdFont kestCommandBar::Font() { return vb::UserControl::Font(); }

// There is no equality check, so every write lays out again.
void kestCommandBar::Font(const vb::StdFont& iFnt) {
  vb::UserControl::Font(iFnt);
  LayoutBar();
  PropertyChanged(u"Font");
}

void kestCommandBar::Enabled(bool bEnabled) {
  m_bEnabled = bEnabled;
  // The window stops taking input; what the bar hosts (a panel's list) keeps its looks.
  if (m_hWnd != 0) vb::UserControl::Enabled(bEnabled);
  PropertyChanged(u"Enabled");
}

bool kestCommandBar::HideInfrequentlyUsed() { return mCommandBars::HideInfrequentlyUsedFlag(); }

// This flag is shared by the whole toolkit, so setting it on one control affects every control.
void kestCommandBar::HideInfrequentlyUsed(bool bState) {
  mCommandBars::SetHideInfrequentlyUsedFlag(bState);
  PropertyChanged(u"HideInfrequentlyUsed");
}

std::int32_t kestCommandBar::Style() { return CommandBarStyle(); }

void kestCommandBar::Style(std::int32_t eStyle) {
  if (CommandBarStyle() == eStyle) return;
  SetCommandBarStyle(eStyle);
  PropertyChanged(u"Style");
}

// An empty key gives an empty cCommandBar. Otherwise the handle is identified by this window and
// the key.
cCommandBar kestCommandBar::Toolbar() {
  if (m_sToolbarKey.empty()) return cCommandBar();
  return cCommandBar(m_hWnd, m_sToolbarKey);
}

void kestCommandBar::Toolbar(const cCommandBar* Bar) { SetToolbar(Bar); }

cCommandBars kestCommandBar::CommandBars() { return cCommandBars(m_hWnd); }

cButtons kestCommandBar::Buttons() { return cButtons(m_hWnd); }

// --- inside the toolkit ------------------------------------------------------------------------------

kestCommandBar* kestCommandBar::RaiseRequestNewInstance() {
  // A handler is expected to set ctl. The result is nullptr when there is no handler or it sets
  // nothing.
  kestCommandBar* ctl = nullptr;
  if (RequestNewInstance) RequestNewInstance(ctl);
  return ctl;
}

// Marking the control as in use also re-enables it.
void kestCommandBar::InUse(bool value) {
  m_bInUse = value;
  if (value) Enabled(true);
}

// Popups and bars use different colour slots for their image lists. Either way the control
// repaints.
void kestCommandBar::ColoursChanged() {
  if (m_bIsPopup) {
    if (m_cMenuImageList) m_cMenuImageList->SetDisabledColor(static_cast<win::COLORREF>(StyleColour26()));
  } else if (m_cToolbarImageList) {
    m_cToolbarImageList->SetDisabledColor(static_cast<win::COLORREF>(StyleColour03()));
    m_cToolbarImageList->SetHighlightColor(static_cast<win::COLORREF>(StyleColour02()));
  }
  PaintBar();
}

// The old bar's owner registration is removed while m_sToolbarKey still names it. The owner form
// is attached before AddOwner, because registration is per form.
void kestCommandBar::SetToolbar(const cCommandBar* Bar) {
  InUse(true);
  if (cCommandBarInt* old = ShownBar()) old->RemoveOwner(m_hWnd);
  if (Bar != nullptr && !Bar->IsNull()) {
    AttachOwnerForm();
    m_sToolbarKey = Bar->Key();
    if (cCommandBarInt* bar = ShownBar()) {
      bar->AddOwner(m_hWnd, m_hWndOwnerForm);
      // Panel controls are reparented into this window only on a bar, not on a popup.
      if (!m_bIsPopup) {
        for (std::int32_t i = 1; i <= bar->Count(); ++i) {
          cButtonInt* btn = bar->Item(i);
          if (btn == nullptr || btn->PanelControl() == nullptr) continue;
          win::SetParent(btn->PanelControl()->hWnd(), m_hWnd);
        }
      }
    }
    // The flag marks the built-in add-or-remove list, whose entries carry State 0 or 1.
    m_bAddOrRemove = m_sToolbarKey == u"CHEVRON:ADDORREMOVE";
  } else {
    DetachOwnerForm();
    m_sToolbarKey.clear();
    m_bAddOrRemove = false;
  }
  LayoutBar();
}

// The host's container handle is preferred. Without one, the topmost ancestor reached through
// GetParent is used. Example: a control inside a frame on a form yields the form.
win::HWND kestCommandBar::FindOwnerForm(win::HWND hWnd) {
  const win::HWND form = ContainerOf().OwningHost().ContainerHandle();
  if (form != 0) return form;
  win::HWND last = 0;
  for (win::HWND h = hWnd; h != 0; h = win::GetParent(h)) last = h;
  return last;
}

// Detaching first keeps the four messages from being subscribed twice when the shown bar changes.
void kestCommandBar::AttachOwnerForm() {
  DetachOwnerForm();
  m_hWndOwnerForm = FindOwnerForm(m_hWnd);
  if (m_hWndOwnerForm == 0) return;
  MSubclass::AttachMessage(this, m_hWndOwnerForm, win::WM_ACTIVATEAPP);
  MSubclass::AttachMessage(this, m_hWndOwnerForm, win::WM_ACTIVATE);
  MSubclass::AttachMessage(this, m_hWndOwnerForm, win::WM_MOVE);
  MSubclass::AttachMessage(this, m_hWndOwnerForm, win::WM_SETTINGCHANGE);
}

void kestCommandBar::DetachOwnerForm() {
  if (m_hWndOwnerForm == 0) return;
  MSubclass::DetachMessage(this, m_hWndOwnerForm, win::WM_ACTIVATEAPP);
  MSubclass::DetachMessage(this, m_hWndOwnerForm, win::WM_ACTIVATE);
  MSubclass::DetachMessage(this, m_hWndOwnerForm, win::WM_MOVE);
  MSubclass::DetachMessage(this, m_hWndOwnerForm, win::WM_SETTINGCHANGE);
  m_hWndOwnerForm = 0;
}

// Each branch handles a message from the owner form only, and the procedure returns 0 in every
// case.
win::LRESULT kestCommandBar::WindowProc(win::HWND, win::UINT iMsg, win::WPARAM wParam, win::LPARAM) {
  if (iMsg == win::WM_SETTINGCHANGE) {
    ResizeHandler();
  } else if (iMsg == win::WM_ACTIVATEAPP && wParam == 0 && mCommandBars::InMenuMode()) {
    // Another application took over: no menu stays open behind it.
    mCommandBars::LeaveMenuMode();
  } else if (iMsg == win::WM_ACTIVATE && win::LOWORD(wParam) == win::WA_INACTIVE && FormHoldsMenuMode()) {
    // Another window of the program took the keyboard from the form whose menus are open (the
    // desktop activated it, or the form was minimised): the menus close, and the keys go there.
    mCommandBars::LeaveMenuMode();
  } else if (iMsg == win::WM_MOVE) {
    // The desktop moved the form (by Alt+drag, whose click it keeps to itself): Alt's release is no
    // tap, and menus left open, which would not move with it, close.
    mHooks::SpoilAltTap();
    if (FormHoldsMenuMode()) mCommandBars::LeaveMenuMode();
  }
  return 0;
}

// Compares the owner form of the control that holds the active popup with this control's owner
// form.
bool kestCommandBar::FormHoldsMenuMode() const {
  if (!mCommandBars::InMenuMode()) return false;
  const kestCommandBar* entered = mCommandBars::FindControl(mCommandBars::ActivePopupHwnd());
  return entered != nullptr && entered->OwnerFormHwnd() == m_hWndOwnerForm;
}

// Orientation is forced to 0, and the Orientation setter never changes it on a popup afterwards.
void kestCommandBar::MakePopupInstance() {
  m_bIsPopup = true;
  if (m_cMenuImageList) m_cMenuImageList->SetDisabledColor(static_cast<win::COLORREF>(StyleColour26()));
  m_eOrientation = 0;
  Enabled(true);
}

// With toolbarIconsInMenu, the menu list copies the source's toolbar icons instead of its menu
// icons.
void kestCommandBar::CopySourceSettings(kestCommandBar& source, bool toolbarIconsInMenu) {
  vb::UserControl::Font(source.Font());
  if (m_cToolbarImageList && source.m_cToolbarImageList)
    m_cToolbarImageList->InitialiseFromInstance(*source.m_cToolbarImageList);
  const auto& menuIcons = toolbarIconsInMenu ? source.m_cToolbarImageList : source.m_cMenuImageList;
  if (m_cMenuImageList && menuIcons) m_cMenuImageList->InitialiseFromInstance(*menuIcons);
}

// The right shadow runs down the window's right edge for its full height. The bottom shadow runs
// along its bottom edge for its full width. If GetWindowRect fails, the old shadows are gone and
// no new ones are made.
void kestCommandBar::CreateShadows() {
  DestroyShadows();
  win::RECT r;
  if (!win::GetWindowRect(m_hWnd, &r)) return;
  m_cShadowRight = std::make_unique<cMenuDropShadow>();
  m_cShadowRight->ShadowType(0);
  m_cShadowRight->Initialise(r.right, r.top, m_cShadowRight->ShadowSize(), r.bottom - r.top, m_hWnd);
  m_cShadowRight->ShadowColor(StyleColour12());
  m_cShadowRight->Create();
  m_cShadowBottom = std::make_unique<cMenuDropShadow>();
  m_cShadowBottom->ShadowType(1);
  m_cShadowBottom->Initialise(r.left, r.bottom, r.right - r.left, m_cShadowBottom->ShadowSize(), m_hWnd);
  m_cShadowBottom->ShadowColor(StyleColour12());
  m_cShadowBottom->Create();
}

void kestCommandBar::DestroyShadows() {
  if (m_cShadowRight) m_cShadowRight->Destroy();
  if (m_cShadowBottom) m_cShadowBottom->Destroy();
  m_cShadowRight.reset();
  m_cShadowBottom.reset();
}

// The bar is looked up by key on each call. It is nullptr when the key is empty or that bar no
// longer exists.
cCommandBarInt* kestCommandBar::ShownBar() { return mCommandBars::FindBar(m_sToolbarKey); }

const cCommandBarInt* kestCommandBar::ShownBar() const { return mCommandBars::FindBar(m_sToolbarKey); }

// A shown chevron sits one past the bar's last button. Example: 7 buttons give index 8. The result
// is 0 when there is no chevron or no bar.
std::int32_t kestCommandBar::ChevronIndex() const {
  const cCommandBarInt* bar = ShownBar();
  return m_chevron.Shown() && bar != nullptr ? bar->Count() + 1 : 0;
}

cDisplayButtonInfo* kestCommandBar::RecordAt(std::int32_t index) {
  return const_cast<cDisplayButtonInfo*>(std::as_const(*this).RecordAt(index));
}

// The highest index at which RecordAt can find a record.
std::int32_t kestCommandBar::LastPosition() const {
  return std::max(ChevronIndex(), static_cast<std::int32_t>(m_cDisplayInfo.size()));
}

// The chevron index is checked first, so it returns the chevron's record even if m_cDisplayInfo
// holds an entry at that index. Example: 7 buttons with the chevron shown map index 8 to the
// chevron.
const cDisplayButtonInfo* kestCommandBar::RecordAt(std::int32_t index) const {
  if (index >= 1 && index == ChevronIndex()) return &m_chevron.Record();
  if (index >= 1 && index <= static_cast<std::int32_t>(m_cDisplayInfo.size()))
    return &m_cDisplayInfo[static_cast<std::size_t>(index - 1)];
  return nullptr;
}

// The chevron's index exceeds Count, so it yields nullptr here.
cButtonInt* kestCommandBar::ButtonAtIndex(std::int32_t index) {
  cCommandBarInt* bar = ShownBar();
  if (bar == nullptr || index < 1 || index > bar->Count()) return nullptr;
  return bar->Item(index);
}

}  // namespace commandbars
