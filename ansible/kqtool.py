# Ansible module: set up or check the receipt printers a managed host reaches,
# with the kqtool installed on that host. It runs `kqtool apply --json` or
# `kqtool status --json` there and reports one result per printer. Ansible
# runs it with the managed host's Python, so it has no #! line of its own.

DOCUMENTATION = r"""
---
module: kqtool
short_description: Apply a printer profile, or read printer status, with kqtool
description:
  - Runs C(kqtool apply PROFILE --json) on the managed host and reports, per printer, how many
    of the profile's commands it got and why it failed.
  - With I(command=status), runs C(kqtool status --json) and reports each printer's status.
  - A printer that received any command counts as changed, because receipt printers cannot be
    asked for their settings; a printer that got nothing is not.
  - In check mode a profile is only built (C(kqtool --hex apply)); the module reports the bytes
    each printer would get and sends nothing. Status is read in check mode too, since reading
    changes nothing.
options:
  command:
    description: C(apply) sends a profile; C(status) reads how the printers are.
    type: str
    choices: [apply, status]
    default: apply
  profile:
    description: Path of the profile (YAML) on the managed host. Needed for C(apply) unless
      I(profile_content) is given.
    type: path
  profile_content:
    description: The profile's YAML text itself; written to a private temporary file on the
      managed host for the run.
    type: str
  printers:
    description: Targets as for C(kqtool --to) (C(tcp://HOST[:PORT]), C(usb), C(serial:DEVICE), ...).
      Without I(printers), I(printers_file) or I(discovered), C(apply) uses the profile's own
      C(printers) list.
    type: list
    elements: str
  printers_file:
    description: A file on the managed host with one target a line (C(#) comments).
    type: path
  discovered:
    description: Every network printer a discovery search from the managed host finds.
    type: bool
    default: false
  search_from:
    description: The local address the search is sent from (C(--from)); with I(discovered).
    type: str
  search_wait:
    description: Seconds to wait for answers (C(--wait)); with I(discovered).
    type: float
  jobs:
    description: How many printers to serve at once (C(--jobs)).
    type: int
  require_ready:
    description: With C(status), fail when a printer is offline, out of paper or in error.
    type: bool
    default: false
  kqtool:
    description: The kqtool program to run.
    type: str
    default: kqtool
author:
  - KQ-218X Printer Tool maintainers
"""

EXAMPLES = r"""
- name: Every till printer of the shop gets the shop profile
  kqtool:
    profile: /etc/kq/shop.yaml
    printers_file: /etc/kq/printers.txt
    jobs: 8

- name: Check the printers before the shift
  kqtool:
    command: status
    discovered: true
    require_ready: true
"""

RETURN = r"""
printers:
  description: One entry per printer, in the order kqtool served them. For C(apply) C(target),
    C(ok), C(sent), C(commands) and C(error) when it failed; for C(status) C(target) and the
    status fields (C(online), C(coverOpen), C(paper), C(errors), C(raw)) or C(error).
  type: list
  elements: dict
  returned: when kqtool got as far as the printers
hex:
  description: In check mode, what each printer would receive, one send a line.
  type: list
  elements: str
  returned: check mode, command apply
rc:
  description: kqtool's exit status (0 done, 1 profile refused, 2 usage, 3 a printer failed,
    4 a printer not ready).
  type: int
  returned: always
"""

import json
import os
import tempfile

from ansible.module_utils.basic import AnsibleModule

# kqtool's exit statuses.
DONE = 0
REFUSED = 1
USAGE = 2
FAILED = 3
NOT_READY = 4


def target_arguments(params):
    arguments = []
    for target in params["printers"] or []:
        arguments += ["--to", target]
    if params["printers_file"]:
        arguments += ["--printers", params["printers_file"]]
    if params["discovered"]:
        arguments.append("--discovered")
        if params["search_from"]:
            arguments += ["--from", params["search_from"]]
        if params["search_wait"] is not None:
            arguments += ["--wait", str(params["search_wait"])]
    if params["jobs"] is not None:
        arguments += ["--jobs", str(params["jobs"])]
    return arguments


