// The closed areas of a boundary set, read off its planar graph: every counter-clockwise
// cycle bounds an area; every clockwise cycle is the outline of a connected piece of curves,
// and an island of the smallest area (of another piece) that holds it.
#include "trace/TraceAreas.h"

#include <algorithm>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

// The loop's edges as a wire. They already share their end points, so the wire is put
// together directly rather than searched for connections edge by edge.
TopoDS_Wire wireOf(const TraceGraph& graph, const std::vector<int>& loop) {
    TopoDS_Builder builder;
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    for (int h : loop) builder.Add(wire, graph.halfEdges()[static_cast<size_t>(h)].edge);
    wire.Closed(true);
    return wire;
}

}  // namespace

TraceAreas::TraceAreas(const TraceCurves& curves) : m_frame(curves.frame), m_graph(curves.edges) {
    if (curves.isEmpty()) return;
    // The frame gives every boundary set the same size, so one fraction of it serves all.
    const double size = std::max(curves.maxX - curves.minX, curves.maxY - curves.minY);
    m_tinyArea = kRelativeRounding * size * size;
    const std::vector<TraceGraph::Cycle>& cycles = m_graph.cycles();
    m_islands.resize(cycles.size());
    for (size_t h = 0; h < cycles.size(); ++h) {
        const TraceGraph::Cycle& outline = cycles[h];
        if (outline.area >= -m_tinyArea) continue;
        // An outline of a connected piece: an island of the smallest area of another piece
        // around it, if any.
        const gp_Pnt2d& on = outline.polygon.front();
        int holder = -1;
        for (size_t c = 0; c < cycles.size(); ++c) {
            if (!isArea(static_cast<int>(c)) || cycles[c].component == outline.component) continue;
            if (holder >= 0 && cycles[c].area >= cycles[static_cast<size_t>(holder)].area) continue;
            if (m_graph.encloses(static_cast<int>(c), on.X(), on.Y())) holder = static_cast<int>(c);
        }
        if (holder >= 0) m_islands[static_cast<size_t>(holder)].push_back(static_cast<int>(h));
    }
}

bool TraceAreas::isArea(int cycle) const {
    return cycle >= 0 && cycle < static_cast<int>(m_graph.cycles().size()) &&
           m_graph.cycles()[static_cast<size_t>(cycle)].area > m_tinyArea;
}

int TraceAreas::areaAt(const AcGePoint3d& world) const {
    const gp_Pnt2d point = m_frame.toFrame(world.x, world.y);
    const std::vector<TraceGraph::Cycle>& cycles = m_graph.cycles();
    int best = -1;
    for (size_t c = 0; c < cycles.size(); ++c) {
        if (!isArea(static_cast<int>(c))) continue;
        if (best >= 0 && cycles[c].area >= cycles[static_cast<size_t>(best)].area) continue;
        if (m_graph.encloses(static_cast<int>(c), point.X(), point.Y())) best = static_cast<int>(c);
    }
    // The polygons follow curves closely but not exactly: the exact face has the last word,
    // and a point on a curve belongs to no area.
    if (best >= 0) {
        const TopAbs_State state = exactState(best, point);
        if (state == TopAbs_IN) return best;
        if (state == TopAbs_ON) return -1;
    }
    // A point closer to a curve than the polygons follow it: the areas around it, smallest
    // first, decide exactly.
    std::vector<int> near;
    for (size_t c = 0; c < cycles.size(); ++c) {
        const TraceGraph::Cycle& cycle = cycles[c];
        const double margin = 1e-4 * std::max({cycle.maxX - cycle.minX, cycle.maxY - cycle.minY});
        if (static_cast<int>(c) == best || !isArea(static_cast<int>(c)) ||
            point.X() < cycle.minX - margin || point.X() > cycle.maxX + margin ||
            point.Y() < cycle.minY - margin || point.Y() > cycle.maxY + margin)
            continue;
        if (m_graph.distanceTo(static_cast<int>(c), point.X(), point.Y()) > margin) continue;
        near.push_back(static_cast<int>(c));
    }
    std::sort(near.begin(), near.end(), [&](int a, int b) {
        return cycles[static_cast<size_t>(a)].area < cycles[static_cast<size_t>(b)].area;
    });
    for (int c : near) {
        const TopAbs_State state = exactState(c, point);
        if (state == TopAbs_IN) return c;
        if (state == TopAbs_ON) return -1;
    }
    return -1;
}

