#!/usr/bin/env python3
# Writes a cadhost script that draws an N-sided region (a circle of radius 10 stretched 1.7
# times on its right half, so the dividing line is not in the middle) and runs Morvat on it.
# usage: bench/morvat_script.py N > morvat.scr
import math
import sys

n = int(sys.argv[1]) if len(sys.argv) > 1 else 512
print("PLINE")
for i in range(n):
    a = 2 * math.pi * i / n
    x, y = 10 * math.cos(a), 10 * math.sin(a)
    print("%.9f,%.9f" % (x * 1.7 if x > 0 else x, y))
print("C")
print("REGION\nL\n\nZOOM\nE\nMorvat\n17,0\n")
