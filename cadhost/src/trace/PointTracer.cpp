// Traces internal points on the drawing's exact arrangement where the set allows it, and the
// general way otherwise.
#include "trace/PointTracer.h"

#include <algorithm>
#include <cmath>

#include "trace/DrawingArrangement.h"
#include "trace/PlaneFaces.h"
#include "trace/TraceAreas.h"
#include "trace/TraceCurves.h"
#include "trace/TraceEntities.h"

namespace cadhost {
namespace {

// A hair where coordinates reach the magnitude: of them, or of the set's size where that is
// larger (near the origin).
double hair(const PlanarArrangement& arrangement, double magnitude) {
    return DrawingArrangement::kMeetDistance * std::max(magnitude, arrangement.extent());
}

// Whether a curve that does not end at p passes a hair from it.
bool missedByAHair(const PlanarArrangement& arrangement, const PlanePoint& p) {
    return arrangement.passesNear(p, hair(arrangement, std::max(std::fabs(p.x), std::fabs(p.y))));
}

// The largest coordinate the curve reaches.
double magnitudeOf(const PlaneCurve& curve) {
    if (curve.kind != PlaneCurve::Kind::Segment)
        return std::max(std::fabs(curve.centre.x), std::fabs(curve.centre.y)) + curve.radius;
    return std::max({std::fabs(curve.start.x), std::fabs(curve.start.y), std::fabs(curve.end.x),
                     std::fabs(curve.end.y)});
}

// Whether a curve passes a hair from a vertex of the loop, or from one of its curves near
// tangency: the general path joins such curves, which may close a gap through which the
// face runs on here.
bool missedByAHair(const PlanarArrangement& arrangement, const PlaneLoop& loop) {
    for (const PlaneCurve& curve : loop) {
        if (curve.kind != PlaneCurve::Kind::Circle && missedByAHair(arrangement, curve.start))
            return true;
        if (arrangement.nearlyTouches(curve, hair(arrangement, magnitudeOf(curve)))) return true;
    }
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
    DrawingArrangement& drawing = DrawingArrangement::of(m_database);
    const PlanarArrangement& arrangement = drawing.arrangement();
    PlanarArrangement::Face face;
    PlanarArrangement::Location location = arrangement.locate(point.x, point.y, face);
    if (location == PlanarArrangement::Location::NeedsLine) {
        drawing.putInHeldLine();
        location = arrangement.locate(point.x, point.y, face);
        // The faces picked so far have new identities now.
        for (Pick& picked : m_picked) {
            if (picked.areas) continue;
            PlanarArrangement::Face again;
            arrangement.locate(picked.point.x, picked.point.y, again);
            picked.identity = again.identity;
            picked.generation = arrangement.generation();
        }
        if (location == PlanarArrangement::Location::NeedsLine) return Result::Failed;
    }
    if (location == PlanarArrangement::Location::OnCurve) return Result::NotFound;
    // A curve ending a hair from another, or passing a hair from the face's boundary, may be
    // meant to meet it: the general path, which joins curves within its tolerance, decides
    // such a face, and a point outside everything where such a gap may be all that opens a
    // boundary round it.
    for (const PlanePoint& end : face.danglingEnds)
        if (missedByAHair(arrangement, end)) return Result::Failed;
    if (location == PlanarArrangement::Location::Unbounded)
        return missedByAHair(arrangement, face.outside) ? Result::Failed : Result::NotFound;
    if (missedByAHair(arrangement, face.outer)) return Result::Failed;
    for (const PlaneLoop& hole : face.holes)
        if (missedByAHair(arrangement, hole)) return Result::Failed;
    Pick pick;
    pick.point = point;
    pick.identity = face.identity;
    pick.generation = arrangement.generation();
    for (const Pick& picked : m_picked)
        if (picked.identity == pick.identity && picked.generation == pick.generation)
            return Result::AlreadyPicked;
    pick.holes = !face.holes.empty();
    if (pick.holes) {
        pick.face = faceOfLoops(face.outer, face.holes);
        pick.outline = faceOfLoops(face.outer, {});
        if (pick.face.IsNull() || pick.outline.IsNull()) return Result::Failed;
    } else {
        if (face.outer.empty()) return Result::Failed;
        pick.outer = std::move(face.outer);
    }
    m_picked.push_back(std::move(pick));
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
    for (size_t i = 0; i < m_picked.size(); ++i) faces.push_back(pickedFace(i, islands));
    return faces;
}

TopoDS_Face PointTracer::pickedFace(size_t index, bool islands) const {
    const Pick& pick = m_picked.at(index);
    if (pick.areas) return islands ? pick.areas->face(pick.index) : pick.areas->outline(pick.index);
    if (!pick.holes && pick.face.IsNull()) pick.face = pick.outline = faceOfLoops(pick.outer, {});
    return islands ? pick.face : pick.outline;
}

std::unique_ptr<AcDbPolyline> PointTracer::pickedPolyline(size_t index, bool islands) const {
    const Pick& pick = m_picked.at(index);
    if (!pick.areas && !pick.holes) {
        // The loop's arcs as bulges, as a polyline of the face would have them.
        std::unique_ptr<AcDbPolyline> polyline = polylineOfLoop(pick.outer);
        if (polyline) return polyline;
    }
    return polylineOfArea(pickedFace(index, islands));
}

}  // namespace cadhost
