#!/usr/bin/env bash
# Builds vestrel and runs every test stage in turn; stops at the first stage
# that fails. Each stage is a script of its own beside this one.
set -euo pipefail
cd "$(dirname "$0")/.."

stages=(test-release.sh test-sanitizers.sh test-fuzz.sh test-windows.sh)
passed=0
for stage in "${stages[@]}"; do
  echo "=== ${stage}"
  bash "scripts/${stage}"
  passed=$((passed + 1))
done
echo "stages: ${passed} passed, 0 failed"
