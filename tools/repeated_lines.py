#!/usr/bin/env python3
"""Counts the lines of src/ that stand in runs of 8 or more lines found again
elsewhere (the same lines once white space is folded).

    tools/repeated_lines.py [folder] [--run N] [--list]

Blank lines and lines of punctuation alone ("}", "};", ")") are passed over
before the runs are compared, so that a run is real code. --list prints the
runs found, a pair a line."""
import os
import re
import sys
from collections import defaultdict


def lines_of(path):
    out = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            folded = re.sub(r"\s+", " ", line).strip()
            if not folded or re.fullmatch(r"[{}()\[\];,]*", folded):
                continue
            out.append((number, folded))
    return out


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = args[0] if args else "src"
    run = 8
    if "--run" in sys.argv:
        run = int(sys.argv[sys.argv.index("--run") + 1])
        if str(run) in args:
            args.remove(str(run))
    files = {}
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                files[path] = lines_of(path)
    windows = defaultdict(list)
    for path, lines in files.items():
        for i in range(len(lines) - run + 1):
            key = tuple(text for _, text in lines[i : i + run])
            windows[key].append((path, i))
    repeated = defaultdict(set)
    pairs = []
    for key, places in windows.items():
        if len(places) < 2:
            continue
        for path, i in places:
            repeated[path].update(range(i, i + run))
        pairs.append(places)
    total = sum(len(s) for s in repeated.values())
    counted = sum(len(v) for v in files.values())
    if "--list" in sys.argv:
        for places in pairs:
            print("  ".join(f"{p}:{files[p][i][0]}" for p, i in places))
    print(f"{total} of {counted} lines stand in runs of {run} or more repeated lines")


if __name__ == "__main__":
    main()
