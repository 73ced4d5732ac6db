#!/usr/bin/env bash
# scripts/install and scripts/uninstall against a new home folder: the command on the PATH,
# the launcher where the desktop finds it, the data of an install of the older layout carried
# over, and after uninstalling nothing left but the user's data files.
#   user_install.sh <source folder> <build folder>
set -euo pipefail
source_dir="$1"
build="$(cd "$2" && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home"
unset XDG_DATA_HOME
prefix="$HOME/.local/opt/tintlex"
mkdir -p "$prefix"
# An install of the older layout as its script made it: everything in one folder, the data
# beside the program, the launcher naming the program there and a copy of it in the menu.
printf 'older settings\n' >"$prefix/tintlex.dat"
touch "$prefix/tintlex" "$prefix/index.html"
mkdir -p "$prefix/icons" "$HOME/.local/share/applications"
for icon in tintlex-16.png tintlex-32.png tintlex-48.png tintlex-64.png tintlex-128.png \
            tintlex-256.png tintlex.svg; do
  touch "$prefix/icons/$icon"
done
cat >"$prefix/tintlex.desktop" <<LAUNCHER
[Desktop Entry]
Type=Application
Name=Tintlex
GenericName=Gradient text for web pages
Comment=Colour every character of a text and copy the HTML
Exec="$prefix/tintlex"
Icon=$prefix/icons/tintlex-256.png
Terminal=false
Categories=Development;WebDevelopment;Graphics;
LAUNCHER
cp "$prefix/tintlex.desktop" "$HOME/.local/share/applications/tintlex.desktop"

failed=0
fail() { echo "FAIL: $*"; failed=1; }
TINTLEX_INSTALL_FROM="$build" "$source_dir/scripts/install" >/dev/null || fail "install failed"
id=io.github.tintlex.Tintlex
[[ $(env -u DISPLAY "$HOME/.local/bin/tintlex" --version) == "tintlex 1.03" ]] ||
  fail "the tintlex command in ~/.local/bin does not run"
desktop-file-validate "$HOME/.local/share/applications/$id.desktop" || fail "launcher"
[[ -f "$HOME/.local/share/icons/hicolor/256x256/apps/$id.png" ]] || fail "no icon"
[[ -f "$HOME/.local/share/icons/hicolor/scalable/apps/$id.svg" ]] || fail "no scalable icon"
[[ $(cat "$prefix/bin/tintlex.dat" 2>/dev/null) == "older settings" ]] ||
  fail "the older install's settings were not carried into bin/"
for file in "$prefix/tintlex" "$prefix/index.html" "$prefix/tintlex.desktop" "$prefix/icons" \
            "$HOME/.local/share/applications/tintlex.desktop"; do
  [[ ! -e "$file" ]] || fail "the older layout's $file stays"
done
if readelf -S "$prefix/bin/tintlex" | grep -qE '\.(debug_info|symtab)'; then
  fail "the installed program is not stripped"
fi
touch "$prefix/bin/tintlex.pal" "$prefix/bin/tintlex.pl2" # as the program makes them

"$source_dir/scripts/uninstall" >/dev/null || fail "uninstall failed"
# The desktop's own caches stay; they were refreshed without the program.
left=$(cd "$HOME" && find . -type f ! -name mimeinfo.cache ! -name icon-theme.cache | sort)
expected=$(printf '%s\n' ./.local/opt/tintlex/bin/tintlex.dat ./.local/opt/tintlex/bin/tintlex.pal \
           ./.local/opt/tintlex/bin/tintlex.pl2)
[[ "$left" == "$expected" ]] || fail "left after uninstalling: $left"
[[ ! -e "$HOME/.local/bin/tintlex" && ! -L "$HOME/.local/bin/tintlex" ]] || fail "command left"
[[ ! -d "$HOME/.local/share/icons/hicolor/256x256" ]] || fail "empty icon folders left"

[[ $failed -eq 0 ]] && echo "user install and uninstall: 1 passed, 0 failed"
exit $failed
