#!/usr/bin/env bash
# The test command: installs what the stages need when it is missing (Debian
# packages, see scripts/install-deps.sh), then builds vestrel and runs every
# test stage, each a script of its own beside this one whose tests run through
# CTest. A stage that fails does not stop the others; the last line counts
# them, and the status is 0 only when every stage passed.
set -uo pipefail
cd "$(dirname "$0")/.."

# One package index refresh for all stages. Should a package be impossible
# to install, the stage that needs it says so in one line and fails.
bash scripts/install-deps.sh all ||
  echo "test.sh: not every package could be installed; the stages that need them fail"

stages=(test-style.sh test-build.sh test-release.sh test-sanitizers.sh test-fuzz.sh test-windows.sh test-i686.sh
        test-packages.sh test-web.sh)
passed=0
failed=()
for stage in "${stages[@]}"; do
  echo "=== ${stage}"
  start=$SECONDS
  if bash "scripts/${stage}"; then
    passed=$((passed + 1))
    echo "=== ${stage}: passed in $((SECONDS - start)) s"
  else
    failed+=("$stage")
    echo "=== ${stage}: FAILED after $((SECONDS - start)) s"
  fi
done
[ ${#failed[@]} -eq 0 ] || echo "failed stages: ${failed[*]}"
echo "stages: ${passed} passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
