// Gathers the boundary set: the visible curves of model space as edges in the XY plane.
#include "geometry/TraceCurves.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Bnd_Box.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "dbentities.h"
#include "dbsymtab.h"
#include "geometry/EntityEdges.h"
#include "geometry/ShapeTools.h"

namespace cadhost {
namespace {

// An unbounded line's base point and direction in XY, for the crossings that grow the box.
struct Unbounded {
    // Kept so that the line can be opened again once the box, and with it the length to cut it to,
    // is known.
    AcDbObjectId id;
    double x, y, dx, dy;
};

// Remembers the answer for each layer, so a layer is opened once however many entities lie on it.
// The answers are not refreshed, which suits an instance that lasts for one gathering.
class LayerVisibility {
public:
    bool visible(AcDbObjectId layerId) {
        auto found = m_known.find(layerId);
        if (found != m_known.end()) return found->second;
        // A layer that cannot be opened counts as visible, so its curves still take part.
        bool visible = true;
        AcDbLayerTableRecord* layer = nullptr;
        if (acdbOpenObject(layer, layerId, AcDb::kForRead) == Acad::eOk) {
            visible = !layer->isOff() && !layer->isFrozen();
            layer->close();
        }
        m_known.emplace(layerId, visible);
        return visible;
    }

private:
    std::map<AcDbObjectId, bool> m_known;
};

// The edge on the XY plane: as it is, moved down when it lies level at another height, or
// null when it is tilted.
TopoDS_Edge onXYPlane(const TopoDS_Edge& edge) {
    Bnd_Box box;
    BRepBndLib::Add(edge, box);
    if (box.IsVoid()) return TopoDS_Edge();
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    const double size = std::max({x1 - x0, y1 - y0, 1.0});
    // The kernel widens a box by the edge's tolerance, so even a level edge shows some height. The
    // allowance grows with the edge: 1.1e-6 at size 1, 1.1e-5 at size 100.
    if (z1 - z0 > 1e-7 * size + 1e-6) return TopoDS_Edge();
    // The widening is equal above and below, so the middle gives the edge's true height.
    const double z = 0.5 * (z0 + z1);
    if (std::fabs(z) <= 1e-9) return edge;
    gp_Trsf down;
    down.SetTranslation(gp_Vec(0.0, 0.0, -z));
    // The last argument copies the geometry, so the edge passed in stays where it was.
    BRepBuilderAPI_Transform moved(edge, down, true);
    if (!moved.IsDone() || moved.Shape().IsNull()) return TopoDS_Edge();
    return TopoDS::Edge(moved.Shape());
}

// Adds the edges that can be laid on the XY plane and skips tilted ones, which then do not widen
// the box either. A null box means the edges must not count towards the extents.
void addEdges(const std::vector<TopoDS_Edge>& edges, TraceCurves& curves, Bnd_Box* box) {
    for (const TopoDS_Edge& edge : edges) {
        TopoDS_Edge level = onXYPlane(edge);
        if (level.IsNull()) continue;
        if (box) BRepBndLib::Add(level, *box);
        curves.edges.push_back(level);
    }
}

}  // namespace

TraceCurves gatherTraceCurves(AcDbDatabase& database) {
    TraceCurves curves;
    AcDbBlockTable* table = nullptr;
    if (database.getBlockTable(table, AcDb::kForRead) != Acad::eOk) return curves;
    AcDbBlockTableRecord* modelSpace = nullptr;
    const Acad::ErrorStatus opened = table->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForRead);
    // Closed before the status is tested, so that both outcomes leave the table closed.
    table->close();
    if (opened != Acad::eOk) return curves;

