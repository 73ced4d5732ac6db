#!/usr/bin/env bash
# No program or library the project makes searches a folder it does not name: every RUNPATH and
# RPATH entry of every ELF file is an absolute folder or starts with $ORIGIN. An empty entry
# (what CMake pads a build's RPATH with) or a relative one means a folder of the current
# directory, so a library planted where the user runs the program would be loaded.
#   runpath.sh <build folder>     the build's files, then those of an install into a new prefix
#   runpath.sh --only <folder>    the files under a folder (an extracted package)
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
folders=()
if [[ "$1" == --only ]]; then
  folders=("$2")
else
  build="$(cd "$1" && pwd)"
  cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
  folders=("$build" "$scratch/prefix")
fi

checked=0
failed=0
for folder in "${folders[@]}"; do
  # CMake's own probes of the compiler are not the project's.
  while IFS= read -r -d '' file; do
    [[ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" == '177ELF' ]] || continue
    checked=$((checked + 1))
    paths=$(readelf -d "$file" 2>/dev/null | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
    [[ -n "$paths" ]] || continue
    # Each entry on a line of its own, the empty ones kept as empty lines.
    while IFS= read -r entry; do
      if [[ "$entry" != /* && "$entry" != '$ORIGIN' && "$entry" != '$ORIGIN/'* ]]; then
        echo "FAIL: ${file#"$scratch/"} searches '$entry' (RUNPATH [$paths])"
        failed=$((failed + 1))
        break
      fi
    done <<<"${paths//:/$'\n'}"
  done < <(find "$folder" -path '*/CMakeFiles/*' -prune -o -type f -size +1k -print0)
done
echo "runpath: $checked ELF files, $failed searching a folder they do not name"
[[ $checked -gt 0 && $failed -eq 0 ]]
