#!/usr/bin/env bash
# The real program under an address-space limit (prlimit --as) with a 200 MB Windows-1251 document
# opened (Ctrl+O) and saved (Save As, whole). Then the limit is tightened to 450 MB above what the
# program holds: room to read a 100 MB file, not to insert it into the document. The insert
# (Ctrl+T) ends in the error box and gives back the memory it took; then Save As and Save (Ctrl+S)
# each write the document whole, byte for byte, and the program runs on throughout.
# Pictures go to BUILD/e2e/save_after_failed_insert/.
# Usage (through tests/e2e/with_x.sh): tests/e2e/save_after_failed_insert_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init save_after_failed_insert "$1"
e2e_profile <<'REG'
"SaveChange"="0"
"ShowInCaption"="2"
REG

big="$E2E_OUT/big.txt"
inserted="$E2E_OUT/inserted.txt"
e2e_big_document "$big" 200
e2e_big_document "$inserted" 100
trap 'rm -f "$E2E_OUT"/*.txt; e2e_cleanup' EXIT

e2e_window_manager
XDG_CONFIG_HOME=$E2E_PROFILE prlimit --as=$((4 << 30)) "$E2E_BUILD/bin/quillmark" >>"$E2E_OUT/quillmark.log" 2>&1 &
E2E_PID=$!
main=$(e2e_wait_window "Quillmark 3.0 Preview")
status_kb() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$E2E_PID/status"; }

e2e_focus "$main"
e2e_keys ctrl+o
dialog=$(e2e_wait_window "Открытие документа")
e2e_focus "$dialog"
e2e_type "$big"
e2e_keys Return
e2e_until 120 bash -c "xdotool getwindowname $main | grep -q big.txt" || e2e_fail "the document did not open"
e2e_settle

# save_as FILE NAME: Save As (Ctrl+Shift+S) to FILE, then as `saved`.
save_as() {
  e2e_focus "$main"
  e2e_keys ctrl+shift+s
  dialog=$(e2e_wait_window "Сохранение документа")
  e2e_focus "$dialog"
  e2e_type "$1"
  e2e_keys Return
  saved "$1" "$2"
}

# saved FILE NAME: the save ends with no box, FILE holding the document byte for byte; picture NAME.
saved() {
  e2e_until 120 ended "$1" || true
  e2e_running || e2e_fail "the program ended in $2 ($(tail -c 300 "$E2E_OUT/quillmark.log"))"
  e2e_settle
  if e2e_box >/dev/null; then
    e2e_shot "$2_box"
    e2e_fail "$2: a box came up instead of the save"
  fi
  written "$1" || e2e_fail "$2: the document was not written whole to $1"
  e2e_shot "$2"
}
written() { cmp -s "$big" "$1" && [[ "$(xdotool getwindowname "$main")" == *"$1"* ]]; }
ended() { ! e2e_running || e2e_box >/dev/null || written "$1"; }

save_as "$E2E_OUT/first.txt" 1_saved_as
rm -f "$E2E_OUT/first.txt"
# What the program holds at rest is the machine's (its libraries, fonts, threads) and the
# document's: the tighter limit is counted from there.
prlimit --pid "$E2E_PID" --as=$((($(status_kb VmSize) + 450 * 1024) * 1024)) || e2e_fail "the limit was not set"
resident=$(status_kb VmRSS)

e2e_focus "$main"
e2e_keys ctrl+t
dialog=$(e2e_wait_window "Выберите файл для вставки")
e2e_focus "$dialog"
e2e_type "$inserted"
e2e_keys Return
box=$(e2e_wait_box 120)
e2e_shot 2_insert_failed
e2e_running || e2e_fail "the program ended in the insert"
e2e_focus "$box"
e2e_keys Return
e2e_until 60 e2e_no_window_id "$box" || e2e_fail "the error box of the insert stayed"
e2e_settle
now=$(status_kb VmRSS)
((now < resident + 50 * 1024)) \
  || e2e_fail "the failed insert kept its memory: $resident kB resident before it, $now kB after"

save_as "$E2E_OUT/second.txt" 3_saved_as_after_insert
: > "$E2E_OUT/second.txt"  # so that only Save's own write fills it again
e2e_focus "$main"
e2e_keys ctrl+s
saved "$E2E_OUT/second.txt" 4_saved_after_insert
echo "save_after_failed_insert: after an insert that ran out of memory the 200 MB document saved whole, twice"
