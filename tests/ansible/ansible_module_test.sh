#!/bin/bash
# The kqtool Ansible module, run by ansible-playbook against localhost: two
# printers of one kqsim process and an address nobody answers at. It checks
# what each printer received and that changed and failed tell the truth.
# usage: ansible_module_test.sh SOURCE_DIR BIN_DIR
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../packaging/check.sh"
source_dir=$1
bin=$2
require ansible-playbook
require python3

# Its documentation is valid for ansible-doc, which shows it to users.
ANSIBLE_NOCOLOR=1 HOME=${TMPDIR:-/tmp} ansible-doc -M "$source_dir/ansible" kqtool >/dev/null ||
  fail "ansible-doc cannot read the module's documentation"

work=$(mktemp -d)
sim_pid=
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$bin/kqsim" --bind 127.0.0.1 --tcp-port 0 --tcp-port 0 --raw-log "$work/raw.log" \
  >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
for _ in $(seq 100); do
  [ "$(grep -c 'listening on' "$work/sim.err" 2>/dev/null)" = 2 ] && break
  sleep 0.1
done
mapfile -t present < <(sed -n 's/^kqsim: listening on \(.*\)$/tcp:\/\/\1/p' "$work/sim.err")
[ ${#present[@]} -eq 2 ] || { fail "kqsim did not start two printers: $(cat "$work/sim.err")"; finish; }
absent=tcp://127.0.0.1:$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')

cat >"$work/shop.yaml" <<'EOF'
settings:
  - base: {baud: 9600, no-cutter: true}
  - heat-time: 450
  - sequence-number: "007B"
EOF
commands=3

cat >"$work/playbook.yml" <<EOF
- hosts: localhost
  gather_facts: false
  tasks:
    - name: check mode builds and sends nothing
      register: check
      kqtool: {profile: $work/shop.yaml, printers: ["${present[0]}"], kqtool: $bin/kqtool}
      check_mode: true
    - name: one printer absent
      register: partial
      kqtool: {profile: $work/shop.yaml, printers: ["${present[0]}", "$absent", "${present[1]}"], jobs: 2, kqtool: $bin/kqtool}
      ignore_errors: true
    - name: all present, the profile given inline
      register: inline
      kqtool:
        profile_content: "{{ lookup('file', '$work/shop.yaml') }}"
        printers: ["${present[0]}", "${present[1]}"]
        kqtool: $bin/kqtool
    - name: a refused profile sends nothing
      register: refused
      kqtool: {profile_content: "settings:\n  - heat-time: 99999\n", printers: ["${present[0]}"], kqtool: $bin/kqtool}
      ignore_errors: true
    - name: status of both
      register: both
      kqtool: {command: status, printers: ["${present[0]}", "${present[1]}"], kqtool: $bin/kqtool}
    - name: status of the absent one
      register: unread
      kqtool: {command: status, printers: ["$absent"], kqtool: $bin/kqtool}
      ignore_errors: true
    - name: the results, for the checks below
      copy:
        content: "{{ [check, partial, inline, refused, both, unread] | to_json }}"
        dest: $work/results.json
EOF

(cd "$work" && env HOME="$work" ANSIBLE_LIBRARY="$source_dir/ansible" \
  ANSIBLE_LOCAL_TEMP="$work/tmp" ANSIBLE_REMOTE_TEMP="$work/tmp" ANSIBLE_NOCOLOR=1 \
  ANSIBLE_PYTHON_INTERPRETER=/usr/bin/python3 ASAN_OPTIONS=detect_leaks=1 \
  ansible-playbook -i localhost, -c local playbook.yml >"$work/run.out" 2>"$work/run.err")
check_eq "ansible-playbook's status (failures are all ignored)" 0 "$?"

expected_hex=$("$bin/kqtool" --hex apply "$work/shop.yaml")
python3 - "$work/results.json" "$absent" "${present[0]}" "${present[1]}" "$commands" "$expected_hex" <<'EOF' ||
import json, sys
run, absent, first, second, commands, expected_hex = sys.argv[1:]
commands = int(commands)
tasks = json.load(open(run))
problems = []
def expect(what, ok):
    if not ok:
        problems.append(what)

check, partial, inline, refused, status, unread = tasks
expect("check mode: changed, not failed, the --hex lines: %s" % check,
       check.get("changed") is True and not check.get("failed") and check.get("hex") == expected_hex.splitlines())
rows = {row["target"]: row for row in partial.get("printers", [])}
expect("one absent: failed and changed: %s" % partial, partial.get("failed") is True and partial.get("changed") is True)
expect("one absent: the others got every command: %s" % rows,
       all(rows.get(t, {}).get("ok") is True and rows[t]["sent"] == commands for t in (first, second)))
expect("one absent: its row says why: %s" % rows.get(absent),
       rows.get(absent, {}).get("ok") is False and "Connection refused" in rows[absent].get("error", ""))
expect("inline profile: changed, not failed: %s" % inline,
       inline.get("changed") is True and not inline.get("failed") and len(inline.get("printers", [])) == 2)
expect("refused profile: failed, unchanged, with its place: %s" % refused,
       refused.get("failed") is True and refused.get("changed") is False and ":2:" in refused.get("msg", ""))
expect("status: unchanged, one row each with its fields: %s" % status,
       status.get("changed") is False and not status.get("failed")
       and [row["target"] for row in status.get("printers", [])] == [first, second]
       and all(row.get("paper") == "ok" for row in status["printers"]))
expect("status of an absent printer fails: %s" % unread,
       unread.get("failed") is True and unread.get("changed") is False
       and unread["printers"][0]["target"] == absent)
for problem in problems:
    print("FAIL:", problem, file=sys.stderr)
sys.exit(1 if problems else 0)
EOF
  fail "the playbook's results (ansible-playbook: $(tail -5 "$work/run.out") $(tail -5 "$work/run.err"))"

# Each printer got the profile twice (the partial run and the inline one):
# neither check mode nor the refused profile sent anything. Status reads
# (10 04 n) are deliveries of their own.
for n in 1 2; do
  check_eq "settings deliveries to printer $n" $((2 * commands)) "$(grep -vc '^10 04 ' "$work/raw-$n.log")"
done
finish
