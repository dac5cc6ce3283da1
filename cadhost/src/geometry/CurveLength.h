// Exact lengths of Open CASCADE edges: adaptive Gauss-Kronrod integration of the speed over
// each smooth span of the curve.
#pragma once

#include <TopoDS_Edge.hxx>

namespace cadhost {

// The edge's length to 1e-12 relative (ellipses, splines, any curve the kernel evaluates);
// false when the kernel cannot evaluate the curve or the integration does not reach 1e-9.
bool edgeLength(const TopoDS_Edge& edge, double& length);

}  // namespace cadhost
