#!/usr/bin/env bash
# The full-screen view driven from outside: Cyrillic text comes in through the clipboard and is
# pasted into the editor; the view is opened from the View menu and shows the text; the main window
# takes no keys meanwhile; the text is edited in the view; the bar's button leaves the view; the
# main editor then holds the edited text, and one Undo gives back the text from before the view.
# Then the time-and-date window puts the time after the text. Last, 20 times over, the view opens
# with the keyboard in its editor and is left, by its bar's button or by a close asked of the view
# (as the window manager asks on Alt+F4), turn about: each time the main window is on the screen again with the keyboard. Pictures of the view with its bar, of
# the bar alone, of the main window before and after and of the time-and-date window go to
# BUILD/e2e/full_screen/.
# Usage (through tests/e2e/with_x.sh): tests/e2e/full_screen_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init full_screen "$1"
e2e_profile <<'REG'
"ShowInCaption"="3"
REG
e2e_window_manager
e2e_start
main=$(e2e_wait_window "Quillmark 3.0 Preview")
e2e_focus "$main"

# The text of the focused editor, selected from the keyboard and copied (Ctrl+Insert).
editor_text() {
  e2e_keys ctrl+Home ctrl+shift+End
  e2e_copy ctrl+Insert
}

text="Съешь же ещё этих мягких французских булок"
e2e_clip_set "$text"
e2e_keys shift+Insert
[ "$(editor_text)" = "$text" ] || e2e_fail "the pasted text did not reach the editor"
e2e_keys ctrl+End
e2e_shot 1_main_before

# open_view: View -> "Во весь экран" (the menu bar's fourth title, then its third item); sets `bar`
# and `view`.
open_view() {
  local id
  e2e_click "$main" 170 12
  e2e_keys Down Down Down Return
  bar=$(e2e_wait_window "Полноэкранный режим")
  view=""
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do
    [ "$id" = "$main" ] || [ "$id" = "$bar" ] || [ -n "$view" ] || {
      eval "$(xdotool getwindowgeometry --shell "$id")"
      [ "$WIDTH" -ge 1000 ] && view=$id
    }
  done
  [ -n "$view" ] || e2e_fail "no full-screen window came up with the bar"
}
# leave_view: the bar's button leaves the view.
leave_view() {
  eval "$(xdotool getwindowgeometry --shell "$bar")"
  e2e_click "$bar" $((WIDTH / 2)) $((HEIGHT / 2))
  e2e_wait_gone "Полноэкранный режим"
}
# close_view: the view asked to close, as the window manager asks on Alt+F4, leaves it.
close_view() {
  e2e_close "$view"
  e2e_wait_gone "Полноэкранный режим"
}
# main_back: the main window is on the screen, managed by the window manager, with the keyboard.
main_back() {
  xwininfo -id "$main" 2>/dev/null | grep -q IsViewable && xprop -id "$main" WM_STATE 2>/dev/null | grep -q Normal \
    && e2e_has_focus "$main"
}

open_view
[ "$(xdotool getwindowname "$view")" != "quillmark" ] || e2e_fail "the view's empty caption shows the program's name"
eval "$(xdotool getwindowgeometry --shell "$view")"
[ "$WIDTH" -ge 1260 ] && [ "$HEIGHT" -ge 980 ] || e2e_fail "the view is ${WIDTH}x${HEIGHT}, not the screen"
e2e_shot 2_full_screen
e2e_shot_window "$bar" 3_bar

# The view's editor holds the text and takes the keys.
e2e_focus "$view"
[ "$(editor_text)" = "$text" ] || e2e_fail "the view does not show the document's text"
e2e_keys ctrl+End
e2e_clip_set " — и выпей чаю"
e2e_keys shift+Insert
# The main window takes no keys while the view is open: the window manager makes it the active
# window, and the keys sent to it change nothing.
main_active() { [ "$(e2e_active_window)" = "$main" ]; }
xdotool windowactivate "$main" >/dev/null 2>&1 || true
e2e_until 60 main_active || e2e_fail "the window manager did not activate the main window"
e2e_settle
e2e_keys ctrl+Home ctrl+shift+End Delete
e2e_shot 4_edited

# The bar's button leaves the view; the main editor holds the edited text.
leave_view
e2e_focus "$main"
got=$(editor_text)
[ "$got" = "$text — и выпей чаю" ] || e2e_fail "the main editor holds \"$got\" after the view closed"
e2e_keys ctrl+End
e2e_shot 5_main_after
# One Undo takes the whole view back.
e2e_keys ctrl+z
got=$(editor_text)
[ "$got" = "$text" ] || e2e_fail "one Undo after the view gave \"$got\""

# Insert -> "Время и дата": a row of the time, chosen from the keyboard, goes in after the text.
e2e_keys ctrl+End
e2e_click "$main" 213 12
e2e_keys Down Return
dates=$(e2e_wait_window "Время и дата")
e2e_focus "$dates"
e2e_keys Down
e2e_shot_window "$dates" 6_time_and_date
e2e_click "$dates" 160 310
e2e_wait_gone "Время и дата"
e2e_focus "$main"
got=$(editor_text)
[[ "$got" =~ ^"$text"[0-9]{2}.[0-9]{2}(.[0-9]{2})?$ ]] || e2e_fail "after inserting the time the editor holds \"$got\""

# Twenty times: the view opens with the keyboard in its editor (not on its bar, where a Space would
# leave the view), and leaving it, by the bar or by closing the view, brings the main window back on the
# screen with the keyboard in its editor.
kept=$(editor_text)
for i in $(seq 1 20); do
  open_view
  e2e_settle_wm
  e2e_has_focus "$view" || e2e_fail "opening $i: the keyboard is in window $(xdotool getwindowfocus), not the view ($view; the bar is $bar)"
  [ "$(editor_text)" = "$kept" ] || e2e_fail "opening $i: Copy did not take the view's text"
  if ((i % 2)); then leave_view; else close_view; fi
  e2e_settle_wm
  e2e_until 60 main_back || e2e_fail "leaving $i: the main window is not back on the screen with the keyboard (it has $(xdotool getwindowfocus); $(xwininfo -id "$main" | grep 'Map State'))"
  [ "$(editor_text)" = "$kept" ] || e2e_fail "leaving $i: Copy did not take the main editor's text"
done
echo "full screen: opened and left 20 times (by the bar and by closing the view), the keyboard in the view's editor and then in the main window, back on the screen"
echo "full screen: the text went out, was edited there, came back and one Undo took it back"
echo "time and date: the chosen time went in after the text"
