// Traces internal points on the drawing's exact arrangement where the set allows it, and the
// general way otherwise.
#include "trace/PointTracer.h"

#include <algorithm>
#include <cmath>

#include "trace/DrawingArrangement.h"
#include "trace/PlaneFaces.h"
#include "trace/TraceAreas.h"
#include "trace/TraceCurves.h"

namespace cadhost {
namespace {

// A curve's end this close to another curve, relative to its coordinates, may be meant to meet
// it; the general path's tolerance comes to about this much of a set's size.
constexpr double kMeetDistance = 1e-9;

// Whether a curve that does not end at p passes a hair from it.
bool missedByAHair(const PlanarArrangement& arrangement, const PlanePoint& p) {
    return arrangement.passesNear(p, kMeetDistance * std::max(std::fabs(p.x), std::fabs(p.y)));
}

// Whether a curve passes a hair from a vertex of the loop: the general path joins such a
// curve to the vertex, which may close a gap through which the face runs on here.
bool vertexMissedByAHair(const PlanarArrangement& arrangement, const PlaneLoop& loop) {
    for (const PlaneCurve& curve : loop)
        if (curve.kind != PlaneCurve::Kind::Circle && missedByAHair(arrangement, curve.start))
            return true;
    return false;
}

}  // namespace

PointTracer::PointTracer(AcDbDatabase& database) : m_database(database) {}
PointTracer::~PointTracer() = default;

void PointTracer::setBoundarySet(const BoundarySet& set) {
    if (set.chosen && !(m_set.chosen && m_set.ids == set.ids)) m_setAreas.reset();
    if (set.chosen != m_set.chosen || set.ids != m_set.ids) m_path = Path::Unknown;
    m_set = set;
}

PointTracer::Result PointTracer::trace(const AcGePoint3d& point) {
    if (m_path == Path::Unknown) {
        const bool exact =
            DrawingArrangement::of(m_database)
                .update(m_set.chosen ? m_set.ids : visibleModelSpaceEntities(m_database));
        m_path = exact ? Path::Exact : Path::General;
    }
    if (m_path == Path::Exact) {
        const Result result = traceExact(point);
        if (result != Result::Failed) return result;
    }
    return traceGeneral(point);
}

PointTracer::Result PointTracer::traceExact(const AcGePoint3d& point) {
    const PlanarArrangement& arrangement = DrawingArrangement::of(m_database).arrangement();
    PlanarArrangement::Face face;
    if (arrangement.locate(point.x, point.y, face) != PlanarArrangement::Location::Face)
        return Result::NotFound;
    // A curve ending a hair from another, or passing a hair from a corner of the face, may be
    // meant to meet it: the general path, which joins curves within its tolerance, decides
    // such a face.
    for (const PlanePoint& end : face.danglingEnds)
        if (missedByAHair(arrangement, end)) return Result::Failed;
    if (vertexMissedByAHair(arrangement, face.outer)) return Result::Failed;
    for (const PlaneLoop& hole : face.holes)
        if (vertexMissedByAHair(arrangement, hole)) return Result::Failed;
    Pick pick;
    pick.identity = face.identity;
    pick.generation = arrangement.generation();
    for (const Pick& picked : m_picked)
        if (picked.identity == pick.identity && picked.generation == pick.generation)
            return Result::AlreadyPicked;
    pick.face = faceOfLoops(face.outer, face.holes);
    pick.outline = face.holes.empty() ? pick.face : faceOfLoops(face.outer, {});
    if (pick.face.IsNull() || pick.outline.IsNull()) return Result::Failed;
    m_picked.push_back(pick);
    return Result::Picked;
}

PointTracer::Result PointTracer::traceGeneral(const AcGePoint3d& point) {
    std::shared_ptr<const TraceAreas>& areas = m_set.chosen ? m_setAreas : m_viewportAreas;
    if (!areas)
        areas = std::make_shared<const TraceAreas>(m_set.chosen ? gatherTraceCurves(m_set.ids)
                                                                : gatherTraceCurves(m_database));
    if (areas->failed()) return Result::Failed;
    const int area = areas->areaAt(point);
    if (area < 0) return Result::NotFound;
    for (const Pick& picked : m_picked)
        if (picked.areas == areas && picked.index == area) return Result::AlreadyPicked;
    Pick pick;
    pick.areas = areas;
    pick.index = area;
    m_picked.push_back(pick);
    return Result::Picked;
}

std::vector<TopoDS_Face> PointTracer::pickedFaces(bool islands) const {
    std::vector<TopoDS_Face> faces;
    for (const Pick& pick : m_picked) {
        if (pick.areas)
            faces.push_back(islands ? pick.areas->face(pick.index)
                                    : pick.areas->outline(pick.index));
        else
            faces.push_back(islands ? pick.face : pick.outline);
    }
    return faces;
}

}  // namespace cadhost
