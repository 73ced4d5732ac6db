#!/usr/bin/env bash
# Installing again where a folder of the install has become a link: one leading out of the
# install folder (share/doc/tintlex to ~/Documents, bin to ~/bin) stops the install before it
# writes anything, with status 1 and the link named on stderr, and the user's files behind it
# stay as they were; one that stays inside the install folder is installed through.
#   folder_links.sh <source folder> <build folder>
set -euo pipefail
source_dir="$1"
build="$(cd "$2" && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset XDG_DATA_HOME
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"
# The user's folder, every file with its content, to tell whether anything touched it.
contents() { (cd "$1" && find . -type f -exec sha256sum {} + | sort -k 2); }
install_into() { TINTLEX_INSTALL_FROM="$build" "$source_dir/scripts/install" "$1" >/dev/null; }

export HOME="$scratch/home"
prefix="$HOME/.local/opt/tintlex"
mkdir -p "$HOME"
install_into "$prefix" 2>/dev/null || { echo "FAIL: the first install failed"; exit 1; }

# folder of the install, the user's folder it is made a link to, a file of the user's there
# that the install would write over
cases=(
  "share/doc/tintlex|$HOME/Documents|index.html|<p>my notes</p>"
  "bin|$HOME/bin|tintlex|#!/bin/sh
echo my own script"
)
for row in "${cases[@]}"; do
  IFS='|' read -r folder users file content <<<"$row"
  content="${row#*|*|*|}"
  mkdir -p "$users"
  printf '%s\n' "$content" >"$users/$file"
  before=$(contents "$users")
  rm -rf "${prefix:?}/$folder"
  ln -s "$users" "$prefix/$folder"
  status=0
  install_into "$prefix" 2>"$scratch/err" || status=$?
  check "$folder leading out: install gave status $status" same "$status" 1
  check "$folder leading out: stderr does not name the link: $(cat "$scratch/err")" \
    grep -qF "$prefix/$folder" "$scratch/err"
  check "$folder leading out: the user's $users changed:
$(diff <(echo "$before") <(contents "$users"))" same "$(contents "$users")" "$before"
  check "$folder leading out: the link was replaced" same "$(readlink "$prefix/$folder")" "$users"
  # Put back as the install made it.
  rm "$prefix/$folder"
  install_into "$prefix" 2>/dev/null || check "$folder put back: install failed" false
done

# A link that stays inside the install folder is no way out of it.
mv "$prefix/share/doc/tintlex" "$prefix/share/doc-kept"
ln -s ../doc-kept "$prefix/share/doc/tintlex"
rm "$prefix/share/doc-kept/index.html"
status=0
install_into "$prefix" 2>"$scratch/err" || status=$?
check "a link inside the install folder: install gave status $status: $(cat "$scratch/err")" \
  same "$status" 0
check "a link inside the install folder: the help page was not installed through it" \
  [ -f "$prefix/share/doc-kept/index.html" ]

checks_done "install through folder links"
