#!/usr/bin/env bash
# `cmake --install` into a staging folder outside the build tree, then the
# staged tree checked as a user's machine would use it: the programs run,
# find their catalogs, the desktop files validate, the udev rule parses.
#   staged_install_test.sh BUILD_DIR VERSION APP_ID
set -uo pipefail
here=$(dirname "$0")
source "$here/check.sh"
build=$1
version=$2
app_id=$3
for tool in desktop-file-validate appstreamcli man Xvfb xdotool; do require "$tool"; done

stage=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$stage"
}
trap cleanup EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null || { fail "cmake --install failed"; finish; }
usr=$stage/usr
package=kq-218x-printer-tool

# Runs an installed program as on a machine without the build tree: an empty
# environment apart from the locale, from the root folder.
run_installed() {
  (cd / && env -i PATH=/usr/bin:/bin LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0 "$@")
}

# The tree holds everything the package promises.
expected=(
  bin/KQ-218XPrinterTool bin/kqtool bin/kqsim
  share/locale/zh_CN/LC_MESSAGES/PrinterConfig.mo
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg"
  share/man/man1/kqtool.1.gz share/man/man1/kqsim.1.gz share/man/man1/KQ-218XPrinterTool.1.gz
  share/bash-completion/completions/kqtool
  lib/udev/rules.d/60-kq-218x-printer.rules
  share/ansible/plugins/modules/kqtool.py
  "share/doc/$package/copyright" "share/doc/$package/changelog.gz" "share/doc/$package/guide/README.md"
)
for file in "${expected[@]}"; do
  [ -f "$usr/$file" ] || fail "not installed: /usr/$file"
done
for program in KQ-218XPrinterTool kqtool kqsim; do
  [ -x "$usr/bin/$program" ] || fail "not executable: /usr/bin/$program"
done
# The plug-in in a folder of its own under the library folder (lib or the
# multiarch lib/<triplet>, as the build's prefix decides).
[ -n "$(find "$usr/lib" -path "*/$package/libMZ512UI.so")" ] || fail "MZ512UI not installed under /usr/lib/.../$package"

# Every PNG size of the icon, rendered at that size (width and height from
# the PNG header).
for size in 16 22 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  if [ -f "$png" ]; then
    check_eq "size of $size x $size icon" "$size $size" \
      "$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')"
  else
    fail "no $size x $size icon"
  fi
done

# --version and --help of all three, without a display: the version is the
# project's.
for program in KQ-218XPrinterTool kqtool kqsim; do
  check_eq "$program --version" "$program $version" "$(run_installed "$usr/bin/$program" --version 2>&1)"
  help=$(run_installed "$usr/bin/$program" --help 2>&1)
  status=$?
  check_eq "$program --help exit status" 0 "$status"
  [[ $help == *Usage:*--version* ]] || fail "$program --help shows no usage: $help"
done

# The installed kqtool finds the installed catalogs: a refusal in Chinese
# with LANGUAGE=zh_CN, in English without.
check_eq "refusal in Chinese" "输入值必须大于 300" \
  "$(run_installed LANGUAGE=zh_CN "$usr/bin/kqtool" --hex heat-time 100 2>&1)"
check_eq "refusal in English" "You input must be bigger than 300" \
  "$(run_installed "$usr/bin/kqtool" --hex heat-time 100 2>&1)"

# Desktop entry and AppStream file validate; the entry starts an installed
# program and shows the installed icon.
desktop=$usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" >&2 ||
  fail "appstreamcli validate: $app_id.metainfo.xml"
# Its screenshots are the ones published from docs/screenshots, which the
# package carries too: a renamed or dropped picture shows here.
screenshots=$(sed -n 's|.*<image[^>]*>.*/screenshots/\(.*\)</image>.*|\1|p' "$usr/share/metainfo/$app_id.metainfo.xml")
[ -n "$screenshots" ] || fail "the AppStream file lists no screenshots"
for picture in $screenshots; do
  [ -f "$usr/share/doc/$package/screenshots/$picture" ] || fail "the AppStream file shows $picture, which docs/screenshots lacks"
done
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$usr/bin/$exec_program" ] || fail "the desktop entry starts $exec_program, which is not installed"
check_eq "the desktop entry's icon" "$app_id" "$(sed -n 's/^Icon=//p' "$desktop")"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the AppStream file does not launch $app_id.desktop"

# The entry's Exec line, run as a desktop runs it (the installed programs
# first on PATH), shows the main window on a private X server.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$stage/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$stage/display" ] && break; sleep 0.1; done
display=:$(cat "$stage/display")
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
(cd / && exec env -i PATH="$usr/bin:/usr/bin:/bin" DISPLAY="$display" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
  ASAN_OPTIONS=detect_leaks=0 $exec_line >/dev/null 2>&1) &
pids+=($!)
window=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name " v$version\$" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "the desktop entry's Exec=$exec_line shows no main window"

# Man pages render without warnings, and kqtool's lists every command the
# installed kqtool has.
for page in "$usr"/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  check_eq "man warnings of $(basename "$page")" "" "$warnings"
done
kqtool_page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$usr/share/man/man1/kqtool.1.gz" 2>/dev/null)
for command in $(run_installed "$usr/bin/kqtool" __complete | awk -F '\t' '$1 == "command" { print $2 }'); do
  grep -q "Usage: kqtool $command " <<<"$kqtool_page" || fail "man kqtool does not describe the command $command"
done

# Address options name their form once (CLI11 would add a check's
# description to the type's name).
kqsim_page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$usr/share/man/man1/kqsim.1.gz" 2>/dev/null)
grep -qE -- '--mac MAC( |$)' <<<"$kqsim_page" || fail "man kqsim does not show --mac MAC"
grep -q -- '--mac MAC REQUIRED' <<<"$kqtool_page" || fail "man kqtool does not show netparams --mac MAC"

cmp -s "$usr/share/bash-completion/completions/kqtool" "$here/../../packaging/kqtool.bash" ||
  fail "the installed bash completion is not packaging/kqtool.bash"

source "$here/udev_rule_check.sh"
check_udev_rule "$usr/lib/udev/rules.d/60-kq-218x-printer.rules"

finish
