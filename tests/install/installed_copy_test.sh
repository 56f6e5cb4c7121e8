#!/bin/sh
# Installs the build into a temporary prefix, moves the installation
# elsewhere, and charts from there with a clean environment: the installed
# programs find their string tables, symbols and template from their own
# place, with nothing of the build tree on any path.
#   installed_copy_test.sh BUILD_DIR EXAMPLE_CSV
set -eu
build="$1"
example="$2"
work="$(mktemp -d /tmp/tavlen-install.XXXXXX)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "installed copy: $*" >&2
  exit 1
}

# Runs an installed program in a clean environment (sanitizer options kept,
# so that a sanitizer build is checked too) in the work folder; a program
# that cannot find its string tables or symbols says so on stderr, which
# fails the test as much as an exit code does.
run() {
  status=0
  (cd "$work" && env -i PATH=/usr/bin:/bin HOME="$work" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} "$@") 2>"$work/stderr" || status=$?
  cat "$work/stderr" >&2
  [ "$status" -eq 0 ] || fail "$* exited $status"
  if grep -q -e 'Failed to Load' -e 'does not exist' "$work/stderr"; then
    fail "$* did not find what it ships"
  fi
}

cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
mv "$work/first" "$work/moved"
cp "$example" "$work/staff.csv"

run "$work/moved/bin/tavlen" chart staff.csv -o staff.pdf
[ -s "$work/staff.pdf" ] || fail "tavlen chart wrote no staff.pdf"
run "$work/moved/bin/tavlen" sample -o sample.svg
grep -q 'Title' "$work/sample.svg" || fail "the sample chart has no label texts"

# A staged install (DESTDIR) puts the same programs below the stage, which
# run from there too; it leaves registration and desktop databases to
# whoever puts it in place.
DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/tavlen >"$work/stage.log" 2>&1 ||
  { cat "$work/stage.log" >&2; fail "DESTDIR install failed"; }
run "$work/stage/opt/tavlen/bin/tavlen" chart staff.csv -o staged.svg
[ -s "$work/staged.svg" ] || fail "the staged tavlen chart wrote no staged.svg"
for made in share/dravont/components.ini share/mime/mime.cache share/applications/mimeinfo.cache; do
  [ ! -e "$work/stage/opt/tavlen/$made" ] || fail "the staged install made $made"
done
grep -q '^Exec=/opt/tavlen/share/tavlen/host/bin/dravont ' \
  "$work/stage/opt/tavlen/share/applications/dravont.desktop" ||
  fail "the staged desktop entry does not start the installed dravont"
echo "installed copy: charted from a moved installation and a staged one"
