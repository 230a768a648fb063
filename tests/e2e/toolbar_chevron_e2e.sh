#!/usr/bin/env bash
# Drives the real program under an X server (tests/e2e/with_x.sh): with large icons at the main
# window's first width the standard toolbar has no room for its last buttons, and shows a chevron at
# its end instead; a click on the chevron opens its menu of the buttons left out, and "О программе"
# chosen there opens the about window as the toolbar's button does. The stored toolbar layout stays
# as it was. Widened, the window has room for every button and the chevron goes. Then the same
# chevron and menu in the OfficeXP drawing style. Pictures go to BUILD/e2e/toolbar_chevron/.
# Usage: tests/e2e/toolbar_chevron_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init toolbar_chevron "$1"

# Every stored value of the toolbars (their layout and options), as the profile's file holds them.
toolbar_values() {
  awk 'index($0, "[") == 1 { inside = index($0, "\\Preferences\\ToolBars") > 0 } inside' \
    "$E2E_PROFILE/quillmark/registry.reg"
}

# Places in the main window's client area, in pixels: the standard toolbar stands under the menu
# bar (25) and its line (2), 32 high with large icons; the chevron, 13 wide, ends it at the window's
# right edge, its arrowheads above the middle.
TOOLBAR_TOP=27
TOOLBAR_MIDDLE=43
GLYPH_ROW=40
# In the chevron's menu the buttons left out stand in a row of cells past its icon column, each as
# wide as a 24-pixel icon and 10 more: at the first width the toolbar leaves out its last three
# groups, "Вставить время и дату" to "О программе", eight buttons of which "О программе" is the last.
CELL=34
FIRST_CELL=34
ABOUT_CELL=8

# The chevron's place in the window as it is now: sets chevron_x (its middle) and menu_x, menu_y (a
# point just under it, which its menu covers).
find_chevron() {
  read -r _ _ width _ < <(e2e_geometry "$main")
  chevron_x=$((width - 7))
  menu_x=$((width - 11))
  menu_y=$((TOOLBAR_TOP + 32 + 4))
}

# The spread of the colours along the chevron's place at the row of its arrowheads: 0 where the bar
# shows no chevron there (its background runs across the bar, not along it).
glyph_spread() {
  read -r _ _ width _ < <(e2e_geometry "$main")
  convert "$E2E_OUT/$1.png" -crop "13x1+$((width - 13))+$GLYPH_ROW" +repage -format "%[fx:standard_deviation]" info:
}

# The id of the shown window of the program that covers point X,Y of the main window.
window_over() {
  local x y w px py pw ph
  read -r x y _ _ < <(e2e_geometry "$main")
  for w in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [ "$w" = "$main" ] && continue
    read -r px py pw ph < <(e2e_geometry "$w")
    ((px <= x + $1 && x + $1 < px + pw && py <= y + $2 && y + $2 < py + ph)) && { echo "$w"; return 0; }
  done
  return 1
}

# Opens the chevron's menu with a click on the chevron; sets menu to its window.
open_chevron_menu() {
  find_chevron
  e2e_click "$main" "$chevron_x" "$TOOLBAR_MIDDLE"
  e2e_wait_over "$main" "$menu_x" "$menu_y" "the chevron's menu"
  menu=$(window_over "$menu_x" "$menu_y")
}

width_is() { read -r _ _ w _ < <(e2e_geometry "$main"); [ "$w" = "$1" ]; }

e2e_window_manager

# --- The default style: a hidden command run from the chevron --------------------------------------
e2e_toolbars_profile '"UseLargeIcons"="1"' </dev/null
e2e_start_main
stored=$(toolbar_values)
e2e_shot_window "$main" 1_bar_with_chevron
[ "$(glyph_spread 1_bar_with_chevron)" != 0 ] || e2e_fail "the toolbar shows no chevron at its end"

open_chevron_menu
e2e_shot 2_chevron_menu
e2e_click "$menu" $((FIRST_CELL + (ABOUT_CELL - 1) * CELL + CELL / 2)) 17
about=$(e2e_wait_active "О программе")
e2e_until 60 e2e_no_window_id "$menu" || e2e_fail "the chevron's menu stayed open after its command ran"
e2e_shot 3_about_from_chevron
e2e_close "$about"
e2e_wait_gone "О программе"
[ "$(toolbar_values)" = "$stored" ] || e2e_fail "the chevron changed the stored toolbar values"

# Widened, the window has room for every button: the chevron goes, and a click there opens nothing.
xdotool windowsize "$main" 1200 589
e2e_settle_wm
e2e_until 60 width_is 1200 || e2e_fail "the window did not widen"
e2e_settle
e2e_shot_window "$main" 4_widened_no_chevron
[ "$(glyph_spread 4_widened_no_chevron)" = 0 ] || e2e_fail "the widened toolbar still shows a chevron"
find_chevron
e2e_click "$main" "$chevron_x" "$TOOLBAR_MIDDLE"
e2e_window_over "$main" "$menu_x" "$menu_y" && e2e_fail "a menu opened where the chevron was"
e2e_close "$main"
e2e_wait_exit

# --- The OfficeXP style: the chevron and its menu ---------------------------------------------------
e2e_toolbars_profile '"UseLargeIcons"="1"' <<'REG'
"Style"="OfficeXP"
REG
e2e_start_main
e2e_shot_window "$main" 5_bar_with_chevron_officexp
[ "$(glyph_spread 5_bar_with_chevron_officexp)" != 0 ] || e2e_fail "the OfficeXP toolbar shows no chevron"
open_chevron_menu
e2e_shot 6_chevron_menu_officexp
e2e_keys Escape
e2e_until 60 e2e_no_window_id "$menu" || e2e_fail "Escape left the chevron's menu open"
echo "toolbar chevron: the buttons left out ran from the chevron's menu, and the chevron went when the window widened"
