#!/usr/bin/env bash
# The kqtool examples of the README and of the man pages work as written:
# each runs against kqsim printers at the very addresses the examples name,
# on a network namespace of the test's own (its loopback carries them), and
# where the README shows what an example prints, it prints exactly that.
# Files the examples read (shop.yaml, fleet.txt) come from the README's
# blocks that start with "# NAME". Targets a test machine lacks (usb,
# serial:, parallel:, cups:) are replaced by a network printer; the search
# examples need a real network segment and run in tests/e2e instead.
#   readme_examples_test.sh SOURCE_DIR KQTOOL KQSIM
set -uo pipefail
here=$(dirname "$0")
source "$here/check.sh"
source_dir=$1
kqtool=$(realpath "$2")
kqsim=$(realpath "$3")
require unshare
require ip
if [ -z "${README_EXAMPLES_NETNS:-}" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED, missing prerequisite: root (for a network namespace)" >&2
    [ -n "${CI:-}" ] && exit 1
    exit 77
  fi
  README_EXAMPLES_NETNS=1 exec unshare --net bash "$0" "$@"
fi

work=$(mktemp -d)
sim_pid=""
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Every example with what it should print: "$ COMMAND" lines, each followed
# by its expected output lines (none when the README shows none).
{
  awk '
    /^```/ { if (block) { block = 0 } else { block = 1; first = 1 }; file = 0; expect = 0; next }
    !block { next }
    first { first = 0; if ($0 ~ /^# [A-Za-z0-9_-]+\.(yaml|txt)/) { file = 1; next } }
    file { if ($0 ~ /^$/) file = 0; next }
    /^(build\/bin\/)?kqtool [^[]*$/ { sub(/^build\/bin\//, ""); sub(/ +# .*$/, ""); print "$ " $0; expect = 1; next }
    expect && /^[^# ]/ { print; next }
    { expect = 0 }
  ' "$source_dir/README.md"
  # The man pages' kqtool examples (a .TP item's bold line), roff taken off.
  awk 'previous == ".TP" && /^\.B kqtool / { sub(/^\.B /, "$ "); gsub(/\\-/, "-"); print } { previous = $0 }' \
    "$source_dir"/packaging/{kqtool,kqsim}.h2m
} >"$work/examples"

# The README's files: a block whose first line is "# NAME.yaml" or
# "# NAME.txt" holds that file.
awk -v dir="$work" '
  /^```/ { if (block) { block = 0; out = "" } else { block = 1; first = 1 }; next }
  block && first { first = 0; if (match($0, /^# [A-Za-z0-9_-]+\.(yaml|txt)/)) { out = dir "/" substr($2, 1, length($2) - ($2 ~ /:$/)); printf "" > out; next } }
  block && out != "" { if ($0 ~ /^$/) { out = ""; next } print > out }
' "$source_dir/README.md"
for file in shop.yaml fleet.txt; do
  [ -s "$work/$file" ] || fail "the README shows no $file"
done
# The pictures and firmware files the examples name: the user guide's.
for name in $(grep -oE '[A-Za-z0-9_-]+\.(png|bmp|bin)' "$work/examples" | sort -u); do
  case $name in
    *.png) cp "$source_dir/docs/guide/examples/plus.png" "$work/$name" ;;
    *.bmp) cp "$source_dir/docs/guide/examples/dot.bmp" "$work/$name" ;;
    *.bin) cp "$source_dir/docs/guide/examples/firmware.bin" "$work/$name" ;;
  esac
done

# The printers: every address (and port) an example or a file sends to, on
# this namespace's loopback, all served by one kqsim.
endpoints=$(cat "$work/examples" "$work"/*.yaml "$work"/*.txt |
  grep -oE '(tcp://|--printer )[0-9.]+(:[0-9]+)?' | sed -E 's/^(tcp:\/\/|--printer )//; /:/!s/$/:9100/' | sort -u)
# Where the examples name a target this machine lacks.
local_target="tcp://${endpoints%%$'\n'*}"
sed -i -E "s#^(usb|serial:|parallel:|cups:).*#$local_target#" "$work"/*.txt
ip link set lo up
sim_options=()
for endpoint in $endpoints; do
  address=${endpoint%:*}
  [ "$address" = 127.0.0.1 ] || ip addr add "$address/32" dev lo 2>/dev/null
  sim_options+=(--bind "$address" --tcp-port "${endpoint#*:}")
done
# Paper near its end, as the README's status example shows.
"$kqsim" "${sim_options[@]}" --paper near-end >"$work/kqsim.out" 2>"$work/kqsim.err" &
sim_pid=$!
for _ in $(seq 100); do
  [ "$(grep -c 'listening on' "$work/kqsim.err")" -eq $((${#sim_options[@]} / 4)) ] && break
  sleep 0.05
done
[ "$(grep -c 'listening on' "$work/kqsim.err")" -eq $((${#sim_options[@]} / 4)) ] || {
  cat "$work/kqsim.err" >&2
  fail "kqsim did not start"
  finish
}

# Runs one example as a reader types it (quotes included), in the folder
# with the README's files.
run_example() {
  (
    cd "$work"
    export LC_ALL=C.UTF-8 LANGUAGE= ASAN_OPTIONS=detect_leaks=0
    eval "timeout 60 \"\$kqtool\" ${1#kqtool }"
  )
}

ran=0
command=""
expected=""
check_example() {
  [ -n "$command" ] || return 0
  local line=$command actual status
  if [[ $line == *discover* ]]; then
    command=""
    return 0
  fi
  line=$(sed -E "s#--to ('[^']*'|(usb|serial:|parallel:|cups:)[^ ]*)#--to $local_target#g" <<<"$line")
  actual=$(run_example "$line" 2>"$work/stderr")
  status=$?
  ran=$((ran + 1))
  if [ $status -ne 0 ]; then
    fail "$command (run as: $line): exit status $status: $(cat "$work/stderr")"
  elif [ -n "$expected" ]; then
    check_eq "what $command prints" "$expected" "$actual"
  fi
  command=""
}
while IFS= read -r line; do
  if [[ $line == '$ '* ]]; then
    check_example
    command=${line#\$ }
    expected=""
  else
    expected+=${expected:+$'\n'}$line
  fi
done <"$work/examples"
check_example
[ "$ran" -ge 10 ] || fail "only $ran examples found"
echo "ran $ran examples"
finish
