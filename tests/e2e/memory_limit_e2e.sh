#!/usr/bin/env bash
# Commands that run out of memory leave a document that saves whole, give back what they took, and
# an undo that runs out keeps its step. A 200 MB Windows-1251 document is opened; then, with the
# program's address space limited (prlimit --pid, the soft limit) to what it holds and a little more:
#  1. inserting a 100 MB file (Ctrl+T: 450 MB more, room to read the file but not to insert it), the
#     conversion (F9, Enter) and Replace All of " " by "_" (64 MB more) each end in the error box of
#     number 7, the insert's memory comes back, and Save As and Save (Ctrl+S) write the file as it
#     was read;
#  2. with the limit lifted the document is converted; limited again, Ctrl+Z, then Ctrl+F9, end in
#     the error box with the converted text kept; lifted, Ctrl+Z undoes the conversion all the same.
# The program never ends. Pictures go to BUILD/e2e/memory_limit/.
# Usage (through tests/e2e/with_x.sh): tests/e2e/memory_limit_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/search_lib.sh"
e2e_init memory_limit "$1"
e2e_profile <<'REG'
"SaveChange"="0"
"ShowInCaption"="2"
REG

big="$E2E_OUT/big.txt"
inserted="$E2E_OUT/inserted.txt"
e2e_big_document "$big" 200
e2e_big_document "$inserted" 100
trap 'rm -f "$E2E_OUT"/*.txt; e2e_cleanup' EXIT
first_line=$E2E_BIG_FIRST_LINE

e2e_window_manager
e2e_start_main
e2e_open "$main" "$big"

status_kb() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$E2E_PID/status"; }
# limit_memory [MB]: what the program holds and MB more (64 by default). Only the soft limit is
# set, so that it can be lifted again.
limit_memory() { prlimit --pid "$E2E_PID" --as=$((($(status_kb VmSize) + ${1:-64} * 1024) * 1024)): || e2e_fail "no limit set"; }
lift_limit() { prlimit --pid "$E2E_PID" --as=unlimited:; }
first_line_now() { e2e_first_line "$main"; }
line_is() { [ "$(first_line_now)" = "$1" ]; }
still_running() { e2e_running || e2e_fail "the program ended in $1"; }
# The error box of number 7 comes up and is closed with Enter (picture NAME).
refused_box() {
  local box
  box=$(e2e_wait_box 300)
  e2e_shot "$1"
  e2e_focus "$box"
  e2e_keys Return
  e2e_until 60 e2e_no_window_id "$box" || e2e_fail "the box of $1 stayed"
  still_running "$1"
}
# KEYS in the main window end in the error box (picture NAME).
refused() {
  e2e_focus "$main"
  e2e_keys "$1"
  refused_box "$2"
}
# saved FILE EXPECTED NAME: the save ends with no box, FILE holding EXPECTED byte for byte and the
# document named FILE; picture NAME.
written() { cmp -s "$2" "$1" && [[ "$(xdotool getwindowname "$main")" == *"$1"* ]]; }
save_ended() { ! e2e_running || e2e_box >/dev/null || written "$1" "$2"; }
saved() {
  e2e_until 300 save_ended "$1" "$2" || true
  still_running "$3"
  e2e_settle
  ! e2e_box >/dev/null || { e2e_shot "$3_box"; e2e_fail "$3: a box came up instead of the save"; }
  written "$1" "$2" || e2e_fail "$3: the document was not written whole to $1"
  e2e_shot "$3"
}
save_as() {
  e2e_focus "$main"
  e2e_keys ctrl+shift+s
  e2e_file_dialog "Сохранение документа" "$1"
  saved "$@"
}

# 1. The insert, the conversion and Replace All refused; the document saves whole.
limit_memory 450
resident=$(status_kb VmRSS)
e2e_focus "$main"
e2e_keys ctrl+t
e2e_file_dialog "Выберите файл для вставки" "$inserted"
refused_box 1_insert_refused
e2e_settle
now=$(status_kb VmRSS)
((now < resident + 50 * 1024)) || e2e_fail "the refused insert kept its memory: $resident kB resident before it, $now kB after"
limit_memory
e2e_convert "$main"
refused_box 2_conversion_refused
replace_all_answered " " "_" 3_replace_all_refused
e2e_focus "$replace"
e2e_keys Escape
e2e_wait_gone "Найти и заменить"
[ "$(first_line_now)" = "$first_line" ] || e2e_fail "a refused command changed the text"
save_as "$E2E_OUT/kept.txt" "$big" 4_saved_as
: >"$E2E_OUT/kept.txt"  # so that only Save's own write fills it again
e2e_focus "$main"
e2e_keys ctrl+s
saved "$E2E_OUT/kept.txt" "$big" 5_saved
lift_limit

# 2. The conversion's undo refused, and done once memory allows.
e2e_convert "$main"
converted=""
converted_line() { converted=$(first_line_now); [ -n "$converted" ] && [ "$converted" != "$first_line" ]; }
e2e_until 300 converted_line || e2e_fail "the conversion did not happen"
limit_memory
refused ctrl+z 6_undo_refused
[ "$(first_line_now)" = "$converted" ] || e2e_fail "a refused Ctrl+Z changed the text"
refused ctrl+F9 7_decode_undo_refused
[ "$(first_line_now)" = "$converted" ] || e2e_fail "a refused Ctrl+F9 changed the text"
lift_limit
e2e_focus "$main"
e2e_keys ctrl+z
e2e_until 300 line_is "$first_line" || e2e_fail "with memory again, Ctrl+Z did not undo the conversion"
e2e_shot 8_undone

still_running "the end"
echo "memory_limit: refused for want of memory, an insert, the conversion, Replace All and the undo left a document that saved whole; the undo undid once memory allowed"
