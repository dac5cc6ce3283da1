// Near touches of two tracing curves: where an arc and another curve come within a hair of
// each other without meeting, away from their ends, as arcs a hair from tangency do.
#pragma once

#include "trace/PlaneCurve.h"

namespace cadhost {

// Whether the curves, one of them an arc or circle, come closest at points inside both
// (farther than the distance from every end) and there lie apart, but by no more than the
// distance. Two segments never do: they come closest at an end of one of them.
bool nearlyTouch(const PlaneCurve& a, const PlaneCurve& b, double distance);

}  // namespace cadhost
