// Intersection points of two entities seen from above (projected on the world XY plane).
#pragma once

#include <vector>

#include "dbentities.h"

namespace cadhost {

// Appends the points where the curves of a and b cross or touch on XY, with a's height.
// Points come edge by edge of a in a's order and along each edge; a point at a vertex shared
// by two of a's edges (or met by two of b's edges) is reported once per edge pair, the
// copies next to each other. Tangent points are reported as met. A stretch where the two
// overlap gives its two end points. Construction lines and rays count as unbounded.
Acad::ErrorStatus intersectEntities(const AcDbEntity& a, const AcDbEntity& b,
                                    AcGePoint3dArray& points);

// The same in closed form, appended to found, when one entity is a line (AcDbLine, AcDbXline,
// AcDbRay) and the other is made of lines and circular arcs; false, nothing appended, else.
bool intersectStraight(const AcDbEntity& a, const AcDbEntity& b, std::vector<AcGePoint3d>& found);

// The same through Open CASCADE's intersector for every kind of curve, appended to found:
// what intersectEntities answers where it has no closed form.
Acad::ErrorStatus intersectCurves(const AcDbEntity& a, const AcDbEntity& b,
                                  std::vector<AcGePoint3d>& found);

// The intersection call of every entity class: mode kOnBothOperands on a plane parallel to
// XY (eNotApplicable for the extending modes and other planes).
Acad::ErrorStatus intersectWithChecked(const AcDbEntity& self, const AcDbEntity* other,
                                       AcDb::Intersect type, const AcGePlane& plane,
                                       AcGePoint3dArray& points);

}  // namespace cadhost
