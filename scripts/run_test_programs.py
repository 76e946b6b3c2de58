#!/usr/bin/env python3
"""Runs a build's test suite with one process per test program instead of one per test.

ctest starts a test program once for every test it holds; under the sanitizers that
start-up, not the tests, is most of the run. Programs with many tests run once each here
(their tests run in one process, as a developer runs them); a test labelled with one of
--per-test-labels, and every test of a program with few tests, still runs on its own
through ctest, for isolation. Prints each program's outcome; exits 1 when any failed.

usage: run_test_programs.py BUILD_DIR [-j N] [--exclude NAME ...] [--per-test-labels L ...]
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys

GROUP_AT_LEAST = 20  # tests in a program before it runs as one process


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--exclude", nargs="*", default=[])
    parser.add_argument("--per-test-labels", nargs="*", default=[])
    args = parser.parse_args()

    listing = subprocess.run(["ctest", "--test-dir", args.build_dir, "-N", "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    tests = json.loads(listing)["tests"]

    programs = {}  # executable -> (environment, working folder)
    counts = {}
    alone = []
    for test in tests:
        if test["name"] in args.exclude:
            continue
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        labels = props.get("LABELS", [])
        command = test.get("command", [])
        filtered = any(a.startswith("--gtest_filter=") for a in command[1:])
        if not filtered or set(labels) & set(args.per_test_labels):
            alone.append(test["name"])
            continue
        exe = command[0]
        counts[exe] = counts.get(exe, 0) + 1
        programs.setdefault(exe, (props.get("ENVIRONMENT", []), props.get("WORKING_DIRECTORY")))
        programs[exe][0].extend(e for e in props.get("ENVIRONMENT", []) if e not in programs[exe][0])
    for test in tests:  # programs with few tests go back to ctest, one test at a time
        command = test.get("command", [])
        if command and counts.get(command[0], GROUP_AT_LEAST) < GROUP_AT_LEAST:
            alone.append(test["name"])
    programs = {exe: v for exe, v in programs.items() if counts[exe] >= GROUP_AT_LEAST}

    def run_program(exe):
        environment, folder = programs[exe]
        env = dict(os.environ)
        env.update(e.split("=", 1) for e in environment)
        done = subprocess.run([exe, "--gtest_brief=1"], cwd=folder, env=env, capture_output=True, text=True)
        return exe, done.returncode, done.stdout[-20000:] + done.stderr[-20000:]

    def run_alone():
        if not alone:
            return "ctest (single tests)", 0, ""
        pattern = "^(" + "|".join(re.escape(n) for n in alone) + ")$"
        done = subprocess.run(["ctest", "--test-dir", args.build_dir, "--output-on-failure", "-j", str(args.j), "-R", pattern],
                              capture_output=True, text=True)
        return "ctest (%d single tests)" % len(alone), done.returncode, done.stdout[-20000:] + done.stderr[-20000:]

    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.j)) as pool:
        # The single tests are the longest part when a label sends a large program there.
        jobs = [pool.submit(run_alone)]
        jobs += [pool.submit(run_program, exe) for exe in sorted(programs, key=lambda e: -counts[e])]
        for job in concurrent.futures.as_completed(jobs):
            name, status, output = job.result()
            print(("passed  " if status == 0 else "FAILED  ") + name, flush=True)
            if status != 0:
                failed = True
                print(output, flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
