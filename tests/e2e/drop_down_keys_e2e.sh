#!/usr/bin/env bash
# Enter and Esc typed into an open drop-down list are the list's, driven as a user drives them (run
# it through tests/e2e/with_x.sh): the conversion toolbar's direction list gives the keyboard back
# to the editor after a choice by a click or Enter, and after Esc, and Alt+Up, Alt+Down and F4
# close it on the entry moved to; in the settings dialog the list "Кодировка по умолчанию", opened
# by a click and by Alt+Down, takes Enter as the choice of its entry and Esc as closing it, and the
# dialog stays with every change of its pages; with the list closed Enter is OK again and stores
# them. In the find and replace windows Esc in the open search list leaves the window open, and with
# the list closed it closes the window. Pictures go to BUILD_DIR/e2e/drop_down_keys/.
# Usage: tests/e2e/drop_down_keys_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init drop_down_keys "$1"
e2e_profile <<'REG'
"ShowInCaption"="3"
"ToolBarStandart"="1"
"ToolBarDecode"="1"
REG

# Places inside the windows, in pixels (their layouts are fixed): the Service menu and its settings
# item; the dialog's first two tabs, the box "Очищать буфер обмена при выходе из программы" and the
# list of the default direction (its open list lies over it, the chosen entry on the box); the search
# list's arrow in the find and in the replace window, and a place inside the list opened below it.
MENU_SERVICE=(320 10)
ITEM_SETTINGS=(360 33)
TAB_GENERAL=(30 20)
TAB_DECODE=(100 20)
CHECK_CLEAR=(100 268)
CODE_LIST=(190 103)
FIND_ARROW=(244 32)
REPLACE_ARROW=(262 32)
SEARCH_LIST_OPEN=(150 52)
TITLE="Параметры программы"
# The main window's direction list, a place in its open list, and its third entry while the first
# is chosen (the open list lies over the box, the chosen entry on it; an entry is 18 pixels high).
DIRECTION_LIST=(90 66)
DIRECTION_OPEN=(90 120)
THIRD_DIRECTION=(90 102)

# stays TITLE WID WHAT X Y: the window is still up after WHAT, and no list is open over X Y of it.
stays() {
  e2e_settle_wm
  e2e_window_shown "$1" || e2e_fail "$3 closed the window \"$1\""
  e2e_until 60 list_closed "$2" "$4" "$5" || e2e_fail "$3 left the list open"
}
list_closed() { ! e2e_list_over "$@"; }
# open_by_click WID X Y OPEN_X OPEN_Y: a click at X Y of the window opens a list over OPEN_X OPEN_Y.
open_by_click() { e2e_click "$1" "$2" "$3"; list_opens "$1" "$4" "$5" "a click"; }
# open_by_keys WID OPEN_X OPEN_Y: Alt+Down opens the list with the keyboard.
open_by_keys() { e2e_keys alt+Down; list_opens "$1" "$2" "$3" "Alt+Down"; }
list_opens() { e2e_until 60 e2e_list_over "$1" "$2" "$3" || e2e_fail "$4 did not open the list within 60 s"; }
# search_list KEYS TITLE ARROW_X ARROW_Y NAME: KEYS open the window; Esc in its search list, opened
# by a click on the arrow and by Alt+Down, closes the list only; Esc then closes the window.
search_list() {
  local window
  e2e_focus "$main"
  e2e_keys "$1"
  window=$(e2e_wait_active "$2")
  open_by_click "$window" "$3" "$4" "${SEARCH_LIST_OPEN[@]}"
  e2e_shot "4_${5}_list_open"
  e2e_keys Escape
  stays "$2" "$window" "Esc in the search list opened by a click" "${SEARCH_LIST_OPEN[@]}"
  open_by_keys "$window" "${SEARCH_LIST_OPEN[@]}"
  e2e_keys Escape
  stays "$2" "$window" "Esc in the search list opened by Alt+Down" "${SEARCH_LIST_OPEN[@]}"
  e2e_keys Escape
  e2e_wait_gone "$2"
}

