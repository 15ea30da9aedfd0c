#!/usr/bin/env bash
# The bash completion of kqtool, driven as bash drives it: COMP_WORDS and
# COMP_CWORD set, the completion function called, COMPREPLY read.
#   completion_test.sh COMPLETION_FILE KQTOOL_DIR
set -uo pipefail
source "$(dirname "$0")/check.sh"
completion_file=$1
export PATH="$2:$PATH"

require /usr/share/bash-completion/bash_completion
source /usr/share/bash-completion/bash_completion
source "$completion_file"
complete -p kqtool >/dev/null || fail "the completion file registers no completion for kqtool"

# Prints the completions of the command line LINE, completed at its end,
# sorted, on one line. The words are split as bash splits them: at blanks,
# and with "=" and ":" as words of their own.
completions() {
  local line=$1 word
  COMP_WORDS=()
  for word in $line; do
    mapfile -t -O "${#COMP_WORDS[@]}" COMP_WORDS < <(grep -oE '[^=:]+|[=:]' <<<"$word")
  done
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  _kqtool kqtool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

# Every command that kqtool --help lists is offered, and nothing else.
listed=$(LC_ALL=C.UTF-8 kqtool --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 && NF { print $1 }' | sort | paste -sd ' ')
[ -n "$listed" ] || fail "kqtool --help lists no commands"
check_eq "every command" "$listed" "$(completions "kqtool ")"

check_eq "a command's prefix" "self-test sequence-number serial-framing" "$(completions "kqtool se")"
check_eq "global options" "--help --hex" "$(completions "kqtool --he")"
check_eq "options of the command" "--baud --buzzer-after-print" "$(completions "kqtool --hex base --b")"
check_eq "global options after the command" "--to" "$(completions "kqtool base --t")"
check_eq "an option's words" "115200 19200 38400 4800 57600 9600" "$(completions "kqtool base --baud ")"
check_eq "after a global option's value" "odd" "$(completions "kqtool --to usb base --parity o")"
check_eq "after --opt=" "ap sta" "$(completions "kqtool --hex wifi --mode=")"
check_eq "a positional's words" "disable enable" "$(completions "kqtool dhcp ")"
check_eq "the second positional is free text" "" "$(completions "kqtool blackmark length ")"
check_eq "a flag takes no value" "--no-drawer" "$(completions "kqtool base --no-buzzer --no-d")"
check_eq "a free-text value" "" "$(completions "kqtool heat-time ")"

targets=$(completions "kqtool --to ")
for form in tcp:// usb file:; do
  [[ " $targets " == *" $form "* ]] || fail "--to offers no $form: $targets"
done
check_eq "targets after a colon" "//" "$(completions "kqtool --to tcp:")"
check_eq "file: targets are paths" "/etc" "$(completions "kqtool --to file:/et")"
check_eq "a global option's value after the command" "a b c" "$(completions "kqtool base --to usb --font ")"

finish
