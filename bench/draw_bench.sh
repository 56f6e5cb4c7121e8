#!/usr/bin/env bash
# Lays out and draws generated organisations of 1,000, 10,000 and 32,767
# people (span of control 2 to 9, one sheet fitted to the drawing) to SVG and
# to PDF, and prints a table of the times; then draws them on compact A4
# pages to SVG, and four long chains of as many people on compact A4 pages;
# then saves each as a .zut document and opens it again.
# Usage: bench/draw_bench.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" --target draw_bench >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

printf '%8s %6s %10s %10s %10s %10s %9s %10s\n' people format "layout ms" "draw ms" \
  "export ms" "total ms" "peak MB" "file MB"
for n in 1000 10000 32767; do
  for format in svg pdf; do
    file="$out/chart-$n.$format"
    read -r people fmt layout draw export total peak < <(
      QT_QPA_PLATFORM=offscreen "$build/bench/draw_bench" "$n" "$file")
    size=$(du -m "$file" | cut -f1)
    printf '%8s %6s %10s %10s %10s %10s %9s %10s\n' "$people" "$fmt" "$layout" "$draw" \
      "$export" "$total" "$peak" "$size"
  done
done

# A table of charts on compact A4 pages, one folder of page files each:
# pages_table NAME [chains].
pages_table() {
  printf '%8s %10s %10s %10s %10s %9s %8s\n' people "layout ms" "draw ms" "export ms" \
    "total ms" "peak MB" "files"
  for n in 1000 10000 32767; do
    mkdir "$out/$1-$n"
    read -r people fmt layout draw export total peak < <(
      QT_QPA_PLATFORM=offscreen "$build/bench/draw_bench" "$n" "$out/$1-$n/chart.svg" pages \
        "${@:2}")
    printf '%8s %10s %10s %10s %10s %9s %8s\n' "$people" "$layout" "$draw" "$export" "$total" \
      "$peak" "$(ls "$out/$1-$n" | wc -l)"
  done
}

echo
echo "compact A4 pages (a chart too wide for one sheet), to SVG:"
pages_table pages
echo
echo "four long chains on compact A4 pages (thousands of pages), to SVG:"
pages_table chains chains

echo
printf '%8s %10s %10s %9s %10s\n' people "save ms" "open ms" "peak MB" "file MB"
for n in 1000 10000 32767; do
  file="$out/chart-$n.zut"
  read -r people fmt layout draw save total peak open < <(
    QT_QPA_PLATFORM=offscreen "$build/bench/draw_bench" "$n" "$file")
  size=$(du -m "$file" | cut -f1)
  printf '%8s %10s %10s %9s %10s\n' "$people" "$save" "$open" "$peak" "$size"
done
