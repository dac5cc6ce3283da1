// What -BOUNDARY and -HATCH see of tracing: the boundary set, and the smallest closed area
// around each internal point picked against it, as faces of the world XY plane. Sets of
// lines, arcs and circles are traced on the drawing's exact arrangement; sets with other
// curves the general way (every curve split against every other).
#pragma once

#include <memory>
#include <vector>

#include <TopoDS_Face.hxx>

#include "dbentities.h"
#include "dbobject.h"
#include "gegeom.h"
#include "trace/PlaneCurve.h"

namespace cadhost {

// The candidate set that internal points are traced against: every visible curve of model
// space (the current viewport), or the entities chosen with New.
struct BoundarySet {
    bool chosen = false;  // false: the current viewport
    std::vector<AcDbObjectId> ids;
};

class TraceAreas;

// The areas picked in one run of a command. The boundary set is read at the first point
// traced against it and kept for the points after it: what the command makes is not traced
// against.
class PointTracer {
public:
    enum class Result {
        Picked,
        NotFound,       // no closed area around the point (outside, open, on a curve)
        AlreadyPicked,  // the area was picked before in this run
        Failed          // the curves could not be split into areas
    };

    explicit PointTracer(AcDbDatabase& database);
    ~PointTracer();

    const BoundarySet& boundarySet() const { return m_set; }
    void setBoundarySet(const BoundarySet& set);

    Result trace(const AcGePoint3d& point);

    // The picked areas in order: with their islands as holes, or their outer boundaries alone.
    // An area that could not be made is a null face.
    std::vector<TopoDS_Face> pickedFaces(bool islands) const;
    std::size_t pickedCount() const { return m_picked.size(); }
    TopoDS_Face pickedFace(std::size_t index, bool islands) const;
    // The picked area as one closed polyline, when it can be one (no islands, or islands
    // left out; straight and circular edges); null otherwise.
    std::unique_ptr<AcDbPolyline> pickedPolyline(std::size_t index, bool islands) const;

private:
    struct Pick {
        // Made when first asked for from the exact path's loops; straight away where the face
        // has holes.
        mutable TopoDS_Face face, outline;
        PlaneLoop outer;  // the exact path's, where the face has no holes
        bool holes = false;
        AcGePoint3d point;  // picked
        // The general path's areas and index, or the arrangement's face and generation.
        std::shared_ptr<const TraceAreas> areas;
        int index = -1;
        const void* identity = nullptr;
        unsigned long long generation = 0;
    };
    enum class Path { Unknown, Exact, General };

    Result traceExact(const AcGePoint3d& point);
    Result traceGeneral(const AcGePoint3d& point);

    AcDbDatabase& m_database;
    BoundarySet m_set;
    Path m_path = Path::Unknown;  // for the set as it stands
    std::shared_ptr<const TraceAreas> m_viewportAreas, m_setAreas;
    std::vector<Pick> m_picked;
};

}  // namespace cadhost
