#!/usr/bin/env bash
# Installs the build into a private prefix and checks the installed tree: the
# program linked from bin/, its plug-in beside it and its resources above it,
# the desktop entry naming the installed program and the document types, and
# the MIME database knowing program and bank files by name and by content.
#   install_test.sh BUILD_DIR
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log" >&2; fail "cmake --install"; }
rm -f "$prefix.log"

program=$(readlink -f "$prefix/bin/HalvoCorvent")
[ "$program" = "$prefix/lib/HalvoCorvent/bin/HalvoCorvent" ] || fail "bin/HalvoCorvent -> $program"
[ -x "$program" ] || fail "program not executable"
[ -f "$prefix/lib/HalvoCorvent/bin/libOrvane.so" ] || fail "plug-in not beside the program"
[ -n "$(ls "$prefix/lib/HalvoCorvent/Resources" 2>/dev/null)" ] || fail "no resources"

entry=$prefix/share/applications/HalvoCorvent.desktop
[ -f "$entry" ] || fail "no desktop entry"
grep -qx 'Type=Application' "$entry" || fail "entry type"
grep -qx "Exec=\"$prefix/bin/HalvoCorvent\" %F" "$entry" || fail "entry Exec: $(grep Exec "$entry")"
grep -qx 'MimeType=application/x-halvo-program;application/x-halvo-bank;' "$entry" \
  || fail "entry MimeType: $(grep MimeType "$entry")"

mime=$prefix/share/mime
[ -f "$mime/packages/halvo-corvent.xml" ] || fail "no MIME package"
# Build the database here even where the install could not.
update-mime-database "$mime" >/dev/null 2>&1 || fail "update-mime-database"
grep -q '^50:application/x-halvo-program:\*\.hsp$' "$mime/globs2" || fail "no *.hsp glob"
grep -q '^50:application/x-halvo-bank:\*\.hsb$' "$mime/globs2" || fail "no *.hsb glob"
grep -q ':text/x-scaleforge-tuning:\*\.sgx$' "$mime/globs2" || fail "no *.sgx glob"
grep -aq 'HALVO_SYNTH_PROGRAM_FILE_V1.0' "$mime/magic" || fail "no program magic"
grep -aq 'HALVO_SYNTH_BANK_FILE_V1.0' "$mime/magic" || fail "no bank magic"
echo "installed tree complete"
