// The curves of an entity as the exact arrangement holds them: lines, circular arcs and
// circles in world XY.
#pragma once

#include <vector>

#include "dbentities.h"
#include "trace/PlaneCurve.h"

namespace cadhost {

// Appends the entity's curves; level curves at any height lie on XY, tilted ones and
// hatches give none. False when the entity has a curve that is not a line or a circular arc
// (an ellipse, a spline, a construction line or ray): a trace with it takes the general path.
bool entityPlaneCurves(const AcDbEntity& entity, std::vector<PlaneCurve>& curves);

}  // namespace cadhost
