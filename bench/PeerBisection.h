// The same bisection as Morvat's, run by the benchmark's peers on the region's polygon: GEOS
// through its C API in this process, and a shapely script in a Python process of its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "BenchShapes.h"

namespace bench {

// The search's settings, as the benchmark's settings file gives them to the module.
struct BisectionSettings {
    double eps;   // the left and right areas may differ by this much
    int maxLoop;  // trials that may miss eps before the search gives up (maxLoop + 1 at most)
};

// What one run of a peer's bisection did.
struct PeerRun {
    double seconds = 0.0;  // the polygon made and every trial, start-up excluded
    int trials = 0;        // clips of both sides
    bool found = false;    // a trial met eps
    double x = 0.0;        // the last trial's X
};

// Bisection on GEOS: the polygon clipped at each trial X by a box on either side
// (GEOSIntersection_r), the two areas compared (GEOSArea_r), the same start, stop and limit
// as the module's search. False with a reason when GEOS fails.
bool geosBisection(const std::vector<Point>& polygon, const BisectionSettings& settings,
                   PeerRun& run, std::string& error);

// Runs bench/morvat_shapely.py with /usr/bin/python3 on the polygon (written to a file in
// folder) repeat times in one process; each run is timed by the script itself. False with a
// reason when the script cannot run (no shapely, no Python).
bool shapelyBisection(const std::vector<Point>& polygon, const BisectionSettings& settings,
                      int repeat, const std::filesystem::path& folder, std::vector<PeerRun>& runs,
                      std::string& error);

}  // namespace bench
