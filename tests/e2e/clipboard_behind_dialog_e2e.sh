#!/usr/bin/env bash
# The clipboard watch (converting, replacing the document) behind a Save As dialog, with a window
# manager (openbox): the user types a text and chooses Save As; while the dialog waits, another
# program (xclip) copies text in DOS 866 shown as Windows 1251, and the user types a new file name
# and presses Enter. The file holds the typed text, and once the dialog has gone the editor takes
# the copy, converted. Pictures go to BUILD/e2e/clipboard_behind_dialog/.
# Usage (through tests/e2e/with_x.sh): tests/e2e/clipboard_behind_dialog_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/clipboard_lib.sh"
e2e_init clipboard_behind_dialog "$1" 150
clip_watch_profile

typed="typed before the copy"
copied=$CLIP_FIRST
file="$E2E_OUT/saved behind the watch.txt"

e2e_window_manager
e2e_start_main
e2e_focus "$main"
e2e_type "$typed"
e2e_keys ctrl+shift+s
dialog=$(e2e_wait_window "Сохранение документа")
e2e_focus "$dialog"

# Another program copies while the dialog waits; the name is typed after it, key by key, which
# gives the watch every chance to act behind the dialog.
e2e_clip_set "$(as_866_shown_as_1251 "$copied")"
e2e_settle "$dialog"
e2e_type "$file"
e2e_shot 1_copied_under_the_dialog
e2e_keys Return
e2e_wait_gone "Сохранение документа"
# A save ends the text with a line break (CR LF).
saved() { [ -f "$file" ] && [ "$(tr -d '\r' < "$file")" = "$typed" ]; }
e2e_until 60 saved || e2e_fail "the file holds \"$(head -c 200 "$file" 2>/dev/null)\", not the typed text"

# Once the dialog has gone the watch sees the copy and takes it as it is set.
e2e_until 60 remembered "$(as_866_shown_as_1251 "$copied")" || e2e_fail "the watch did not see the copy after the dialog"
e2e_focus "$main"
e2e_shot 2_taken_after_the_dialog
got=$(e2e_editor_text)
[ "$got" = "$copied" ] || e2e_fail "the editor holds \"${got:0:80}\", not the copy converted"
saved || e2e_fail "the saved file changed after the save"
echo "clipboard_behind_dialog: the save wrote the typed text; the copy made behind the dialog came in converted after it; pictures in $E2E_OUT"
