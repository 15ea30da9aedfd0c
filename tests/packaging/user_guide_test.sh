#!/usr/bin/env bash
# The user guide's examples are what kqtool prints today: scripts/user-guide
# run on a copy of docs/guide changes nothing.
#   user_guide_test.sh SOURCE_DIR KQTOOL
set -uo pipefail
source "$(dirname "$0")/check.sh"
source_dir=$1
kqtool=$2

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$source_dir"/docs/guide/. "$copy"/
"$source_dir/scripts/user-guide" "$kqtool" "$copy" || fail "scripts/user-guide failed"
if ! stale=$(diff -ru "$source_dir/docs/guide" "$copy"); then
  echo "$stale" >&2
  fail "docs/guide is out of date: run scripts/user-guide $kqtool and commit the result"
fi
grep -q '^\$ kqtool ' "$copy"/*.md || fail "the guide has no kqtool examples"
finish
