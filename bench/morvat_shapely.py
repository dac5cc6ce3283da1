#!/usr/bin/python3
# The benchmark's shapely peer: Morvat's bisection as a user would script it, the polygon
# clipped at each trial X by a box on either side and the two areas compared.
# usage: morvat_shapely.py POINTS_FILE EPS MAXLOOP REPEAT
# POINTS_FILE holds one "x y" line per vertex. Prints one line per run:
# run seconds=S trials=T found=0|1 x=X   (seconds: the polygon made and every trial)
import sys
import time

from shapely.geometry import Polygon, box


def bisect(points, eps, max_loop):
    start = time.perf_counter()
    shape = Polygon(points)
    xmin, ymin, xmax, ymax = shape.bounds
    margin = max(xmax - xmin, ymax - ymin)
    lower, upper = xmin, xmax
    trials = missed = 0
    found = False
    x = lower
    while True:
        middle = (lower + upper) * 0.5
        if not (lower < middle < upper):
            break
        x = middle
        left = shape.intersection(box(xmin - margin, ymin - margin, x, ymax + margin)).area
        right = shape.intersection(box(x, ymin - margin, xmax + margin, ymax + margin)).area
        trials += 1
        if abs(right - left) <= eps:
            found = True
            break
        if left < right:
            lower = x
        else:
            upper = x
        missed += 1
        if missed > max_loop:
            break
    return time.perf_counter() - start, trials, found, x


def main():
    path, eps, max_loop, repeat = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    with open(path) as f:
        points = [tuple(float(v) for v in line.split()) for line in f if line.strip()]
    for _ in range(repeat):
        seconds, trials, found, x = bisect(points, eps, max_loop)
        print("run seconds=%.6f trials=%d found=%d x=%.17g" % (seconds, trials, found, x))
        sys.stdout.flush()


main()
