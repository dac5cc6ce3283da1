// The entities that -BOUNDARY and -HATCH make of traced areas: faces of the XY plane as
// TraceAreas makes them, outer loop counter-clockwise and holes clockwise.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <TopoDS_Face.hxx>

#include "dbentities.h"
#include "trace/PlaneCurve.h"

namespace cadhost {

// True when the area can be drawn as one closed polyline: no holes, and only straight and
// circular edges.
bool isPolylineArea(const TopoDS_Face& area);

// A closed polyline along the area's outer boundary, counter-clockwise, arcs as bulges.
// Null when the area is not a polyline area.
std::unique_ptr<AcDbPolyline> polylineOfArea(const TopoDS_Face& area);

// The same polyline straight from a traced face's outer loop (counter-clockwise), without
// making the face: each curve's start a vertex, an arc's sweep its bulge, a whole circle two
// half circles. Null when the loop does not run counter-clockwise.
std::unique_ptr<AcDbPolyline> polylineOfLoop(const PlaneLoop& loop);

// A region of the area: its exact edges, islands as holes. Null for a null area.
std::unique_ptr<AcDbRegion> regionOfArea(const TopoDS_Face& area);

// One hatch of all the areas with the given predefined pattern. Null without areas.
std::unique_ptr<AcDbHatch> hatchOfAreas(const std::vector<TopoDS_Face>& areas,
                                        const std::wstring& pattern);

}  // namespace cadhost
