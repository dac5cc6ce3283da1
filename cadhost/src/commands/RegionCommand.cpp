// REGION: closed curves, and chains of curves joined end to end into closed loops, become
// regions, one per loop; the curves that became regions are erased.
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

#include <Standard_Failure.hxx>

#include "commands/Format.h"
#include "db/ModelSpace.h"
#include "db/Opened.h"
#include "editor/CommandContext.h"
#include "geometry/Built.h"
#include "geometry/CurveEnds.h"
#include "geometry/RegionCreate.h"

namespace cadhost {
namespace {

struct CurveEnds {
    AcDbObjectId id;
    bool closed = false;
    AcGePoint3d start, end;
};

// The selected bounded curves with their end points, in selection order.
std::vector<CurveEnds> boundedCurves(const std::vector<AcDbObjectId>& ids) {
    std::vector<CurveEnds> curves;
    for (const AcDbObjectId& id : ids) {
        const Opened<AcDbCurve> curve(id, AcDb::kForRead);
        if (!curve) continue;
        CurveEnds ends;
        ends.id = id;
        const bool bounded = !AcDbXline::cast(curve.get()) && !AcDbRay::cast(curve.get());
        ends.closed = curve->isClosed();
        const bool known = curveEnds(*curve, ends.start, ends.end) == Acad::eOk;
        if (bounded && (ends.closed || known)) curves.push_back(ends);
    }
    return curves;
}

// Groups of curves that may close up: every closed curve alone, and each connected set of
// open curves left once curves with a loose end are pruned away, in selection order.
std::vector<std::vector<AcDbObjectId>> candidateLoops(const std::vector<CurveEnds>& curves) {
    AcDbExtents box;
    for (const CurveEnds& c : curves) {
        box.addPoint(c.start);
        box.addPoint(c.end);
    }
    const double size = box.isValid() ? box.minPoint().distanceTo(box.maxPoint()) : 0.0;
    const double joint = std::max(1e-9, 1e-8 * size);

    // End points within the joint distance are one node: the first node made within it. The
    // nodes are filed in square cells the joint distance wide, so that only the cells around
    // a point are searched; where a cell's number would be too large for its neighbours to be
    // told apart, every node is.
    std::vector<AcGePoint3d> nodes;
    std::map<std::pair<double, double>, std::vector<size_t>> cells;
    const double reach = std::max(std::abs(box.minPoint().x), std::abs(box.maxPoint().x)) +
                         std::max(std::abs(box.minPoint().y), std::abs(box.maxPoint().y));
    const bool gridded = box.isValid() && reach / joint < 1e15;
    auto nodeOf = [&](const AcGePoint3d& p) {
        const double cx = std::floor(p.x / joint), cy = std::floor(p.y / joint);
        size_t first = nodes.size();
        const bool inGrid = gridded && std::isfinite(cx) && std::isfinite(cy);
        if (inGrid) {
            for (double dx : {-1.0, 0.0, 1.0})
                for (double dy : {-1.0, 0.0, 1.0}) {
                    const auto cell = cells.find({cx + dx, cy + dy});
                    if (cell == cells.end()) continue;
                    for (size_t i : cell->second)
                        if (i < first && nodes[i].distanceTo(p) <= joint) first = i;
                }
        } else {
            for (size_t i = 0; i < nodes.size() && first == nodes.size(); ++i)
                if (nodes[i].distanceTo(p) <= joint) first = i;
        }
        if (first < nodes.size()) return first;
        nodes.push_back(p);
        if (inGrid) cells[{cx, cy}].push_back(nodes.size() - 1);
        return nodes.size() - 1;
    };
    std::vector<std::vector<AcDbObjectId>> loops;
    std::vector<size_t> open;  // indices into curves
    std::vector<std::pair<size_t, size_t>> ends;
    for (size_t i = 0; i < curves.size(); ++i) {
        if (curves[i].closed) {
            loops.push_back({curves[i].id});
            continue;
        }
        open.push_back(i);
        ends.emplace_back(nodeOf(curves[i].start), nodeOf(curves[i].end));
    }
    // Prune curves with a loose end until none is left.
    std::vector<bool> alive(open.size(), true);
    for (bool pruned = true; pruned;) {
        pruned = false;
        std::vector<int> degree(nodes.size(), 0);
        for (size_t k = 0; k < open.size(); ++k)
            if (alive[k]) ++degree[ends[k].first], ++degree[ends[k].second];
        for (size_t k = 0; k < open.size(); ++k)
            if (alive[k] && (degree[ends[k].first] < 2 || degree[ends[k].second] < 2))
                alive[k] = false, pruned = true;
    }
    // Connected sets of what remains, by shared nodes.
    std::vector<size_t> parent(nodes.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&parent](size_t n) {
        while (parent[n] != n) n = parent[n] = parent[parent[n]];
        return n;
    };
    for (size_t k = 0; k < open.size(); ++k)
        if (alive[k]) parent[root(ends[k].first)] = root(ends[k].second);
    std::map<size_t, size_t> groupOfRoot;
    for (size_t k = 0; k < open.size(); ++k) {
        if (!alive[k]) continue;
        const size_t r = root(ends[k].first);
        auto found = groupOfRoot.find(r);
        if (found == groupOfRoot.end()) {
            found = groupOfRoot.emplace(r, loops.size()).first;
            loops.emplace_back();
        }
        loops[found->second].push_back(curves[open[k]].id);
    }
    return loops;
}

// The regions the curves bound, appended on the first curve's layer; the curves are erased
// when at least one region came of them. The number of regions made; when none, the message
// says why.
size_t makeRegions(CommandContext& context, const std::vector<AcDbObjectId>& loop) {
    AcDbObjectId layer;
    Built<std::vector<Shape2d>> shapes;
    {
        // The curves stay open while their shapes are made (a deque never moves them).
        std::deque<Opened<AcDbCurve>> opened;
        std::vector<const AcDbCurve*> curves;
        for (const AcDbObjectId& id : loop) {
            const Opened<AcDbCurve>& curve = opened.emplace_back(id, AcDb::kForRead);
            if (!curve) continue;
            if (curves.empty()) layer = curve->layerId();
            curves.push_back(curve.get());
        }
        try {
            shapes = regionShapes(curves);
        } catch (const Standard_Failure&) {
            shapes.reason = L"the modelling kernel failed on its curves";
        }
    }
    if (!shapes.ok()) {
        context.message(notMadeMessage(L"A region", shapes.reason));
        return 0;
    }
    size_t added = 0;
    for (const Shape2d& shape : shapes.value) {
        auto region = std::make_unique<AcDbRegion>();
        region->setShape(shape);
        if (!appendToModelSpace(context.database(), std::move(region), layer).isNull()) ++added;
    }
    if (added > 0)
        for (const AcDbObjectId& id : loop) eraseEntity(id);
    return added;
}

CommandResult regionCommand(CommandContext& context) {
    std::vector<AcDbObjectId> ids;
    if (context.selectObjects(ids) == PromptStatus::Cancel) return RTCAN;
    size_t count = 0;
    for (const std::vector<AcDbObjectId>& loop : candidateLoops(boundedCurves(ids)))
        count += makeRegions(context, loop);
    context.message(countOf(count, L"loop", L"loops") + L" extracted.");
    context.message(countOf(count, L"Region", L"Regions") + L" created.");
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(L"REGION", regionCommand,
                {L"Makes regions of closed curves and of chains of curves joined end to end",
                 L"Select objects:"});

}  // namespace cadhost
