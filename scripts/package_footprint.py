#!/usr/bin/env python3
"""What installing Debian packages pulls onto a minimal Debian machine.

The machine is simulated from this one's apt lists: the packages of priority
"required" and what they depend on, as a minimal installation (debootstrap's
minbase) holds them. apt-get then simulates installing the given .deb files on it,
recommended packages included as apt installs them by default, and this prints the
number of packages that come with them and their installed size.

Usage: package_footprint.py [--forbid REGEX] DEB...
--forbid fails (exit 1) when a package whose name matches REGEX would be pulled.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile


def Stanzas(text):
    for stanza in text.split("\n\n"):
        fields = dict(re.findall(r"^([A-Za-z-]+): (.*)$", stanza, re.M))
        if "Package" in fields:
            yield stanza, fields


def Simulate(statusFile, args):
    result = subprocess.run(
        ["apt-get", "install", "--simulate", "-qq", "-o", f"Dir::State::status={statusFile}"] + args,
        capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"apt-get --simulate failed:\n{result.stdout}{result.stderr}")
    return re.findall(r"^Inst (\S+)", result.stdout, re.M)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--forbid", default=None)
    parser.add_argument("debs", nargs="+")
    options = parser.parse_args()

    available = subprocess.run(["apt-cache", "dumpavail"], capture_output=True, text=True, check=True).stdout
    stanzas = {}
    for stanza, fields in Stanzas(available):
        stanzas.setdefault(fields["Package"], (stanza, fields))
    required = [name for name, (_, fields) in stanzas.items() if fields.get("Priority") == "required"]

    with tempfile.TemporaryDirectory() as folder:
        empty = os.path.join(folder, "empty")
        open(empty, "w").close()
        base = set(Simulate(empty, required))
        status = os.path.join(folder, "status")
        with open(status, "w") as out:
            for name in sorted(base):
                stanza = stanzas[name][0]
                first, rest = stanza.split("\n", 1)
                out.write(f"{first}\nStatus: install ok installed\n{rest}\n\n")
        pulled = Simulate(status, [os.path.abspath(deb) for deb in options.debs])

    ours = {os.path.basename(deb).split("_")[0] for deb in options.debs}
    others = [name for name in pulled if name not in ours]
    kib = sum(int(stanzas[name][1].get("Installed-Size", "0")) for name in others if name in stanzas)
    print(f"{' + '.join(sorted(ours))} on a minimal machine ({len(base)} packages): "
          f"{len(others)} packages pulled, {kib / 1024:.0f} MiB installed")
    if options.forbid:
        bad = sorted(name for name in others if re.search(options.forbid, name))
        if bad:
            print(f"FAIL: pulls {' '.join(bad)}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
