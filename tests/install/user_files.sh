#!/usr/bin/env bash
# scripts/install and scripts/uninstall among the user's own files: what no install of Tintlex
# put there stays as it was, even where it bears a name the program uses, nothing is written or
# removed through a link, and what was installed still goes completely.
#   user_files.sh <source folder> <build folder>
set -euo pipefail
source_dir="$1"
build="$(cd "$2" && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset XDG_DATA_HOME
id=io.github.tintlex.Tintlex
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"
# Each file with its kind and its content or target, to tell whether anything touched it.
snapshot() {
  local file
  for file in "$@"; do
    if [[ -L "$file" ]]; then
      echo "$file -> $(readlink "$file")"
    elif [[ -f "$file" ]]; then
      echo "$file $(sha256sum <"$file")"
    elif [[ -d "$file" ]]; then
      echo "$file/ $(find "$file" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')"
    else
      echo "$file missing"
    fi
  done
}
tree() { (cd "$1" && find . -mindepth 1 \( -type l -printf '%p -> %l\n' \) -o -printf '%p\n' | sort); }
install_quietly() { TINTLEX_INSTALL_FROM="$build" "$source_dir/scripts/install" "$@" >/dev/null; }

# 1. A folder of the user's own holding a program, a page, an icons folder and a launcher by the
#    names the older one-folder layout used, with no launcher of ours naming them; their own
#    tintlex command, man page and launcher files around it.
export HOME="$scratch/home1"
share="$HOME/.local/share"
apps="$HOME/apps"
mkdir -p "$apps/icons" "$HOME/.local/bin" "$share/man/man1" "$share/applications" "$HOME/notes"
echo family >"$apps/icons/family.png"
echo "my own logo" >"$apps/icons/tintlex-256.png"
echo "<p>my start page</p>" >"$apps/index.html"
printf '#!/bin/sh\necho my own tintlex\n' >"$apps/tintlex"
printf '[Desktop Entry]\nType=Application\nName=Mine\nExec="/opt/other/tintlex"\n' >"$apps/tintlex.desktop"
printf '#!/bin/sh\necho my own command\n' >"$HOME/.local/bin/tintlex"
chmod +x "$apps/tintlex" "$HOME/.local/bin/tintlex"
echo ".TH MINE 1" >"$share/man/man1/tintlex.1"
printf '[Desktop Entry]\nType=Application\nName=Mine\nExec=/opt/other/tintlex\n' \
  >"$share/applications/tintlex.desktop"
echo "my launcher" >"$HOME/notes/launcher.desktop"
ln -s "$HOME/notes/launcher.desktop" "$share/applications/$id.desktop"
users=("$apps/icons" "$apps/icons/family.png" "$apps/icons/tintlex-256.png" "$apps/index.html"
       "$apps/tintlex" "$apps/tintlex.desktop" "$HOME/.local/bin/tintlex"
       "$share/man/man1/tintlex.1" "$share/applications/tintlex.desktop"
       "$share/applications/$id.desktop" "$HOME/notes/launcher.desktop")
before=$(snapshot "${users[@]}")

status=0
install_quietly "$apps" 2>"$scratch/install.err" || status=$?
check "install among the user's files failed ($status)" same "$status" 0
check "the user's files changed by install:
$(diff <(echo "$before") <(snapshot "${users[@]}"))" same "$(snapshot "${users[@]}")" "$before"
check "install does not say it left ~/.local/bin/tintlex" \
  grep -qF "$HOME/.local/bin/tintlex" "$scratch/install.err"
check "the program was not installed beside the user's files" \
  same "$(env -u DISPLAY "$apps/bin/tintlex" --version 2>/dev/null)" "tintlex 1.03"
check "the metainfo was not placed" [ -f "$share/metainfo/$id.metainfo.xml" ]
check "the icons were not placed" [ -f "$share/icons/hicolor/256x256/apps/$id.png" ]
check "files that are not ours are listed as installed" \
  same "$(grep -cxF -e "$HOME/.local/bin/tintlex" -e "$share/man/man1/tintlex.1" \
    -e "$share/applications/$id.desktop" "$apps/installed-files" || true)" 0

# The user then points two of the install's folders at folders of their own, and edits the
# metainfo copy.
mkdir -p "$HOME/Documents" "$HOME/Pictures/apps"
echo "<p>my notes</p>" >"$HOME/Documents/index.html"
echo "my licence" >"$HOME/Documents/LICENSE"
rm -rf "$apps/share/doc/tintlex" "$apps/share/icons/hicolor/256x256"
ln -s "$HOME/Documents" "$apps/share/doc/tintlex"
ln -s "$HOME/Pictures" "$apps/share/icons/hicolor/256x256"
echo "<!-- my note -->" >>"$share/metainfo/$id.metainfo.xml"
users+=("$HOME/Documents" "$HOME/Documents/index.html" "$HOME/Documents/LICENSE"
        "$HOME/Pictures/apps" "$apps/share/doc/tintlex" "$apps/share/icons/hicolor/256x256"
        "$share/metainfo/$id.metainfo.xml")
before=$(snapshot "${users[@]}")

