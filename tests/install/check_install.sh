#!/usr/bin/env bash
# Installs the build into a prefix whose name has a space, a dollar and a quote, checks the
# standard layout, validates the launcher and the AppStream metadata, and runs the installed
# program's command line without a display.
#   check_install.sh <build folder>
set -euo pipefail
build="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/with \$dollar and \"space\""
cmake --install "$build" --prefix "$prefix" >/dev/null

id=io.github.tintlex.Tintlex
failed=0
fail() { echo "FAIL: $*"; failed=1; }
for file in bin/tintlex share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg share/doc/tintlex/index.html \
            share/man/man1/tintlex.1; do
  [[ -f "$prefix/$file" ]] || fail "missing $file"
done
for size in 16 32 48 64 128 256; do
  [[ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ]] || fail "missing ${size}px icon"
done
grep -q '<text' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" && fail "the SVG icon needs a font"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "launcher does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo does not validate"
for element in '<summary>' '<description>' '<screenshot ' '<content_rating ' \
               '<project_license>MIT</project_license>' '<release ' \
               "<launchable type=\"desktop-id\">$id.desktop</launchable>"; do
  grep -qF "$element" "$prefix/share/metainfo/$id.metainfo.xml" || fail "metainfo lacks $element"
done

# The launcher starts the installed program: its Exec line, unquoted as a launcher does it,
# names the file.
exec_line=$(grep '^Exec=' "$prefix/share/applications/$id.desktop")
unquoted=$(printf '%s' "${exec_line#Exec=}" | sed -e 's/%%/%/g' -e 's/\\\\/\\/g' \
           -e 's/^"//' -e 's/"$//' -e 's/\\\(["`$\\]\)/\1/g')
[[ "$unquoted" == "$prefix/bin/tintlex" ]] || fail "Exec names '$unquoted'"

# The command line needs no display.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
help=$("${no_display[@]}" "$prefix/bin/tintlex" --help) || fail "--help failed"
[[ "$help" == *"--data-dir"* ]] || fail "--help lacks --data-dir"
[[ $("${no_display[@]}" "$prefix/bin/tintlex" --version) == "tintlex 1.03" ]] || fail "--version"
status=0; "${no_display[@]}" "$prefix/bin/tintlex" --no-such-option 2>"$scratch/err" >/dev/null || status=$?
[[ $status -eq 2 ]] || fail "an unknown option gave status $status"
[[ $(wc -l <"$scratch/err") -eq 1 ]] && grep -q 'see tintlex --help' "$scratch/err" ||
  fail "an unknown option did not get one line pointing to --help on stderr"
status=0; "${no_display[@]}" "$prefix/bin/tintlex" 2>"$scratch/err" || status=$?
[[ $status -eq 1 ]] || fail "without a display: status $status"
grep -q 'no display' "$scratch/err" || fail "without a display: no message"

# --print needs no display either, and reads standard input.
printed=$(printf 'ABC\n' | "${no_display[@]}" "$prefix/bin/tintlex" --print --left FF0000 --right 0000FF) ||
  fail "--print failed"
[[ "$printed" == '<font color=#FF0000>A</font><font color=#800080>B</font><font color=#0000FF>C</font>' ]] ||
  fail "--print printed '$printed'"
status=0; "${no_display[@]}" "$prefix/bin/tintlex" --print --left redd ABC 2>/dev/null || status=$?
[[ $status -eq 2 ]] || fail "--print with a bad colour gave status $status"
status=0; "${no_display[@]}" "$prefix/bin/tintlex" --print --budget 20 "too long for twenty" \
  >/dev/null 2>&1 || status=$?
[[ $status -eq 3 ]] || fail "--print over its budget gave status $status"

# The installed program keeps its data in the user's configuration folder when its own
# folder is read-only.
"$(dirname "$0")/read_only_start.sh" "$prefix/bin" || fail "read-only start"

if [[ $failed -eq 0 ]]; then
  echo "install layout, launcher, metainfo and command line: 1 passed, 0 failed"
fi
exit $failed
