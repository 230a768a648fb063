#!/usr/bin/env bash
# The real program under a 2 GB address-space limit (prlimit --as) with a 200 MB Windows-1251
# document opened (Ctrl+O): the conversion (F9, the dialog's default) and Replace All of " " by "_"
# each either finish or end in a message box (the error box of number 7 when memory runs out); the
# program keeps running, and its document's first line (read back through Copy) is whole: converted
# or not, replaced or not, never cut. Pictures go to BUILD/e2e/out_of_memory/.
# Usage (through tests/e2e/with_x.sh): tests/e2e/out_of_memory_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/search_lib.sh"
e2e_init out_of_memory "$1"
e2e_profile <<'REG'
"SaveChange"="0"
"ShowInCaption"="2"
REG

big="$E2E_OUT/big.txt"
e2e_big_document "$big" 200
first_line=$E2E_BIG_FIRST_LINE

e2e_window_manager
XDG_CONFIG_HOME=$E2E_PROFILE prlimit --as=2147483648 "$E2E_BUILD/bin/quillmark" >>"$E2E_OUT/quillmark.log" 2>&1 &
E2E_PID=$!
main=$(e2e_wait_window "Quillmark 3.0 Preview")

e2e_open "$main" "$big"

# The program's shown windows other than the main one (the progress window, a box).
others() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null); do [ "$id" != "$main" ] && echo "$id"; done
  return 0
}
idle_or_box() { e2e_box >/dev/null || [ -z "$(others)" ]; }

# After a command: once its progress has gone, a box that came up (its picture NAME_box) is
# closed; the program runs on.
settle_after() {
  local box
  e2e_until 300 idle_or_box || e2e_fail "$1 did not end within 300 s"
  e2e_settle
  if box=$(e2e_box); then
    e2e_shot "$1_box"
    e2e_focus "$box"
    e2e_keys Return
    e2e_until 60 e2e_no_window_id "$box" || e2e_fail "the box after $1 stayed"
  fi
  e2e_running || e2e_fail "the program ended in $1"
}

e2e_convert "$main"
settle_after 1_conversion
# Converted or kept, the line keeps its length and its English half.
line=$(e2e_first_line "$main")
[ "${#line}" = "${#first_line}" ] && [[ "$line" == *", "*"! The quick brown fox jumps over the lazy dog." ]] \
  || e2e_fail "after the conversion the first line is \"$line\""
e2e_shot 2_after_conversion

# The count, or the error box, is answered there.
replace_all_answered " " "_" 3_replace_all
e2e_running || e2e_fail "the program ended in Replace All"
e2e_focus "$replace"
e2e_keys Escape
e2e_wait_gone "Найти и заменить"
line=$(e2e_first_line "$main")
[ "${#line}" = "${#first_line}" ] && { [[ "$line" == *", "*"! The quick brown fox jumps over the lazy dog." ]] ||
  [[ "$line" == *",_"*"!_The_quick_brown_fox_jumps_over_the_lazy_dog." ]]; } \
  || e2e_fail "after Replace All the first line is \"$line\""
e2e_shot 4_after_replace_all
e2e_running || e2e_fail "the program ended"
rm -f "$big"
echo "out_of_memory: under a 2 GB limit the conversion and Replace All of a 200 MB document ended with the program and its text"
