#!/usr/bin/env bash
# The Debian package as `cpack -G DEB` makes it from this build: its control
# fields, computed dependencies and maintainer scripts, its contents, and
# lintian without errors.
#   debian_package_test.sh BUILD_DIR VERSION
set -uo pipefail
source "$(dirname "$0")/check.sh"
build=$1
version=$2
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do require "$tool"; done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; fail "cpack failed"; finish; }
deb=$(ls "$out"/*.deb 2>/dev/null)
[ -f "$deb" ] || { fail "cpack made no .deb"; finish; }
check_eq "file name" "kq-218x-printer-tool_${version}_$(dpkg --print-architecture).deb" "$(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
check_eq "Package" kq-218x-printer-tool "$(field Package)"
check_eq "Version" "$version" "$(field Version)"
check_eq "Section" utils "$(field Section)"
[[ $(field Description) == "configuration tool for thermal receipt printers"$'\n'* ]] ||
  fail "Description: $(field Description)"
# Computed from the programs' libraries, plus Qt's window-system plug-ins.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6 libcups2 libudev1 qt6-qpa-plugins; do
  [[ ", $depends" == *", $library"[\ ,]* || ", $depends" == *", $library" ]] || fail "Depends lacks $library: $depends"
done
# Qt's own dialogs in the user's language.
check_eq "Recommends" qt6-translations-l10n "$(field Recommends)"

# The post-install script reloads the udev rules; both scripts are executable.
dpkg-deb -e "$deb" "$out/control"
for script in postinst postrm; do
  [ -x "$out/control/$script" ] || fail "no executable $script"
done
grep -q 'udevadm control --reload-rules' "$out/control/postinst" || fail "postinst does not reload the udev rules"
sh -n "$out/control/postinst" || fail "postinst is no valid shell script"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in ./usr/bin/KQ-218XPrinterTool ./usr/bin/kqtool ./usr/bin/kqsim ./usr/lib/udev/rules.d/60-kq-218x-printer.rules \
  ./usr/share/man/man1/kqtool.1.gz ./usr/share/locale/zh_CN/LC_MESSAGES/PrinterConfig.mo; do
  grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done

# lintian: errors fail the test; warnings and notes are shown.
lintian --fail-on error --tag-display-limit 0 "$deb" >&2 || fail "lintian reports errors"

finish
