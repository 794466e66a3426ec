#!/usr/bin/env bash
# Stage not built yet.
set -euo pipefail
echo "test-sanitizers: nothing to run yet"