    LayerVisibility layers;
    std::vector<Unbounded> unbounded;
    Bnd_Box box;
    AcDbBlockTableRecordIterator* iterator = nullptr;
    if (modelSpace->newIterator(iterator) == Acad::eOk) {
        for (; !iterator->done(); iterator->step()) {
            AcDbEntity* entity = nullptr;
            if (iterator->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            const bool visible =
                entity->visibility() == AcDb::kVisible && layers.visible(entity->layerId());
            // Hatches never act as boundaries here, whatever their layer.
            if (!visible || entity->isKindOf(AcDbHatch::desc())) {
                entity->close();
                continue;
            }
            // Unbounded lines are only noted in this pass: how long a piece of them is needed
            // depends on the extents of everything else.
            if (AcDbXline* xline = AcDbXline::cast(entity)) {
                const AcGePoint3d base = xline->basePoint();
                const AcGeVector3d dir = xline->unitDir();
                unbounded.push_back({entity->objectId(), base.x, base.y, dir.x, dir.y});
            } else if (AcDbRay* ray = AcDbRay::cast(entity)) {
                const AcGePoint3d base = ray->basePoint();
                const AcGeVector3d dir = ray->unitDir();
                unbounded.push_back({entity->objectId(), base.x, base.y, dir.x, dir.y});
            } else {
                addEdges(entityEdges(*entity, 0.0), curves, &box);
            }
            entity->close();
        }
        delete iterator;
    }
    modelSpace->close();

    // The bounded curves' extents, then the unbounded lines' base points and crossings: an
    // area closed by unbounded lines alone has its corners there.
    double x0 = 0.0, y0 = 0.0, z0 = 0.0, x1 = -1.0, y1 = -1.0, z1 = 0.0;
    if (!box.IsVoid()) box.Get(x0, y0, z0, x1, y1, z1);
    bool any = !box.IsVoid();
    // The first point replaces the starting values instead of being merged with them, so a drawing
    // of unbounded lines alone does not have the origin pulled into its box.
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
    for (const Unbounded& line : unbounded) include(line.x, line.y);
    if (any && !unbounded.empty()) {
        // Crossings far beyond everything else come from nearly parallel lines; an area that
        // reaches that far is taken as open.
        const double size = std::max({x1 - x0, y1 - y0, 1.0});
        // Centre and limit are fixed before any crossing is included, so the order of the lines
        // does not matter. A box 100 wide accepts crossings less than 1e6 from its centre on each
        // axis.
        const double far = 1e4 * size;
        const double cx = 0.5 * (x0 + x1), cy = 0.5 * (y0 + y1);
        std::vector<std::pair<double, double>> crossings;
        for (size_t i = 0; i < unbounded.size(); ++i) {
            for (size_t j = i + 1; j < unbounded.size(); ++j) {
                const Unbounded& a = unbounded[i];
                const Unbounded& b = unbounded[j];
                // For level lines this is the sine of the angle between them; near zero they are
                // parallel and the division below would have no meaning.
                const double det = a.dx * b.dy - a.dy * b.dx;
                if (std::fabs(det) < 1e-12) continue;
                // The distance along the first line to the crossing. From (0, 0) along (1, 0),
                // against a line through (5, 3) along (0, 1), det is 1 and t is 5, which gives (5,
                // 0). The sign of t is not tested, so a crossing behind a ray's start counts too;
                // it can only enlarge the box.
                const double t = ((b.x - a.x) * b.dy - (b.y - a.y) * b.dx) / det;
                const double x = a.x + t * a.dx, y = a.y + t * a.dy;
                if (std::fabs(x - cx) < far && std::fabs(y - cy) < far)
                    crossings.emplace_back(x, y);
            }
        }
        for (const auto& crossing : crossings) include(crossing.first, crossing.second);
    }
    if (!any) return curves;
    curves.minX = x0;
    curves.minY = y0;
    curves.maxX = x1;
    curves.maxY = y1;

    // Unbounded lines reach well past the box on every side: every crossing that can close an
    // area lies on the part of them that is kept.
    const double size = std::max({x1 - x0, y1 - y0, 1.0});
    // The size now includes the crossings. The frame of TraceAreas lies one such size outside the
    // box, so ten sizes carry the lines beyond it.
    const double reach = 10.0 * size;
    for (const Unbounded& line : unbounded) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, line.id, AcDb::kForRead) != Acad::eOk) continue;
        // No box is passed: the extents are settled, and these long pieces would stretch them.
        addEdges(entityEdges(*entity, reach), curves, nullptr);
        entity->close();
    }
    return curves;
}

// Counts entities in leftOut, not loops: a region with three loops of which one fails still counts
// as used. An entity is left out when it cannot be opened, is of another kind, is an open curve or
// yields no usable loop.
std::vector<TopoDS_Wire> closedLoopsOf(const std::vector<AcDbObjectId>& ids, size_t& leftOut) {
    std::vector<TopoDS_Wire> loops;
    leftOut = 0;
    auto addLoop = [&](const std::vector<TopoDS_Edge>& edges) {
        BRepBuilderAPI_MakeWire maker;
        for (const TopoDS_Edge& edge : edges) {
            // Each edge has to connect to the wire built so far, so the edges must come in an
            // order that allows it; the first that does not connect rejects the loop.
            maker.Add(edge);
            if (!maker.IsDone()) return false;
        }
        // The wire is asked for only after the maker is known to be done, as the kernel throws
        // otherwise. A closed chain that bounds no face is refused as well.
        if (edges.empty() || !maker.IsDone() || faceFromWire(maker.Wire()).IsNull()) return false;
        loops.push_back(maker.Wire());
        return true;
    };
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) {
            ++leftOut;
            continue;
        }
        bool closed = false;
        if (AcDbRegion* region = AcDbRegion::cast(entity)) {
            // The operator does not short-circuit, so addLoop runs for every loop even after one
            // has succeeded.
            for (const ShapeLoop& loop : shapeLoops(region->shape())) closed |= addLoop(loop.edges);
        } else if (AcDbHatch* hatch = AcDbHatch::cast(entity)) {
            for (const ShapeLoop& loop : shapeLoops(hatch->shape())) closed |= addLoop(loop.edges);
        } else if (AcDbCurve* curve = AcDbCurve::cast(entity)) {
            if (curve->isClosed()) closed = addLoop(entityEdges(*curve, 0.0));
        }
        entity->close();
        if (!closed) ++leftOut;
    }
    return loops;
}

}  // namespace cadhost
