#!/usr/bin/env bash
# One version everywhere a person or a package tool reads it: the program's --version (which
# the window's caption and the About box share), the manual page, the package's changelog and
# the AppStream release. The package itself takes the program's (packaging/package_version.cmake).
set -euo pipefail
source_dir="$1" build_dir="$2"
fail() { echo "version_everywhere: $*" >&2; exit 1; }

shown=$(env -u DISPLAY -u WAYLAND_DISPLAY "$build_dir/tintlex" --version) || fail "--version failed"
[[ "$shown" =~ ^tintlex\ ([0-9][^ ]*)$ ]] || fail "--version printed '$shown'"
shown_version="${BASH_REMATCH[1]}"
version="${shown_version//β/~beta}" # as Debian writes it

changelog=$(head -n 1 "$source_dir/packaging/changelog")
[[ "$changelog" == "tintlex ($version) "* ]] || fail "changelog says '$changelog', the program $version"
release=$(grep -m 1 -o '<release version="[^"]*"' "$source_dir/data/io.github.tintlex.Tintlex.metainfo.xml")
[[ "$release" == "<release version=\"$version\"" ]] || fail "metainfo says '$release', the program $version"
manual=$(grep -m 1 '^\.TH' "$source_dir/data/tintlex.1")
[[ "$manual" == *"\"Tintlex $shown_version\""* ]] ||
  fail "manual page says '$manual', the program $version"
echo "version_everywhere: $version"
