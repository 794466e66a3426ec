#!/usr/bin/env bash
# One style, and none of the faults clang-tidy can see, over whatever is in
# the tree:
#  - format: every tracked C++ file as the root .clang-format lays it out
#    (clang-format --dry-run -Werror); a file it would change fails the stage;
#    so does a fence with more on its line than "// clang-format off" or
#    "// clang-format on", which clang-format 14 takes for a plain comment;
#  - tidy: the checks of the root .clang-tidy over the sources of the programs,
#    the libraries and the test and benchmark helpers (cube/ search/ cubefile/
#    driver/ tools/ check/ solve/ scan/ tests/ bench/, all but the *_test.cpp
#    files of GoogleTest cases), with the flags of the release preset's
#    compile_commands.json, two files at a time; any finding fails the stage.
#    The *_test.cpp files are left out to keep the stage short: they hold
#    three quarters of tidy's work in GoogleTest's macros.
# Only the release preset is configured, nothing is built.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh test-style
bash scripts/install-deps.sh build tests bench style

status=0

if git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror; then
  say "format: every tracked C++ file is laid out as .clang-format says"
else
  say "format: the files above differ from .clang-format's layout;" \
    "run clang-format -i on them"
  status=1
fi
# clang-format 14 sees a fence only when the comment is the fence alone: a
# reason after "off" leaves the table to be reflowed without a word.
if fences=$(git grep -nE 'clang-format (off|on)' -- '*.cpp' '*.h' |
    grep -vE '^[^:]+:[0-9]+:[[:space:]]*// clang-format (off|on)$'); then
  echo "$fences"
  say "format: the fences above have more on their line than" \
    "\"// clang-format off\" or \"on\": put the reason on the line before"
  status=1
fi
step_done "format"

cmake --preset release >/dev/null
ours="^$PWD/(cube|search|cubefile|driver|tools|check|solve|scan|tests|bench)/"
log=build/release/clang-tidy.log
# run-clang-tidy colours its output; the log keeps plain text.
if run-clang-tidy -j 2 -quiet -p build/release -header-filter="$ours" \
    "${ours}(?!.*_test\.cpp$)" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' >"$log" &&
    ! grep -q ': \(warning\|error\): ' "$log"; then
  say "tidy: no findings in $(grep -c '^clang-tidy' "$log") files"
else
  grep -A3 ': \(warning\|error\): ' "$log" || tail -n 30 "$log"
  say "tidy: findings above; the whole log is $log"
  status=1
fi
step_done "tidy"
stage_done
exit "$status"
