#!/usr/bin/env bash
# The lines of a document whose line breaks stand where the editor reads and writes its text a
# stretch at a time: a first line of 65,535 letters (its CR the last character before 65,536, its LF
# the first after it), then short lines with CR LF, LF and CR in turn, one of them astride every
# further multiple of 65,536. Opened (Ctrl+O), converted (F9, Enter) and the conversion undone
# (Ctrl+F9): Go to reaches the last line, and a letter typed there is saved (Save As) into a file
# that is the document read, line end for line end, with that letter; then Ctrl+A, Delete and typing
# leave a document of the typed text alone, saved as such. The program never ends.
# Pictures go to BUILD/e2e/undo_lines/.
# Usage (through tests/e2e/with_x.sh): tests/e2e/undo_lines_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init undo_lines "$1"
e2e_profile <<'REG'
"SaveChange"="0"
"ShowInCaption"="2"
REG

doc="$E2E_OUT/lines.txt"
# The editor counts a line break as CR LF whatever the file holds: lines are placed by that count.
lines=$(python3 - "$doc" <<'PY'
import sys
kinds = [b"\r\n", b"\n", b"\r"]
letters = "Съешь же ещё этих мягких французских булок да выпей чаю".encode("cp1251")
out = [letters * (65535 // len(letters)) + letters[:65535 % len(letters)]]
at = 65535 + 2  # where the next line starts in the editor's text
while at < 3_000_000:
    multiple = (at // 65536 + 1) * 65536
    length = multiple - 1 - at if at + 62 >= multiple - 1 else 60
    out.append((letters * 2)[:length])
    at += length + 2
data = b""
for i, line in enumerate(out[:-1]):
    data += line + kinds[i % 3]
data += out[-1]
open(sys.argv[1], "wb").write(data)
print(len(out))
PY
)

e2e_window_manager
e2e_start_main
e2e_open "$main" "$doc"
e2e_convert "$main"
e2e_wait_gone "Перекодирование" 120
e2e_focus "$main"
e2e_keys ctrl+F9
e2e_shot 1_undone

# Go to the last line, and a letter there.
e2e_keys ctrl+g
e2e_wait_active "Перейти" >/dev/null
e2e_type "$lines"
e2e_keys Return
go_to_done() { e2e_box >/dev/null || e2e_no_window "Перейти"; }
e2e_until 60 go_to_done || e2e_fail "Go to neither went nor answered"
e2e_box >/dev/null && { e2e_shot 2_go_to_refused; e2e_fail "Go to $lines was refused"; }
e2e_focus "$main"
e2e_type "Z"
e2e_shot 2_last_line

save_as() {
  e2e_keys ctrl+shift+s
  e2e_file_dialog "Сохранение документа" "$1"
  e2e_until 120 test -s "$1" || e2e_fail "Save As did not write $1"
  e2e_settle
  e2e_running || e2e_fail "the program ended in Save As"
}
save_as "$E2E_OUT/saved.txt"
python3 - "$doc" "$E2E_OUT/saved.txt" <<'PY' || e2e_fail "the saved file is not the document read with the letter on its last line"
import re, sys
read = open(sys.argv[1], "rb").read()
last = max(read.rfind(b"\n"), read.rfind(b"\r")) + 1
sys.exit(open(sys.argv[2], "rb").read() != read[:last] + b"Z" + read[last:])
PY

# Everything goes, and what is typed is the document.
e2e_focus "$main"
e2e_keys ctrl+a Delete
e2e_type "new text"
e2e_running || e2e_fail "the program ended after Ctrl+A, Delete and typing"
e2e_shot 3_retyped
save_as "$E2E_OUT/retyped.txt"
[ "$(cat "$E2E_OUT/retyped.txt")" = "new text" ] || e2e_fail "the retyped document saved as \"$(head -c 100 "$E2E_OUT/retyped.txt")\""
rm -f "$doc" "$E2E_OUT/saved.txt"
echo "undo_lines: $lines lines kept through open, conversion and its undo; Go to, typing and Save As were exact"
