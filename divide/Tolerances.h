// The region division's tolerances, all in one place. Each is the rounding of something the
// host computes for the region (a coordinate, a traced area, a sum of them), worked out from
// the region's measures; none is a distance within which a trial line is moved onto a vertex.
#pragma once

#include "host/HostServices.h"

// What the tolerances scale with: the measured region's area, perimeter and extents.
struct RegionMeasures {
    double area;
    double perimeter;
    AcGePoint2d extentsMin;
    AcGePoint2d extentsMax;
};

struct DivideTolerances {
    // Points this close are one point: what rounding leaves of equal coordinates, a few units
    // in the last place of the region's largest coordinate or size. A vertex that the host
    // reports once for each of its edges comes out as one point; two crossings that far apart
    // are told apart.
    double samePoint;
    // What rounding moves one traced area, or the sum of a trial's traced areas, by: the
    // boundary's points are rounded to doubles and its area summed from them, around the
    // region and along the scan line both ways.
    double areaRounding;
    // How far left + right may miss the region's area before a trial counts as mismeasured:
    // 1e-9 of the area, or the search tolerance where that is tighter (so each printed half
    // is within the search tolerance of half the area), but never below the rounding.
    double sumLimit;
    // The smallest miss of the halves (or of a share) that the search can be sure to reach:
    // twice the area rounding, as the two sides are each measured to it, and what one unit in
    // the last place of X moves the left area by. Where the search tolerance is finer, the
    // best line within this is accepted, and said to be.
    double reachable;
    // How far the faces rebuilt from polylines fitted to splines may miss the picked region's
    // area: the host fits them to 1e-10 of the region's size, which moves the area by no more
    // than that times the perimeter. A face told wrong misses it by a whole loop.
    double rebuiltLimit;
};

// The tolerances for a region with these measures and the search tolerance eps.
DivideTolerances TolerancesOf(const RegionMeasures& region, double eps);
