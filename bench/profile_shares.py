#!/usr/bin/env python3
# Splits a perf profile of one morvat_bench case into where the time went: tracing, AREA,
# the other host commands, the command runner itself, intersections, the module and set-up.
# usage: perf script -i morvat.perf | bench/profile_shares.py
import collections
import re
import sys

HANDLER = re.compile(r"^cadhost::(?:\(anonymous namespace\)::)?(\w+)Command$")
# Parts of a tracing command, looked for below its handler, first match from the outside in.
TRACE_PARTS = [
    ("gathering the curves", "gatherTraceCurves"),
    ("fuse and graph (BOPAlgo)", "TraceGraph::TraceGraph"),
    ("exact classification (BRepClass)", "BRepClass_"),
]


def category(frames):
    """frames: symbol names, outermost first."""
    if "main" not in frames:
        return "stack cut short or outside main", None
    nested = False
    for i, f in enumerate(frames):
        if f.startswith("acedCmd") or f.startswith("acedCommand"):
            nested = True
            continue
        m = HANDLER.search(f)
        if nested and m:
            name = m.group(1)
            if name in ("boundary", "hatch"):
                below = frames[i + 1:]
                for part, key in TRACE_PARTS:
                    if any(key in g for g in below):
                        return "tracing (-BOUNDARY, -HATCH)", part
                return "tracing (-BOUNDARY, -HATCH)", "the rest of tracing"
            if name == "area":
                return "AREA", None
            return "other host commands (%s)" % name, None
        if not nested and ("intersectEntities" in f or f.endswith("::intersectWith")):
            return "intersections (scan line, inside tests)", None
    if nested:
        return "command runner (outside the commands)", None
    if any("MorvatCase::run" in f for f in frames):
        return "the module's own work and the database", None
    return "set-up (module load, drawing, start)", None


def samples(lines):
    frames = []
    for line in lines:
        line = line.rstrip("\n")
        if not line.strip():
            if frames:
                yield frames
            frames = []
        elif line.startswith("\t") or line.startswith(" "):
            parts = line.strip().split(" ", 1)
            if len(parts) == 2:
                sym = parts[1].rsplit(" (", 1)[0]
                sym = re.sub(r"\+0x[0-9a-f]+$", "", sym)
                frames.append(sym)
        else:
            frames = []
    if frames:
        yield frames


totals = collections.Counter()
parts = collections.Counter()
count = 0
for leaf_first in samples(sys.stdin):
    cat, part = category(list(reversed(leaf_first)))
    totals[cat] += 1
    if part:
        parts[part] += 1
    count += 1

if not count:
    sys.exit("no samples")
print("| where | share |")
print("|---|---:|")
for cat, n in totals.most_common():
    print("| %s | %.1f %% |" % (cat, 100.0 * n / count))
    if cat.startswith("tracing"):
        for part, m in parts.most_common():
            print("| &nbsp;&nbsp;of which %s | %.1f %% |" % (part, 100.0 * m / count))
print("\n%d samples" % count)
