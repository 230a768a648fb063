#!/usr/bin/env bash
# A question out of sight comes back with the main window. With text typed, Ctrl+N asks whether to
# save the changes ("SaveChange" "1"); then
#  1. the question is iconified (as the user minimises the program): once the main window is
#     activated again (its entry in the task list), the question is on the screen over it with the
#     keyboard; Enter answers Yes, Esc leaves the save dialog, and the text is kept;
#  2. another client unmaps the question: it comes back over the main window with the keyboard by
#     itself, and is answered as before;
#  3. the main window is minimised under the question: restored, it brings the question back;
#  4. a modal form of the program (the document's properties, from the File menu) unmapped by
#     another client comes back the same way, and Esc closes it;
#  5. Find minimised alone (as a pager or task list does; some window managers leave it out of the
#     task list then): Ctrl+F brings it back with the keyboard; minimised again, it comes back over
#     the main window when the main window is activated (after Go to had the keyboard). Openbox
#     minimises an owned window only with its owner: there the case does not arise.
# Pictures go to BUILD/e2e/hidden_question/. Usage (through tests/e2e/with_x.sh):
# tests/e2e/hidden_question_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init hidden_question "$1" 300
e2e_profile <<REG
"ShowInCaption"="3"
"SaveChange"="1"
REG

TEXT="Text the question must not cost"
SAVE_TITLE="Сохранение документа"

# stacked_above UPPER LOWER: the window manager stacks window UPPER above window LOWER.
stacked_above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep '^0x' | while read -r w; do echo $((w)); done)
  [ "$(grep -nx "$1" <<<"$order" | cut -d: -f1)" -gt "$(grep -nx "$2" <<<"$order" | cut -d: -f1)" ] 2>/dev/null
}
# on_screen WID: window WID is mapped and shown.
on_screen() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
# back_over_main WID: window WID and the main window are on the screen, the main window where it was
# (a window manager's animation of its restore is over), WID over it and with the keyboard.
back_over_main() {
  on_screen "$1" && on_screen "$main" && [ "$(e2e_place "$main")" = "$MAIN_PLACE" ] && stacked_above "$1" "$main" \
    && e2e_has_focus "$1"
}

# ask: Ctrl+N in the main window; prints the question's id.
ask() {
  e2e_focus "$main"
  e2e_keys ctrl+n
  e2e_wait_box
}

# answer_keeping WID STEP: Enter answers the question WID Yes, Esc leaves the save dialog that
# follows; the text is still there.
answer_keeping() {
  e2e_until 60 back_over_main "$1" || e2e_fail "$2: the question did not come back over the main window with the keyboard"
  e2e_shot "$2_back"
  e2e_keys Return
  e2e_wait_active "$SAVE_TITLE" >/dev/null
  e2e_keys Escape
  e2e_wait_gone "$SAVE_TITLE"
  e2e_no_window_id "$1" || e2e_fail "$2: the question stayed after its answer"
  e2e_focus "$main"
  [ "$(e2e_editor_text)" = "$TEXT" ] || e2e_fail "$2: the text was not kept: \"$(e2e_editor_text)\""
}

e2e_window_manager
e2e_start_main
e2e_focus "$main"
e2e_type "$TEXT"
MAIN_PLACE=$(e2e_place "$main")

# 1. Iconified, then the main window activated.
box=$(ask)
e2e_shot 1_asked
xdotool windowminimize "$box"
e2e_settle_wm
e2e_shot 1_minimised
xdotool windowactivate "$main" 2>/dev/null || true
e2e_settle_wm
answer_keeping "$box" 1

# 2. Unmapped by another client.
box=$(ask)
xdotool windowunmap "$box"
e2e_settle_wm
answer_keeping "$box" 2

# 3. The main window minimised under the question, then restored.
box=$(ask)
xdotool windowminimize "$main"
e2e_until 60 e2e_no_window_id "$main" || e2e_fail "3: the window manager did not minimise the main window"
e2e_settle_wm
e2e_shot 3_minimised
xdotool windowactivate "$main" 2>/dev/null || true
e2e_settle_wm
answer_keeping "$box" 3

# 4. A modal form unmapped by another client.
PROPERTIES_TITLE="Свойства документа"
e2e_focus "$main"
# Alt makes the first menu title hot, Down opens it, eight more reach "Свойства".
e2e_keys Alt_L Down Down Down Down Down Down Down Down Down Return
form=$(e2e_wait_active "$PROPERTIES_TITLE")
xdotool windowunmap "$form"
e2e_settle_wm
e2e_until 60 back_over_main "$form" || e2e_fail "4: the properties window did not come back over the main window with the keyboard"
e2e_shot 4_back
e2e_keys Escape
e2e_wait_gone "$PROPERTIES_TITLE"

# 5. Find minimised alone.
# iconic WID: the window manager holds window WID minimised.
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
if ! e2e_wm openbox; then
  e2e_focus "$main"
  e2e_keys ctrl+f
  find=$(e2e_wait_active "Найти")
  e2e_focus "$main"
  xdotool windowminimize "$find"
  e2e_until 60 iconic "$find" || e2e_fail "5: the window manager did not minimise Find"
  e2e_settle_wm
  e2e_shot 5_find_minimised
  iconic "$find" || e2e_fail "5: Find came back before it was asked for"
  e2e_keys ctrl+f
  e2e_until 60 back_over_main "$find" || e2e_fail "5: Ctrl+F did not bring the minimised Find back with the keyboard"
  e2e_shot 5_find_back_by_its_command
  e2e_focus "$main"
  xdotool windowminimize "$find"
  e2e_until 60 iconic "$find" || e2e_fail "5: the window manager did not minimise Find again"
  e2e_keys ctrl+g
  go_to=$(e2e_wait_active "Перейти")
  xdotool windowactivate "$main" 2>/dev/null || true
  e2e_settle_wm
  found_back() { on_screen "$find" && stacked_above "$find" "$main"; }
  e2e_until 60 found_back || e2e_fail "5: activating the main window did not bring the minimised Find back"
  e2e_shot 5_find_back_with_the_main_window
  e2e_close "$go_to"
  e2e_close "$find"
  e2e_wait_gone "Найти"
  echo "hidden_question: Find minimised alone came back by Ctrl+F, and with the main window activated"
fi
e2e_running || e2e_fail "the program ended"
echo "hidden_question: an iconified, unmapped or minimised-under question and an unmapped modal form came back over the main window with the keyboard; the answer kept the text"
