// The divide-line search's settings from ZOR4Morvat.ini beside the module file.
#pragma once

#include "host/HostServices.h"

struct DivideSettings {
    double tolerance;      // "EPS": largest accepted difference of the two area sums
    Adesk::Int32 maxLoop;  // "MAXLOOP": trials that may miss the tolerance, signed
};

// Reads section "Region" anew. A missing file, section or key gives its default (EPS 0.0,
// MAXLOOP 1); so does a module path that does not fit its buffers.
DivideSettings ReadDivideSettings();
