#!/usr/bin/env bash
# Stage not built yet.
set -euo pipefail
echo "test-windows: nothing to run yet"
