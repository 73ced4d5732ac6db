#!/usr/bin/env bash
# Starts an installed program whose folder is read-only, against a new home folder, as a user
# who cannot write to the program's folder (root starts it as nobody). It must write its three
# files under that home's configuration folder, made private, touch nothing beside itself, and
# shut down cleanly on SIGTERM with its settings saved.
#   read_only_start.sh <folder holding tintlex>
set -euo pipefail
bin="$(cd "$1" && pwd)"
scratch=$(mktemp -d)
chmod 755 "$scratch"
home="$scratch/home"
runtime="$scratch/runtime"
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
chmod -R a-w "$bin"
restore() { chmod -R u+w "$bin"; rm -rf "$scratch"; }
trap restore EXIT

as_user=()
if [[ $(id -u) -eq 0 ]]; then
  chown -R nobody:nogroup "$home" "$runtime"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  # nobody must reach the program through every folder above it.
  folder="$bin"
  while [[ "$folder" != / ]]; do
    chmod o+x "$folder" 2>/dev/null || true
    folder=$(dirname "$folder")
  done
fi

before=$(ls -A "$bin")
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen \
  LANG=C.UTF-8 ASAN_OPTIONS=detect_leaks=0 "${as_user[@]}" "$bin/tintlex" \
  >"$scratch/out" 2>"$scratch/err" &
program=$!

config="$home/.config/tintlex"
for _ in $(seq 1 200); do
  [[ -f "$config/tintlex.dat" && -f "$config/tintlex.pal" && -f "$config/tintlex.pl2" ]] && break
  kill -0 $program 2>/dev/null || break
  sleep 0.1
done
sleep 0.5 # the window is up once the settings are written
saved_at_start=$(stat -c %y "$config/tintlex.dat" 2>/dev/null || true)
kill -TERM $program 2>/dev/null || true
for _ in $(seq 1 100); do
  kill -0 $program 2>/dev/null || break
  sleep 0.1
done
if kill -0 $program 2>/dev/null; then
  echo "FAIL: still running 10 s after SIGTERM"
  kill -KILL $program
fi
status=0
wait $program || status=$?

failed=0
fail() { echo "FAIL: $*"; failed=1; }
[[ $status -eq 0 ]] || { fail "ended with status $status"; cat "$scratch/err"; }
for file in tintlex.dat tintlex.pal tintlex.pl2; do
  [[ -s "$config/$file" ]] || fail "no $file in $config"
done
[[ -d "$config" && $(stat -c %a "$config") == 700 ]] || fail "$config is not private"
[[ $(ls -A "$bin") == "$before" ]] || fail "files appeared beside the program"
# SIGTERM closed the window as the user would, which saves the settings once more.
[[ $(stat -c %y "$config/tintlex.dat" 2>/dev/null) != "$saved_at_start" ]] ||
  fail "the settings were not saved at shut-down"
[[ $failed -eq 0 ]] && echo "read-only program folder: started, kept its files in $config, ended cleanly"
exit $failed