# direction_list CLOSE EXPECTED LETTER: the direction list opened by a click and moved down one
# entry, CLOSE closes it (keys, or "click" for a click on the third entry); the stored direction is
# then EXPECTED, and the keyboard is the editor's: LETTER lands in the text, and Ctrl+End moves the
# caret, not the direction.
direction_list() {
  e2e_click "$main" "${DIRECTION_LIST[@]}"
  list_opens "$main" "${DIRECTION_OPEN[@]}" "a click on the direction list"
  if [ "$1" = click ]; then
    e2e_click "$main" "${THIRD_DIRECTION[@]}"
  else
    e2e_keys Down "$1"
  fi
  e2e_until 60 list_closed "$main" "${DIRECTION_OPEN[@]}" || e2e_fail "$1 left the direction list open"
  [ "$(e2e_value DefaultCode)" = "\"$2\"" ] || e2e_fail "$1 in the direction list stored $(e2e_value DefaultCode), not $2"
  e2e_type "$3"
  e2e_keys ctrl+End
  [ "$(e2e_value DefaultCode)" = "\"$2\"" ] || e2e_fail "after $1 in the direction list, Ctrl+End moved the direction"
}

e2e_window_manager
e2e_start_main
e2e_focus "$main"
e2e_type "parus "  # the list takes a choice while the document holds text
direction_list click 2 q
direction_list Return 3 w
direction_list Escape 3 e
direction_list alt+Up 4 r
direction_list alt+Down 5 t
direction_list F4 6 y
e2e_shot 0_direction_list_keys
[ "$(e2e_editor_text)" = "parus qwerty" ] || e2e_fail "letters typed after the direction list went elsewhere: $(e2e_editor_text)"
e2e_keys ctrl+End

e2e_click "$main" "${MENU_SERVICE[@]}"
e2e_click "$main" "${ITEM_SETTINGS[@]}"
dialog=$(e2e_wait_active "$TITLE")

# A change on the first page, then the list on the second: End and Enter choose the last direction.
e2e_click "$dialog" "${TAB_GENERAL[@]}"
e2e_click "$dialog" "${CHECK_CLEAR[@]}"
e2e_click "$dialog" "${TAB_DECODE[@]}"
open_by_click "$dialog" "${CODE_LIST[@]}" "${CODE_LIST[@]}"
e2e_shot 1_settings_list_open
e2e_keys End Return
stays "$TITLE" "$dialog" "Enter in the list opened by a click" "${CODE_LIST[@]}"
e2e_shot_window "$dialog" 2_settings_last_chosen
open_by_click "$dialog" "${CODE_LIST[@]}" "${CODE_LIST[@]}"
e2e_keys Escape
stays "$TITLE" "$dialog" "Esc in the list opened by a click" "${CODE_LIST[@]}"
# By the keyboard: Up and Enter choose the direction before the last; Home and Esc choose nothing.
open_by_keys "$dialog" "${CODE_LIST[@]}"
e2e_keys Up Return
stays "$TITLE" "$dialog" "Enter in the list opened by Alt+Down" "${CODE_LIST[@]}"
open_by_keys "$dialog" "${CODE_LIST[@]}"
e2e_keys Home Escape
stays "$TITLE" "$dialog" "Esc in the list opened by Alt+Down" "${CODE_LIST[@]}"
e2e_shot_window "$dialog" 3_settings_after_escape
[ "$(e2e_value DefaultCode)$(e2e_value ClearClipboard)" = '"6"' ] || e2e_fail "a key in the list applied the dialog"
# With the list closed, Enter is OK: both pages' changes are stored.
e2e_keys Return
e2e_wait_gone "$TITLE"
[ "$(e2e_value DefaultCode)" = '"18"' ] || e2e_fail "OK stored another direction: $(e2e_value DefaultCode)"
[ "$(e2e_value ClearClipboard)" = '"1"' ] || e2e_fail "OK lost the change of the first page"

# The find and the replace window: Esc in the open search list closes the list only.
e2e_focus "$main"
e2e_type "parus"
e2e_keys ctrl+a
search_list ctrl+f "Найти" "${FIND_ARROW[@]}" find
search_list ctrl+h "Найти и заменить" "${REPLACE_ARROW[@]}" replace
echo "drop-down keys: the direction list gave the editor the keyboard after each choice; Alt+Up, Alt+Down and F4 kept the entry moved to"
echo "drop-down keys: Enter and Esc in an open list chose and closed it, the dialogs stayed; closed, they were the dialogs' again"
