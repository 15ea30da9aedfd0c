# Shared checks of the packaging tests (sourced). A failed check is reported
# and the test goes on, so one run shows every fault; finish() gives the status.

failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

check_eq() {  # what expected actual
  [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

# A tool (or file) the test cannot do without: skipped (77) outside CI, a
# failure in CI.
require() {
  command -v "$1" >/dev/null || [ -e "$1" ] && return
  echo "SKIPPED, missing prerequisite: $1" >&2
  [ -n "${CI:-}" ] && exit 1
  exit 77
}

finish() {
  [ "$failures" -eq 0 ] && echo "all checks passed"
  [ "$failures" -eq 0 ]
  exit
}