TopAbs_State TraceAreas::exactState(int cycle, const gp_Pnt2d& point) const {
    const TopoDS_Face exact = frameFace(cycle);
    if (exact.IsNull()) return TopAbs_UNKNOWN;
    try {
        BRepClass_FaceClassifier classifier(exact, gp_Pnt(point.X(), point.Y(), 0.0),
                                            Precision::Confusion());
        return classifier.State();
    } catch (const Standard_Failure&) {
        return TopAbs_UNKNOWN;
    }
}

TopoDS_Face TraceAreas::build(int cycle, bool withIslands) const {
    if (!isArea(cycle)) return TopoDS_Face();
    try {
        // The cycle itself: its largest counter-clockwise loop is the outer boundary; loops it
        // reaches through a curve that joins them are holes.
        std::vector<std::vector<int>> loops = m_graph.loops(cycle);
        if (loops.empty()) return TopoDS_Face();
        size_t outer = 0;
        double outerArea = 0.0;
        std::vector<double> areas;
        const TraceGraph::Cycle& whole = m_graph.cycles()[static_cast<size_t>(cycle)];
        for (size_t i = 0; i < loops.size(); ++i) {
            areas.push_back(loops.size() == 1 && loops[i].size() == whole.halfEdges.size()
                                ? whole.area
                                : m_graph.signedArea(loops[i]));
            if (areas[i] > outerArea) {
                outer = i;
                outerArea = areas[i];
            }
        }
        if (outerArea <= m_tinyArea) return TopoDS_Face();
        const TopoDS_Wire outerWire = wireOf(m_graph, loops[outer]);
        if (outerWire.IsNull()) return TopoDS_Face();
        // The loops already run the right way (the outer one counter-clockwise, holes
        // clockwise), so the face takes them as they are, unchecked.
        BRepBuilderAPI_MakeFace maker(gp_Pln(gp::XOY()), outerWire, false);
        if (!maker.IsDone()) return TopoDS_Face();
        if (!withIslands) return maker.Face();

        for (size_t i = 0; i < loops.size(); ++i) {
            if (i == outer || areas[i] >= -m_tinyArea) continue;
            const TopoDS_Wire hole = wireOf(m_graph, loops[i]);
            if (!hole.IsNull()) maker.Add(hole);
        }
        for (int island : m_islands[static_cast<size_t>(cycle)]) {
            const std::vector<std::vector<int>> islandLoops = m_graph.loops(island);
            for (const std::vector<int>& loop : islandLoops) {
                if (islandLoops.size() > 1 && m_graph.signedArea(loop) >= -m_tinyArea) continue;
                const TopoDS_Wire hole = wireOf(m_graph, loop);
                if (!hole.IsNull()) maker.Add(hole);
            }
        }
        if (!maker.IsDone()) return TopoDS_Face();
        return maker.Face();
    } catch (const Standard_Failure&) {
        return TopoDS_Face();
    }
}

TopoDS_Face TraceAreas::frameFace(int cycle) const {
    const auto built = m_built.find(cycle);
    if (built != m_built.end()) return built->second;
    const TopoDS_Face area = build(cycle, true);
    m_built.emplace(cycle, area);
    return area;
}

TopoDS_Face TraceAreas::inWorld(const TopoDS_Face& face) const {
    const TopoDS_Shape world = m_frame.toWorld(face);
    if (world.IsNull() || world.ShapeType() != TopAbs_FACE) return TopoDS_Face();
    return TopoDS::Face(world);
}

TopoDS_Face TraceAreas::face(int index) const {
    return inWorld(frameFace(index));
}

TopoDS_Face TraceAreas::outline(int index) const {
    return inWorld(build(index, false));
}

}  // namespace cadhost
