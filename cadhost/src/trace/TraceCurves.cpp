// Gathers the boundary set, from model space's visible curves or from given entities, and
// puts its curves into the tracing frame.
#include "trace/TraceCurves.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <ShapeFix_ShapeTolerance.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Vec.hxx>

#include "db/Opened.h"
#include "db/ShownEntities.h"
#include "dbentities.h"
#include "dbsymtab.h"
#include "geometry/EdgeCurves.h"
#include "geometry/EntityEdges.h"
#include "geometry/ShapeTools.h"

namespace cadhost {
namespace {

// The frame's scale brings the set's larger side to [2^7, 2^8): Open CASCADE's 1e-7 is then
// under 1e-9 of the set's size, far below any distance that matters, and far above the
// rounding of coordinates that size.
constexpr int kFrameExponent = 7;
// A curve whose height varies by more than this fraction of its extent on XY is tilted.
constexpr double kTilt = 1e-7;
// Curve ends closer than this many last digits of the coordinates are one point: that is how
// far apart the computed end of an arc and its neighbour's vertex can come out.
constexpr double kWeldDigits = 16.0;

// The value of the last digit of a double of that magnitude; 0 for 0.
double lastDigit(double magnitude) {
    if (!(magnitude > 0.0) || !std::isfinite(magnitude)) return 0.0;
    return std::ldexp(1.0, std::ilogb(magnitude) - 52);
}

// An unbounded line: its base point, unit direction on XY, and whether it runs one way only.
struct Unbounded {
    double x, y, dx, dy;
    bool ray;
};

// A bounded curve lying level at some height.
struct LevelEdge {
    TopoDS_Edge edge;
    double height;
};

// One bounded curve on its way into the frame: its curve there and the points it ends at.
struct FramePiece {
    Handle(Geom_Curve) curve;
    double first = 0.0, last = 0.0;
    gp_Pnt ends[2];
    bool closed = false;  // one vertex at both ends
    TopAbs_Orientation orientation = TopAbs_FORWARD;
};

int findRoot(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] =
            parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

// The pieces as edges of the frame. Ends within `weld` of each other share one vertex, whose
// tolerance covers every curve end that meets there, so that curves which meet in the world
// data still meet however much the frame enlarges the data's rounding.
void buildFrameEdges(const std::vector<FramePiece>& pieces, double weld,
                     std::vector<TopoDS_Edge>& edges) {
    const size_t ends = 2 * pieces.size();
    auto point = [&](size_t end) -> const gp_Pnt& { return pieces[end / 2].ends[end % 2]; };
    std::vector<int> parent(ends);
    std::iota(parent.begin(), parent.end(), 0);
    for (size_t p = 0; p < pieces.size(); ++p)
        if (pieces[p].closed) parent[2 * p + 1] = static_cast<int>(2 * p);
    std::vector<size_t> byX(ends);
    std::iota(byX.begin(), byX.end(), 0);
    std::sort(byX.begin(), byX.end(),
              [&](size_t a, size_t b) { return point(a).X() < point(b).X(); });
    for (size_t i = 0; i < ends; ++i) {
        const gp_Pnt& a = point(byX[i]);
        for (size_t j = i + 1; j < ends && point(byX[j]).X() - a.X() <= weld; ++j) {
            const gp_Pnt& b = point(byX[j]);
            if (std::hypot(b.X() - a.X(), b.Y() - a.Y()) <= weld)
                parent[static_cast<size_t>(findRoot(parent, static_cast<int>(byX[i])))] =
                    findRoot(parent, static_cast<int>(byX[j]));
        }
    }

    // Each group's vertex stands at its root's point.
    std::vector<double> tolerance(ends, Precision::Confusion());
    for (size_t end = 0; end < ends; ++end) {
        const size_t root = static_cast<size_t>(findRoot(parent, static_cast<int>(end)));
        tolerance[root] = std::max(tolerance[root], point(root).Distance(point(end)) * 1.000001);
    }
    std::vector<TopoDS_Vertex> vertices(ends);
    auto vertexOf = [&](size_t end) -> size_t {
        const size_t root = static_cast<size_t>(findRoot(parent, static_cast<int>(end)));
        if (vertices[root].IsNull()) {
            vertices[root] = BRepBuilderAPI_MakeVertex(point(root)).Vertex();
            if (tolerance[root] > Precision::Confusion())
                ShapeFix_ShapeTolerance().SetTolerance(vertices[root], tolerance[root]);
        }
        return root;
    };
    for (size_t p = 0; p < pieces.size(); ++p) {
        const FramePiece& piece = pieces[p];
        const size_t start = vertexOf(2 * p), end = vertexOf(2 * p + 1);
        if (!piece.closed && start == end) {
            // Both ends welded: unless it reaches away from them, the piece bounds nothing.
            const gp_Pnt middle = piece.curve->Value(0.5 * (piece.first + piece.last));
            if (middle.Distance(point(start)) <= tolerance[start]) continue;
        }
        BRepBuilderAPI_MakeEdge maker(piece.curve, vertices[start], vertices[end], piece.first,
                                      piece.last);
        if (!maker.IsDone()) continue;
        TopoDS_Edge edge = maker.Edge();
        edge.Orientation(piece.orientation);
        edges.push_back(edge);
    }
}

// Collects curves in world coordinates, then puts them into a frame fitted to them all.
class Gathering {
public:
    // The entity's curves; a hatch gives none.
    void add(const AcDbEntity& entity) {
        if (entity.isKindOf(AcDbHatch::desc())) return;
        const AcDbXline* xline = AcDbXline::cast(&entity);
        const AcDbRay* ray = AcDbRay::cast(&entity);
        if (xline || ray) {
            const AcGePoint3d base = xline ? xline->basePoint() : ray->basePoint();
            const AcGeVector3d dir = (xline ? xline->unitDir() : ray->unitDir()).normal();
            const double flat = std::hypot(dir.x, dir.y);
            if (!(flat > 0.0) || std::fabs(dir.z) > kTilt * flat) return;
            m_unbounded.push_back({base.x, base.y, dir.x / flat, dir.y / flat, ray != nullptr});
            return;
        }
        for (const TopoDS_Edge& edge : entityEdges(entity, 0.0)) addLevel(edge);
    }

