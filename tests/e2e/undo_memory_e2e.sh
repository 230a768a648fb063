#!/usr/bin/env bash
# A command that runs out of memory leaves a document that saves whole, and an undo that runs out
# keeps its step. A 100 MB Windows-1251 document is opened; with the program's address space
# limited (prlimit --pid) to what it holds and a little more, the conversion (F9, Enter) and
# Replace All of " " by "_" end in the error box of number 7, and Save As writes the file as it was
# read. With memory to spare the document is converted; limited again, Ctrl+Z, then Ctrl+F9, end in
# the error box with the converted text kept; with the limit lifted, Ctrl+Z undoes the conversion
# all the same. The same for Replace All and its Ctrl+Z, whose text saves whole under the limit.
# The program never ends.
# Pictures go to BUILD/e2e/undo_memory/.
# Usage (through tests/e2e/with_x.sh): tests/e2e/undo_memory_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/search_lib.sh"
e2e_init undo_memory "$1"
e2e_profile <<'REG'
"SaveChange"="0"
"ShowInCaption"="2"
REG

big="$E2E_OUT/big.txt"
e2e_big_document "$big" 100
first_line=$E2E_BIG_FIRST_LINE

e2e_window_manager
e2e_start_main
e2e_focus "$main"
e2e_keys ctrl+o
dialog=$(e2e_wait_window "Открытие документа")
e2e_focus "$dialog"
e2e_type "$big"
e2e_keys Return
e2e_until 120 bash -c "xdotool getwindowname $main | grep -q big.txt" || e2e_fail "the document did not open"
e2e_settle

first_line_now() {
  e2e_focus "$main"
  e2e_keys ctrl+Home shift+End
  e2e_copy ctrl+c | tr -d '\r' | head -1
}
# The program may take no more address space than it holds now and 64 MB: less than a copy of the
# document. Only the soft limit is set, so that it can be lifted again.
limit_memory() {
  local held
  held=$(awk '/^VmSize:/ { print $2 * 1024 }' "/proc/$E2E_PID/status")
  prlimit --pid "$E2E_PID" --as=$((held + (64 << 20))):
}
lift_limit() { prlimit --pid "$E2E_PID" --as=unlimited:; }
# The error box of number 7 comes up and is closed with Enter (picture NAME).
refused_box() {
  local box
  box=$(e2e_wait_box 300)
  e2e_shot "$1"
  e2e_focus "$box"
  e2e_keys Return
  e2e_until 60 e2e_no_window_id "$box" || e2e_fail "the box of $1 stayed"
  e2e_running || e2e_fail "the program ended in $1 ($(tail -c 300 "$E2E_OUT/quillmark.log"))"
}
# KEYS in the main window end in the error box (picture NAME).
refused() {
  e2e_focus "$main"
  e2e_keys "$1"
  refused_box "$2"
}
# Waits until the first line is $1 (after a command that runs a while).
line_is() { [ "$(first_line_now)" = "$1" ]; }

# Save As to FILE (the document then has that name), written once the name is back in the caption.
save_as() {
  local dialog
  e2e_focus "$main"
  e2e_keys ctrl+shift+s
  dialog=$(e2e_wait_window "Сохранение документа")
  e2e_focus "$dialog"
  e2e_type "$1"
  e2e_keys Return
  e2e_until 300 bash -c "xdotool getwindowname $main | grep -q $(basename "$1")" || e2e_fail "Save As did not save $1"
  e2e_running || e2e_fail "the program ended in Save As ($(tail -c 300 "$E2E_OUT/quillmark.log"))"
}
convert() {
  e2e_focus "$main"
  e2e_keys F9
  decode=$(e2e_wait_active "Перекодирование")
  e2e_keys Return
  e2e_until 120 e2e_no_window_id "$decode" || e2e_fail "the conversion dialog stayed"
}

# Refused for want of memory: the conversion and Replace All; the document saves whole.
limit_memory
convert
refused_box 1_conversion_refused
replace_all_answered " " "_" 2_replace_all_refused
e2e_focus "$replace"
e2e_keys Escape
e2e_wait_gone "Найти и заменить"
[ "$(first_line_now)" = "$first_line" ] || e2e_fail "a refused command changed the text"
save_as "$E2E_OUT/kept.txt"
cmp -s "$big" "$E2E_OUT/kept.txt" || e2e_fail "under the limit the document saved as another text"
rm -f "$E2E_OUT/kept.txt"
lift_limit

convert
converted=""
converted_line() { converted=$(first_line_now); [ -n "$converted" ] && [ "$converted" != "$first_line" ]; }
e2e_until 300 converted_line || e2e_fail "the conversion did not happen"

limit_memory
refused ctrl+z 3_undo_refused
[ "$(first_line_now)" = "$converted" ] || e2e_fail "a refused Ctrl+Z changed the text"
refused ctrl+F9 4_decode_undo_refused
[ "$(first_line_now)" = "$converted" ] || e2e_fail "a refused Ctrl+F9 changed the text"
lift_limit
e2e_focus "$main"
e2e_keys ctrl+z
e2e_until 300 line_is "$first_line" || e2e_fail "with memory again, Ctrl+Z did not undo the conversion"
e2e_shot 5_undone

replace_all_answered " " "_" 6_replace_all
e2e_focus "$replace"
e2e_keys Escape
e2e_wait_gone "Найти и заменить"
replaced=${first_line// /_}
e2e_until 60 line_is "$replaced" || e2e_fail "Replace All did not replace"
limit_memory
refused ctrl+z 7_replace_all_undo_refused
[ "$(first_line_now)" = "$replaced" ] || e2e_fail "a refused Ctrl+Z changed the replaced text"
save_as "$E2E_OUT/replaced.txt"
tr ' ' '_' <"$big" | cmp -s - "$E2E_OUT/replaced.txt" || e2e_fail "under the limit the replaced document saved as another text"
rm -f "$E2E_OUT/replaced.txt"
lift_limit
e2e_focus "$main"
e2e_keys ctrl+z
e2e_until 300 line_is "$first_line" || e2e_fail "with memory again, Ctrl+Z did not undo Replace All"
e2e_shot 8_replace_all_undone
e2e_running || e2e_fail "the program ended"
rm -f "$big"
echo "undo_memory: refused for want of memory, the conversion, Replace All, Ctrl+Z and Ctrl+F9 left a document that saved whole, and the undo steps undid once memory allowed"
