#!/usr/bin/env bash
# Pages of paper on generated organisations of 300, 3,000 and 30,000 people
# (or the sizes given): page count, its lower bound, fill and layout time.
# The time of whole charts cut onto pages: bench/chart_bench.sh BUILD --pages.
#   bench/paper_pages_bench.sh [BUILD_DIR] [PEOPLE...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift || true
cmake --build "$build" --target paper_pages_bench >/dev/null
"$build/bench/paper_pages_bench" "$@"