    TraceCurves finish() {
        TraceCurves curves;
        double x0 = 0.0, y0 = 0.0, x1 = -1.0, y1 = -1.0;
        if (!worldBox(x0, y0, x1, y1)) return curves;
        const double size = std::max(x1 - x0, y1 - y0);
        const double magnitude =
            std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
        TraceFrame& frame = curves.frame;
        if (size > 0.0)
            frame.scale = std::ldexp(1.0, std::clamp(kFrameExponent - std::ilogb(size), -900, 900));
        const double digit = lastDigit(magnitude);
        const double cx = 0.5 * (x0 + x1), cy = 0.5 * (y0 + y1);
        frame.originX = digit > 0.0 ? std::round(cx / digit) * digit : cx;
        frame.originY = digit > 0.0 ? std::round(cy / digit) * digit : cy;
        const gp_Pnt2d low = frame.toFrame(x0, y0), high = frame.toFrame(x1, y1);
        curves.minX = low.X();
        curves.minY = low.Y();
        curves.maxX = high.X();
        curves.maxY = high.Y();

        std::vector<FramePiece> pieces;
        pieces.reserve(m_bounded.size());
        for (const LevelEdge& level : m_bounded) {
            FramePiece piece;
            if (toFrame(level, frame, piece)) pieces.push_back(piece);
        }
        buildFrameEdges(pieces, kWeldDigits * digit * frame.scale, curves.edges);

        // Unbounded lines reach well past the box on every side, about the point of each that is
        // nearest the box's centre: every crossing that can close an area lies on the part of
        // them that is kept, wherever their base points lie.
        const double frameSize = std::max(curves.maxX - curves.minX, curves.maxY - curves.minY);
        const double reach = frameSize > 0.0 ? 11.0 * frameSize : 1e3;
        const double midX = 0.5 * (curves.minX + curves.maxX);
        const double midY = 0.5 * (curves.minY + curves.maxY);
        for (const Unbounded& line : m_unbounded) {
            const gp_Pnt2d base = frame.toFrame(line.x, line.y);
            const double along = (midX - base.X()) * line.dx + (midY - base.Y()) * line.dy;
            double from = along - reach;
            const double to = along + reach;
            if (line.ray) {
                if (!(to > 0.0)) continue;  // it runs away from everything
                from = std::max(from, 0.0);
            }
            BRepBuilderAPI_MakeEdge maker(
                gp_Pnt(base.X() + from * line.dx, base.Y() + from * line.dy, 0.0),
                gp_Pnt(base.X() + to * line.dx, base.Y() + to * line.dy, 0.0));
            if (maker.IsDone()) curves.edges.push_back(maker.Edge());
        }
        return curves;
    }

private:
    // Keeps the edge when it lies level (its height then), and grows the box by it.
    void addLevel(const TopoDS_Edge& edge) {
        Bnd_Box box;
        BRepBndLib::Add(edge, box, false);
        if (box.IsVoid()) return;
        box.SetGap(0.0);  // the curve's own extent, not grown by its tolerance
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        if (z1 - z0 > kTilt * std::max(x1 - x0, y1 - y0)) return;
        m_bounded.push_back({edge, 0.5 * (z0 + z1)});
        m_box.Add(gp_Pnt(x0, y0, 0.0));
        m_box.Add(gp_Pnt(x1, y1, 0.0));
    }