def parse_json(module, text, rc, err):
    try:
        return json.loads(text)
    except ValueError:
        module.fail_json(msg="kqtool printed no JSON: " + (err.strip() or text.strip()), rc=rc,
                         stdout=text, stderr=err)


def run_apply(module, kqtool, profile):
    params = module.params
    if module.check_mode:
        # Built, checked, nothing sent: what each printer would get.
        rc, out, err = module.run_command([kqtool, "--hex", "apply", profile])
        if rc != DONE:
            module.fail_json(msg=err.strip() or "kqtool refused the profile", rc=rc, stderr=err)
        lines = out.splitlines()
        module.exit_json(changed=bool(lines), hex=lines, rc=rc)

    rc, out, err = module.run_command([kqtool, "apply", profile, "--json"] + target_arguments(params))
    if rc in (REFUSED, USAGE) or not out.strip():
        # Nothing was sent: the profile or the command line was refused.
        module.fail_json(msg=err.strip() or "kqtool apply failed", rc=rc, stderr=err, changed=False)
    rows = parse_json(module, out, rc, err)
    changed = any(row.get("sent", 0) > 0 for row in rows)
    failed_rows = [row for row in rows if not row.get("ok")]
    result = dict(changed=changed, printers=rows, rc=rc, stderr=err)
    if rc != DONE or failed_rows:
        names = ", ".join("%s (%s)" % (row["target"], row.get("error", "failed")) for row in failed_rows)
        module.fail_json(msg="%d of %d printers failed: %s" % (len(failed_rows), len(rows), names),
                         **result)
    module.exit_json(msg="%d printers set up" % len(rows), **result)


def run_status(module, kqtool):
    params = module.params
    arguments = [kqtool, "status", "--json"] + target_arguments(params)
    if params["require_ready"]:
        arguments.append("--require-ready")
    rc, out, err = module.run_command(arguments)
    printers = params["printers"] or []
    if rc == FAILED and not out.strip() and len(printers) == 1:
        # One printer that could not be read: kqtool says why on stderr.
        module.fail_json(msg="status not read: " + err.strip(), rc=rc, stderr=err, changed=False,
                         printers=[dict(target=printers[0], error=err.strip())])
    if rc == USAGE or (rc != DONE and not out.strip()):
        module.fail_json(msg=err.strip() or "kqtool status failed", rc=rc, stderr=err, changed=False)
    value = parse_json(module, out, rc, err)
    if isinstance(value, dict):
        # One printer: kqtool prints its object alone.
        value["target"] = printers[0] if printers else ""
        value = [value]
    result = dict(changed=False, printers=value, rc=rc, stderr=err)
    unread = [row["target"] for row in value if "error" in row]
    if rc == FAILED or unread:
        module.fail_json(msg="status not read: " + ", ".join(unread), **result)
    if rc == NOT_READY:
        module.fail_json(msg="a printer is not ready", **result)
    module.exit_json(**result)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            command=dict(type="str", choices=["apply", "status"], default="apply"),
            profile=dict(type="path"),
            profile_content=dict(type="str"),
            printers=dict(type="list", elements="str"),
            printers_file=dict(type="path"),
            discovered=dict(type="bool", default=False),
            search_from=dict(type="str"),
            search_wait=dict(type="float"),
            jobs=dict(type="int"),
            require_ready=dict(type="bool", default=False),
            kqtool=dict(type="str", default="kqtool"),
        ),
        mutually_exclusive=[["profile", "profile_content"], ["printers", "printers_file", "discovered"]],
        supports_check_mode=True,
    )
    params = module.params
    kqtool = module.get_bin_path(params["kqtool"], required=True)
    if params["command"] == "status":
        run_status(module, kqtool)

    if params["profile_content"] is not None:
        # The file lives only for this run and only the managed user can read
        # it: profiles may hold Wi-Fi keys.
        handle, profile = tempfile.mkstemp(prefix="kqtool-profile-", suffix=".yaml")
        try:
            with os.fdopen(handle, "w") as file:
                file.write(params["profile_content"])
            run_apply(module, kqtool, profile)
        finally:
            os.unlink(profile)
    elif params["profile"]:
        run_apply(module, kqtool, params["profile"])
    else:
        module.fail_json(msg="command=apply needs profile or profile_content")


if __name__ == "__main__":
    main()
