# The expectations of a shell test, counted: sourced by the install tests.
#   check WHAT COMMAND...   one expectation, named when it fails
#   same A B                whether two texts are the same
#   checks_done TITLE       prints "TITLE: N passed, N failed" and fails when any did
passed=0
failed=0
check() {
  local what="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAIL: $what"
    failed=$((failed + 1))
  fi
}
same() { [[ "$1" == "$2" ]]; }
checks_done() {
  echo "$1: $passed passed, $failed failed"
  [[ $failed -eq 0 ]]
}