    // The box every closed area lies in: the bounded curves' extents, grown by the unbounded
    // lines' crossings, since an area closed by unbounded lines alone has its corners there.
    // Where an unbounded line crosses a bounded curve lies inside the curves' extents already,
    // so its base point, which may lie anywhere along it, counts only when there are no
    // bounded curves. False when there is nothing.
    bool worldBox(double& x0, double& y0, double& x1, double& y1) const {
        double z0 = 0.0, z1 = 0.0;
        bool any = !m_box.IsVoid();
        if (any) m_box.Get(x0, y0, z0, x1, y1, z1);
        auto include = [&](double x, double y) {
            if (!any) {
                x0 = x1 = x;
                y0 = y1 = y;
                any = true;
                return;
            }
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        };
        if (!any)
            for (const Unbounded& line : m_unbounded) include(line.x, line.y);
        if (!any || m_unbounded.size() < 2) return any;
        // Crossings far beyond everything else come from nearly parallel lines; an area that
        // reaches that far is taken as open. Without any extent, every crossing counts.
        const double size = std::max(x1 - x0, y1 - y0);
        const double far = 1e4 * size;
        const double cx = 0.5 * (x0 + x1), cy = 0.5 * (y0 + y1);
        std::vector<std::pair<double, double>> crossings;
        for (size_t i = 0; i < m_unbounded.size(); ++i) {
            for (size_t j = i + 1; j < m_unbounded.size(); ++j) {
                const Unbounded& a = m_unbounded[i];
                const Unbounded& b = m_unbounded[j];
                const double det = a.dx * b.dy - a.dy * b.dx;
                if (std::fabs(det) < 1e-12) continue;
                const double t = ((b.x - a.x) * b.dy - (b.y - a.y) * b.dx) / det;
                const double x = a.x + t * a.dx, y = a.y + t * a.dy;
                if (size == 0.0 || (std::fabs(x - cx) < far && std::fabs(y - cy) < far))
                    crossings.emplace_back(x, y);
            }
        }
        for (const auto& crossing : crossings) include(crossing.first, crossing.second);
        return true;
    }

    // The edge's curve moved into the frame; false for an edge without a curve.
    static bool toFrame(const LevelEdge& level, const TraceFrame& frame, FramePiece& piece) {
        const TopoDS_Edge forward = TopoDS::Edge(level.edge.Oriented(TopAbs_FORWARD));
        double first = 0.0, last = 0.0;
        const Handle(Geom_Curve) curve = edgeCurve3d(forward, first, last);
        if (curve.IsNull() || !(last > first)) return false;
        const gp_Trsf toFrame = frame.toFrameTrsf(level.height);
        piece.curve = Handle(Geom_Curve)::DownCast(curve->Transformed(toFrame));
        if (piece.curve.IsNull()) return false;
        piece.first = curve->TransformedParameter(first, toFrame);
        piece.last = curve->TransformedParameter(last, toFrame);
        if (!(piece.last > piece.first)) return false;
        piece.ends[0] = piece.curve->Value(piece.first);
        piece.ends[1] = piece.curve->Value(piece.last);
        TopoDS_Vertex start, end;
        TopExp::Vertices(forward, start, end);
        piece.closed = !start.IsNull() && start.IsSame(end);
        piece.orientation = level.edge.Orientation();
        return true;
    }

