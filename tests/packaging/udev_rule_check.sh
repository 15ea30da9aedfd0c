# Checks a udev rule file (sourced): udevadm verify where this udev has it;
# everywhere, each line parsed into KEY[{ATTRIBUTE}]OPERATOR"VALUE" entries,
# match keys compared and assignment keys assigned, and the rule's purpose:
# the USB printers 0FE6:811E get group lp and the seat's user (uaccess).

check_udev_rule() {
  local file=$1
  if udevadm verify --help >/dev/null 2>&1; then
    udevadm verify "$file" >&2 || fail "udevadm verify $file"
  fi

  local name number
  name=$(basename "$file")
  number=${name%%-*}
  # uaccess tags are applied by 73-seat-late.rules, so the rule must come first.
  [[ $number =~ ^[0-9]+$ ]] && ((10#$number < 73)) || fail "$name: must sort before 73-seat-late.rules"

  local entry='^([A-Z_]+)(\{[A-Za-z0-9_]+\})?(==|!=|\+=|-=|:=|=)"([^"]*)"(,[[:space:]]*|[[:space:]]*$)'
  local match_keys=" ACTION DEVPATH KERNEL KERNELS NAME SYMLINK SUBSYSTEM SUBSYSTEMS DRIVER DRIVERS ATTR ATTRS ENV TAG TAGS TEST PROGRAM RESULT "
  local assign_keys=" NAME SYMLINK OWNER GROUP MODE TAG ENV ATTR RUN LABEL GOTO IMPORT OPTIONS SECLABEL "
  local line rest key op value found=""
  while IFS= read -r line || [ -n "$line" ]; do
    [[ -z ${line//[[:space:]]/} || $line =~ ^[[:space:]]*# ]] && continue
    local -A rule=()
    rest=$line
    while [ -n "$rest" ]; do
      if [[ ! $rest =~ $entry ]]; then
        fail "$name: cannot parse [$rest]"
        continue 2
      fi
      key=${BASH_REMATCH[1]}
      op=${BASH_REMATCH[3]}
      value=${BASH_REMATCH[4]}
      if [[ $op == "==" || $op == "!=" ]]; then
        [[ $match_keys == *" $key "* ]] || fail "$name: $key is no match key"
      else
        [[ $assign_keys == *" $key "* ]] || fail "$name: $key cannot be assigned"
      fi
      rule["$key${BASH_REMATCH[2]}$op"]=$value
      rest=${rest:${#BASH_REMATCH[0]}}
    done
    [ "${rule[ATTRS{idVendor}==]-}" = 0fe6 ] && [ "${rule[ATTRS{idProduct}==]-}" = 811e ] || continue
    found=1
    check_eq "$name: subsystem" usbmisc "${rule[SUBSYSTEM==]-}"
    check_eq "$name: group" lp "${rule[GROUP=]-}"
    check_eq "$name: seat access" uaccess "${rule[TAG+=]-}"
    [[ ${rule[MODE=]-0660} =~ ^0?[0-7][67][0-7]$ ]] || fail "$name: mode ${rule[MODE=]} denies the group writing"
  done <"$file"
  [ -n "$found" ] || fail "$name: no rule for vendor 0fe6, product 811e (sysfs writes them in lower case)"
}
