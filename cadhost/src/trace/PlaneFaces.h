// Traced faces of the exact arrangement as Open CASCADE faces of the world XY plane, the form
// the boundaries and hatches are made from.
#pragma once

#include <vector>

#include <TopoDS_Face.hxx>

#include "trace/PlaneCurve.h"

namespace cadhost {

// The face inside the outer loop (counter-clockwise) with the holes (clockwise) cut out;
// a null face when a loop does not make a wire.
TopoDS_Face faceOfLoops(const PlaneLoop& outer, const std::vector<PlaneLoop>& holes);

}  // namespace cadhost
