#!/usr/bin/env bash
# Runs scripts/check-deps.sh on small trees made here, one case each: the exit status it must
# give and a text its output must hold (or, with "!", must not hold).
#
#   tests/scripts/check-deps_test.sh [path of check-deps.sh]
set -uo pipefail
SCRIPT=${1:-$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-deps.sh}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

RULES='core = core/app core/model
core/app: core
core/model: core
controls: core
editor: core/app core/model controls banks
banks: core/app core/model controls editor
.: editor'

# Makes a tree of src files from "path|include ..." lines under $WORK/<case>/src.
tree() {
  local dir=$WORK/$1
  shift
  mkdir -p "$dir/src"
  printf '%s\n' "$RULES" >"$dir/deps.txt"
  local entry path includes
  for entry in "$@"; do
    path=${entry%%|*}
    includes=${entry#*|}
    mkdir -p "$dir/src/$(dirname "$path")"
    : >"$dir/src/$path"
    for inc in $includes; do
      printf '#include "%s"\n' "$inc" >>"$dir/src/$path"
    done
  done
}

failures=0
# expect <case> <status> <text> [<text> ...]
expect() {
  local name=$1 status=$2
  shift 2
  local out got
  out=$("$SCRIPT" "$WORK/$name/src" "$WORK/$name/deps.txt" 2>&1)
  got=$?
  if [ "$got" != "$status" ]; then
    echo "FAIL $name: exit status $got, expected $status"
    echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
    return
  fi
  local text
  for text in "$@"; do
    if [ "${text:0:1}" = '!' ]; then
      if grep -qF -- "${text:1}" <<<"$out"; then
        echo "FAIL $name: output holds \"${text:1}\""
        echo "$out" | sed 's/^/    /'
        failures=$((failures + 1))
      fi
    elif ! grep -qF -- "$text" <<<"$out"; then
      echo "FAIL $name: output lacks \"$text\""
      echo "$out" | sed 's/^/    /'
      failures=$((failures + 1))
    fi
  done
}

# Every include within the rules; the core's own cycle is no window cycle.
tree clean 'core/model/A.h|core/app/B.h' 'core/app/B.h|core/model/A.h' 'core/app/C.cpp|B.h' \
  'controls/K.h|core/model/A.h' 'editor/E.cpp|controls/K.h ui_E.h' 'main.cpp|editor/E.cpp'
expect clean 0 'kept' 'No cycles' '!may not include'

# The core including a window folder fails, with the file and line of the include.
tree core_up 'core/model/A.h|core/app/B.h editor/E.h' 'core/app/B.h|' 'editor/E.h|'
expect core_up 1 'core/model/A.h:2: core/model may not include editor ("editor/E.h")' '1 include(s) break'

# A shared control including a window folder fails.
tree controls_up 'controls/K.cpp|core/model/A.h banks/P.h' 'core/model/A.h|' 'banks/P.h|'
expect controls_up 1 'controls/K.cpp:2: controls may not include banks'

# Including a folder the rule does not list fails: the program's start lists editor alone.
tree new_edge 'main.cpp|editor/E.h banks/P.h' 'editor/E.h|' 'banks/P.h|'
expect new_edge 1 'main.cpp:2: . may not include banks' '!main.cpp:1'

# An include written relative to its own folder counts for that folder.
tree relative 'core/model/A.cpp|A.h ../../editor/E.h' 'core/model/A.h|' 'editor/E.h|'
expect relative 1 'core/model/A.cpp:2: core/model may not include editor' '!core/model/A.cpp:1'

# A folder without a rule fails.
tree unknown 'tools/T.cpp|core/model/A.h' 'core/model/A.h|'
expect unknown 1 'no rule for the folder "tools"'

# Window folders that include each other pass, and their cycle is printed.
tree cycle 'editor/E.cpp|banks/P.h' 'banks/P.cpp|editor/E.h' 'editor/E.h|' 'banks/P.h|'
expect cycle 0 '2 folders reach one another: banks editor' 'banks <-> editor' 'kept'

# A missing rules file is an error of its own.
mkdir -p "$WORK/norules/src"
"$SCRIPT" "$WORK/norules/src" "$WORK/norules/deps.txt" >/dev/null 2>&1
status=$?
if [ "$status" != 2 ]; then
  echo "FAIL norules: exit status $status, expected 2"
  failures=$((failures + 1))
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "check-deps.sh: every case passed"
