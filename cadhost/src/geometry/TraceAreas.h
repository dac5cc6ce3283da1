// The closed areas that a boundary set forms, each with its islands as holes, and the search
// for the area around a point: the tracing behind -BOUNDARY and -HATCH.
#pragma once

#include <vector>

#include <TopoDS_Face.hxx>

#include "gegeom.h"
#include "geometry/TraceCurves.h"

namespace cadhost {

class TraceAreas {
public:
    // Splits the curves against each other into the smallest closed areas. An area whose
    // boundary is not closed, because a gap opens it to the outside, is not among them.
    explicit TraceAreas(const TraceCurves& curves);

    // True when the geometry kernel could not split the curves; there are no areas then.
    bool failed() const { return m_failed; }
    int count() const { return static_cast<int>(m_faces.size()); }

    // The index of the smallest closed area around the point (its XY), or -1 when no closed
    // area surrounds it: outside everything, in an area open to the outside, or on a curve.
    int areaAt(const AcGePoint3d& point) const;

    // The area as one face of the XY plane: its outer boundary, and the outer boundary of every
    // island inside it (loops of curves that do not touch it) as a hole. Curves that end inside
    // the area without closing anything are left out.
    TopoDS_Face face(int index) const;
    // The area inside its outer boundary alone, islands filled in.
    TopoDS_Face outline(int index) const;

private:
    struct Area {
        TopoDS_Face face;
        double minX, minY, maxX, maxY;
    };
    std::vector<Area> m_faces;
    bool m_failed = false;
};

}  // namespace cadhost