    std::vector<LevelEdge> m_bounded;
    std::vector<Unbounded> m_unbounded;
    Bnd_Box m_box;  // of the bounded curves on XY
};

}  // namespace

gp_Trsf TraceFrame::toFrameTrsf(double height) const {
    // scale * p - scale * origin: the scale is a power of two, so both products are exact and
    // the one sum rounds as (p - origin) would.
    gp_Trsf trsf;
    trsf.SetScale(gp::Origin(), scale);
    trsf.SetTranslationPart(gp_Vec(-originX * scale, -originY * scale, -height * scale));
    return trsf;
}

gp_Trsf TraceFrame::toWorldTrsf() const {
    gp_Trsf trsf;
    trsf.SetScale(gp::Origin(), 1.0 / scale);
    trsf.SetTranslationPart(gp_Vec(originX, originY, 0.0));
    return trsf;
}

TopoDS_Shape TraceFrame::toWorld(const TopoDS_Shape& shape) const {
    if (shape.IsNull() || isIdentity()) return shape;
    try {
        BRepBuilderAPI_Transform moved(shape, toWorldTrsf(), true);
        if (!moved.IsDone()) return TopoDS_Shape();
        return moved.Shape();
    } catch (const Standard_Failure&) {
        return TopoDS_Shape();
    }
}

std::vector<AcDbObjectId> visibleModelSpaceEntities(AcDbDatabase& database) {
    std::vector<AcDbObjectId> ids;
    AcDbObjectId modelSpaceId;
    {
        const Opened<AcDbBlockTable> table(database.blockTableId(), AcDb::kForRead);
        if (!table || table->getAt(ACDB_MODEL_SPACE, modelSpaceId) != Acad::eOk) return ids;
    }
    const Opened<AcDbBlockTableRecord> modelSpace(modelSpaceId, AcDb::kForRead);
    if (!modelSpace) return ids;

    ShownEntities shown;
    AcDbBlockTableRecordIterator* iterator = nullptr;
    if (modelSpace->newIterator(iterator) == Acad::eOk) {
        for (; !iterator->done(); iterator->step()) {
            AcDbObjectId id;
            if (iterator->getEntityId(id) != Acad::eOk) continue;
            const Opened<AcDbEntity> entity(id, AcDb::kForRead);
            if (entity && shown.isShown(*entity)) ids.push_back(id);
        }
        delete iterator;
    }
    return ids;
}

TraceCurves gatherTraceCurves(AcDbDatabase& database) {
    Gathering gathering;
    for (const AcDbObjectId& id : visibleModelSpaceEntities(database)) {
        const Opened<AcDbEntity> entity(id, AcDb::kForRead);
        if (entity) gathering.add(*entity);
    }
    return gathering.finish();
}

TraceCurves gatherTraceCurves(const std::vector<AcDbObjectId>& ids) {
    std::vector<AcDbObjectId> distinct = ids;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    Gathering gathering;
    for (const AcDbObjectId& id : distinct) {
        const Opened<AcDbEntity> entity(id, AcDb::kForRead);
        if (entity) gathering.add(*entity);
    }
    return gathering.finish();
}

std::vector<TopoDS_Wire> closedLoopsOf(const std::vector<AcDbObjectId>& ids, size_t& leftOut) {
    std::vector<TopoDS_Wire> loops;
    leftOut = 0;
    auto addLoop = [&](const std::vector<TopoDS_Edge>& edges) {
        BRepBuilderAPI_MakeWire maker;
        for (const TopoDS_Edge& edge : edges) {
            maker.Add(edge);
            if (!maker.IsDone()) return false;
        }
        if (edges.empty() || !maker.IsDone() || faceFromWire(maker.Wire()).IsNull()) return false;
        loops.push_back(maker.Wire());
        return true;
    };
    for (const AcDbObjectId& id : ids) {
        const Opened<AcDbEntity> entity(id, AcDb::kForRead);
        if (!entity) {
            ++leftOut;
            continue;
        }
        bool closed = false;
        if (AcDbRegion* region = AcDbRegion::cast(entity.get())) {
            for (const ShapeLoop& loop : shapeLoops(region->shape())) closed |= addLoop(loop.edges);
        } else if (AcDbHatch* hatch = AcDbHatch::cast(entity.get())) {
            for (const ShapeLoop& loop : shapeLoops(hatch->shape())) closed |= addLoop(loop.edges);
        } else if (AcDbCurve* curve = AcDbCurve::cast(entity.get())) {
            if (curve->isClosed()) closed = addLoop(entityEdges(*curve, 0.0));
        }
        if (!closed) ++leftOut;
    }
    return loops;
}

}  // namespace cadhost