status=0
"$source_dir/scripts/uninstall" "$apps" >/dev/null 2>&1 || status=$?
check "uninstall among the user's files failed ($status)" same "$status" 0
check "the user's files changed by uninstall:
$(diff <(echo "$before") <(snapshot "${users[@]}"))" same "$(snapshot "${users[@]}")" "$before"
# Everything else of the install is gone: in the folder only the user's files, the links and the
# folders holding them stay, outside only the user's files and the desktop's caches.
expected=$(printf '%s\n' ./icons ./icons/family.png ./icons/tintlex-256.png ./index.html \
  ./share ./share/doc "./share/doc/tintlex -> $HOME/Documents" ./share/icons ./share/icons/hicolor \
  "./share/icons/hicolor/256x256 -> $HOME/Pictures" ./tintlex ./tintlex.desktop | sort)
check "left in the install folder: $(tree "$apps")" same "$(tree "$apps")" "$expected"
left=$(cd "$share" && find . ! -type d ! -name mimeinfo.cache ! -name icon-theme.cache | sort)
expected=$(printf '%s\n' "./applications/$id.desktop" ./applications/tintlex.desktop \
  ./man/man1/tintlex.1 "./metainfo/$id.metainfo.xml" | sort)
check "left in ~/.local/share: $left" same "$left" "$expected"

# 2. The default folder holding a genuine install of the older layout, to which the user added an
#    icon of their own; their own tintlex command is a link to a program of theirs.
export HOME="$scratch/home2"
share="$HOME/.local/share"
prefix="$HOME/.local/opt/tintlex"
mkdir -p "$prefix/icons" "$HOME/.local/bin" "$HOME/tools" "$share/applications"
touch "$prefix/tintlex" "$prefix/index.html"
for icon in tintlex-16.png tintlex-32.png tintlex-48.png tintlex-64.png tintlex-128.png \
            tintlex-256.png tintlex.svg; do
  echo "older icon" >"$prefix/icons/$icon"
done
printf '[Desktop Entry]\nType=Application\nName=Tintlex\nExec="%s/tintlex"\nIcon=%s/icons/tintlex-256.png\n' \
  "$prefix" "$prefix" >"$prefix/tintlex.desktop"
cp "$prefix/tintlex.desktop" "$share/applications/tintlex.desktop"
echo family >"$prefix/icons/family.png"
printf '#!/bin/sh\necho my own tool\n' >"$HOME/tools/tintlex"
ln -s "$HOME/tools/tintlex" "$HOME/.local/bin/tintlex"
users=("$prefix/icons/family.png" "$HOME/.local/bin/tintlex" "$HOME/tools/tintlex")
before=$(snapshot "${users[@]}")

status=0
install_quietly 2>"$scratch/install.err" || status=$?
check "install over the older layout failed ($status)" same "$status" 0
check "the user's files changed by install:
$(diff <(echo "$before") <(snapshot "${users[@]}"))" same "$(snapshot "${users[@]}")" "$before"
older=$(tree "$prefix" | grep -v '^./bin\|^./lib\|^./share\|^./installed-files' || true)
check "of the older layout stays not just the user's icon: $older" \
  same "$older" "$(printf '%s\n' ./icons ./icons/family.png)"
check "the older layout's launcher copy stays" [ ! -e "$share/applications/tintlex.desktop" ]
# Installing again replaces a copy as an earlier release placed it without a word: known by the
# checksum that release recorded, or, from a list written before checksums, by being listed.
install_again() { # what, copy
  local status=0
  install_quietly 2>"$scratch/again.err" || status=$?
  check "installing again ($1) failed ($status)" same "$status" 0
  check "installing again ($1) leaves copies of its own: $(grep -F "$share/" "$scratch/again.err")" \
    same "$(grep -cF "$share/" "$scratch/again.err" || true)" 0
  check "installing again ($1) did not replace $2" cmp -s "$share/$2" "$prefix/share/$2"
  check "installing again ($1) lost the launcher from the list" \
    grep -qxF "$share/applications/$id.desktop" "$prefix/installed-files"
}
as_listed_before_checksums() {
  grep -vxF "$prefix/installed-files.sha256" "$prefix/installed-files" >"$scratch/list" || true
  cp "$scratch/list" "$prefix/installed-files"
  rm -f "$prefix/installed-files.sha256"
}
copy="$share/applications/$id.desktop"
echo "X-Older-Release=true" >>"$copy"
{
  grep -vF "  $copy" "$prefix/installed-files.sha256"
  echo "$(sha256sum <"$copy" | cut -c1-64)  $copy"
} >"$scratch/sums"
cp "$scratch/sums" "$prefix/installed-files.sha256"
install_again "checksums" "applications/$id.desktop"
as_listed_before_checksums
echo "<!-- older release -->" >>"$share/metainfo/$id.metainfo.xml"
install_again "list before checksums" "metainfo/$id.metainfo.xml"
touch "$prefix/bin/tintlex.pal" # as the program makes it
# Uninstalling by such a list knows the copies outside the folder by their originals in it.
as_listed_before_checksums
status=0
"$source_dir/scripts/uninstall" >/dev/null 2>&1 || status=$?
check "uninstall after the older layout failed ($status)" same "$status" 0
check "the user's files changed by uninstall:
$(diff <(echo "$before") <(snapshot "${users[@]}"))" same "$(snapshot "${users[@]}")" "$before"
check "left in the install folder: $(tree "$prefix")" \
  same "$(tree "$prefix")" "$(printf '%s\n' ./bin ./bin/tintlex.pal ./icons ./icons/family.png)"
left=$(cd "$share" && find . ! -type d ! -name mimeinfo.cache ! -name icon-theme.cache)
check "left in ~/.local/share: $left" same "$left" ""

checks_done "user files around the install"
