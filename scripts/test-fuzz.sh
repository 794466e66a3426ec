#!/usr/bin/env bash
# Stage not built yet.
set -euo pipefail
echo "test-fuzz: nothing to run yet"
