#!/usr/bin/env bash
# `tavlen chart` end to end (read, load, lay out, draw, write) on generated
# staff lists of 1,000, 10,000 and 32,767 people, to SVG and to PDF. Prints
# one line per run: people, output, wall time and peak memory.
#   bench/chart_bench.sh [BUILD_DIR] [CHART FLAGS...]
# Flags go to every `tavlen chart`: `bench/chart_bench.sh build --pages`
# times the charts cut onto A4 pages.
# The lists have the shape of a real organisation: every manager has 2 to 9
# people, departments follow the second level, and the rows are sorted by
# name, as staff exports usually are, not by rank.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift || true
flags=("$@")
tavlen="$build/src/cli/tavlen"
[ -x "$tavlen" ] || { echo "chart_bench: no $tavlen; build first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "chart_bench: needs /usr/bin/time (Debian package time)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A staff list of $1 people, breadth first from the head, spans from a
# fixed pseudo-random sequence so every run charts the same organisation.
make_staff() {
  awk -v n="$1" 'BEGIN {
    seed = 12345
    name[1] = "Head Person"; dept[1] = "Executive"
    count = 1; next_manager = 1
    while (count < n) {
      seed = (seed * 1103515245 + 12345) % 2147483648
      span = 2 + int(seed / 65536) % 8
      for (k = 0; k < span && count < n; k++) {
        count++
        name[count] = sprintf("Person %05d", count)
        boss[count] = next_manager
        dept[count] = (next_manager == 1) ? sprintf("Department %d", count - 1) : dept[next_manager]
      }
      next_manager++
    }
    print "Name,Reports To,Position,Department,Telephone,Symbol"
    for (i = 1; i <= n; i++) {
      seed = (seed * 1103515245 + 12345) % 2147483648
      key = sprintf("%010d", seed)
      line = name[i] "," (i == 1 ? "" : name[boss[i]]) ",Staff," dept[i] "," (5550000 + i) ","
      print key "\t" line
    }
  }' | { IFS= read -r header; echo "$header"; sort | cut -f2-; }
}

[ ${#flags[@]} -eq 0 ] || echo "tavlen chart ${flags[*]}"
printf "%8s  %-4s  %9s  %12s\n" people out "time (s)" "peak RSS (MB)"
for n in 1000 10000 32767; do
  make_staff "$n" >"$work/staff$n.csv"
  for ext in svg pdf; do
    /usr/bin/time -f "%e %M" -o "$work/time" "$tavlen" chart "$work/staff$n.csv" -o "$work/out$n.$ext" ${flags[@]+"${flags[@]}"} \
      2>"$work/err" || { cat "$work/err" >&2; exit 1; }
    read -r seconds kb <"$work/time"
    printf "%8d  %-4s  %9s  %12s\n" "$n" "$ext" "$seconds" "$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')"
  done
done
