#!/usr/bin/env bash
# Nothing typed is dropped unasked, and no other file is replaced unasked, on the real program with
# a window manager (openbox), started with no settings file at all:
#  1. typed text, then Ctrl+N: the save question; No empties the editor. Typed again, Ctrl+N, Yes:
#     the save dialog (cancelled: the text stays). Ctrl+O: the question comes before the open
#     dialog. The window closed: the question with Cancel, which keeps the program and the text.
#     Nothing of it is stored.
#  2. Save As onto another file that exists: the dialog asks whether to replace it; No keeps that
#     file byte for byte and the dialog open, Yes writes it. Save As onto the document's own file
#     then asks nothing.
# Pictures go to BUILD/e2e/save_question/. Usage (through tests/e2e/with_x.sh):
# tests/e2e/save_question_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init save_question "$1"
e2e_window_manager

SAVE_TITLE="Сохранение документа"
OPEN_TITLE="Открытие документа"

# document_is TEXT: the editor holds exactly TEXT.
document_is() { [ "$(e2e_editor_text)" = "$1" ]; }
# asked KEYS... NAME: waits for the program's question, pictures it as NAME, answers it with KEYS
# (Return: the first button, Tab space: the second, Escape: Cancel) and waits until it has gone.
asked() {
  local box name=${*: -1}
  box=$(e2e_wait_box)
  e2e_shot "$name"
  e2e_keys "${@:1:$#-1}"
  e2e_until 60 e2e_no_window_id "$box" || e2e_fail "the question ($name) stayed"
}
# holds FILE TEXT: FILE holds TEXT with its line break.
holds() { [ "$(cat "$1")" = "$2"$'\r' ]; }

# 1. No settings file at all: the save question is asked.
[ ! -e "$E2E_PROFILE/quillmark/registry.reg" ] || e2e_fail "the profile has a settings file"
e2e_start
main=$(e2e_wait_window "Brannoch Quillmark 3.0")
e2e_focus "$main"
e2e_type "first draft"
e2e_keys ctrl+n
asked Tab space 1_new_asks                # No: a new, empty document
e2e_focus "$main"
e2e_type "second"
document_is "second" || e2e_fail "No to the question of New did not empty the editor"

e2e_keys End ctrl+n
asked Return 2_new_asks_again             # Yes: the save dialog
dialog=$(e2e_wait_window "$SAVE_TITLE")
e2e_shot 3_yes_gives_the_save_dialog
e2e_focus "$dialog"
e2e_keys Escape
e2e_wait_gone "$SAVE_TITLE"
e2e_focus "$main"
document_is "second" || e2e_fail "a cancelled save after Yes lost the text"

e2e_keys End ctrl+o
e2e_wait_box >/dev/null
e2e_window_shown "$OPEN_TITLE" && e2e_fail "the open dialog came before the save question"
asked Tab space 4_open_asks_first         # No: the open dialog, cancelled
e2e_wait_window "$OPEN_TITLE" >/dev/null
e2e_keys Escape
e2e_wait_gone "$OPEN_TITLE"
e2e_focus "$main"
document_is "second" || e2e_fail "a cancelled open lost the text"

e2e_close "$main"
asked Escape 5_close_asks                 # Cancel
e2e_running || e2e_fail "Cancel to the save question at the close ended the program"
e2e_focus "$main"
document_is "second" || e2e_fail "Cancel to the save question at the close lost the text"
[ -z "$(e2e_value SaveChange)" ] || e2e_fail "the program stored \"SaveChange\": $(e2e_value SaveChange)"

# 2. Save As onto another file that exists.
other="$E2E_OUT/other.txt"
printf 'another document\r\n\xff' >"$other"
cp "$other" "$E2E_OUT/other.orig"
e2e_keys End ctrl+shift+s
dialog=$(e2e_wait_window "$SAVE_TITLE")
e2e_focus "$dialog"
e2e_type "$other"
e2e_keys Return
question=$(e2e_wait_box_over "$dialog" "$SAVE_TITLE")
e2e_shot 6_replace_question
e2e_keys Return                           # No, the default
e2e_until 60 e2e_no_window_id "$question" || e2e_fail "No left the replace question open"
cmp -s "$other" "$E2E_OUT/other.orig" || e2e_fail "No to the replace question changed the other file"
e2e_no_window_id "$dialog" && e2e_fail "No to the replace question closed the save dialog"
e2e_wait_focus "$dialog"
e2e_shot 7_no_keeps_the_dialog
e2e_keys Return
question=$(e2e_wait_box_over "$dialog" "$SAVE_TITLE")
e2e_keys Tab space                        # Yes
e2e_wait_gone "$SAVE_TITLE"
e2e_until 60 holds "$other" "second" || e2e_fail "Yes to the replace question did not write the file"

# The document's own file is written unasked.
e2e_focus "$main"
e2e_keys End
e2e_type " more"
e2e_keys ctrl+shift+s
dialog=$(e2e_wait_window "$SAVE_TITLE")
e2e_focus "$dialog"
e2e_keys ctrl+a
e2e_type "$other"
e2e_keys Return
e2e_until 60 holds "$other" "second more" || e2e_fail "Save As onto the document's own file did not write it"
e2e_window_shown "$SAVE_TITLE" && e2e_fail "Save As onto the document's own file asked or stayed open"
e2e_shot 8_own_file_saved
echo "save_question: with no settings file New, Open and the close asked first; Save As asked before replacing another file and kept it on No; pictures in $E2E_OUT"
