// Builds the planar graph of a boundary set: Open CASCADE's general fuse splits the curves and
// shares their meeting points; the half-edges around each meeting point are ordered by the
// direction they take a short way out of it (their tangent turned by their curvature), which
// fixes the cycle around every face.
#include "trace/TraceGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include <BOPAlgo_Builder.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "geometry/LoopSamples.h"
#include "geometry/Pi.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

constexpr double kSameAngle = 1e-9;

// Points along the curve from its first to its last parameter (backwards when reversed), the
// end point left out; enough of them that a chord strays from a circle by under 2e-5 of its
// radius.
std::vector<gp_Pnt2d> samples(const BRepAdaptor_Curve& curve, bool reversed) {
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    int count = 1;
    switch (curve.GetType()) {
        case GeomAbs_Line: count = 1; break;
        case GeomAbs_Circle:
            count = std::max(4, static_cast<int>(std::ceil((last - first) / (kPi / 256.0))));
            break;
        default:
            count = std::max(64, 16 * curve.NbIntervals(GeomAbs_C2));
            if (curve.GetType() == GeomAbs_Ellipse)
                count =
                    std::max(count, static_cast<int>(std::ceil((last - first) / (kPi / 256.0))));
            break;
    }
    std::vector<gp_Pnt2d> points;
    points.reserve(static_cast<size_t>(count));
    appendLoopSamples(curve, first, last, reversed, count, points);
    return points;
}

// The direction a curve leaves its end in, as an angle in (-pi, pi], and its signed curvature
// there (positive turning left). At the last parameter the curve is taken backwards.
void leaving(const BRepAdaptor_Curve& curve, bool atStart, double& angle, double& curvature) {
    const double t = atStart ? curve.FirstParameter() : curve.LastParameter();
    gp_Pnt p;
    gp_Vec d1, d2;
    curve.D2(t, p, d1, d2);
    if (d1.Magnitude() < 1e-12) {
        // A singular end: the chord to a nearby point gives the direction.
        const double other = atStart ? t + 1e-6 * (curve.LastParameter() - t)
                                     : t - 1e-6 * (t - curve.FirstParameter());
        d1 = gp_Vec(p, curve.Value(other));
        if (!atStart) d1.Reverse();
    }
    double dx = d1.X(), dy = d1.Y();
    const double speed = std::hypot(dx, dy);
    curvature = speed > 0.0 ? (dx * d2.Y() - dy * d2.X()) / (speed * speed * speed) : 0.0;
    if (!atStart) {
        dx = -dx;
        dy = -dy;
        curvature = -curvature;
    }
    angle = std::atan2(dy, dx);
    if (angle <= -kPi + kSameAngle) angle += 2.0 * kPi;
}

int findRoot(std::vector<int>& parent, int v) {
    while (parent[static_cast<size_t>(v)] != v) {
        parent[static_cast<size_t>(v)] =
            parent[static_cast<size_t>(parent[static_cast<size_t>(v)])];
        v = parent[static_cast<size_t>(v)];
    }
    return v;
}

}  // namespace

TraceGraph::TraceGraph(const std::vector<TopoDS_Edge>& edges) {
    if (edges.empty()) return;
    std::vector<double> angles, curvatures, lengths;
    TopTools_IndexedMapOfShape vertices;
    try {
        TopTools_IndexedMapOfShape pieces;
        if (edges.size() == 1) {
            // The general fuse wants two arguments at least; one curve is split by nothing.
            pieces.Add(edges.front());
        } else {
            BOPAlgo_Builder fuse;
            for (const TopoDS_Edge& edge : edges) fuse.AddArgument(edge);
            fuse.SetRunParallel(false);
            fuse.Perform();
            if (fuse.HasErrors()) {
                m_failed = true;
                return;
            }
            TopExp::MapShapes(fuse.Shape(), TopAbs_EDGE, pieces);
        }
        for (int i = 1; i <= pieces.Extent(); ++i) {
            const TopoDS_Edge edge = TopoDS::Edge(pieces(i).Oriented(TopAbs_FORWARD));
            const TopoDS_Vertex first = TopExp::FirstVertex(edge);
            const TopoDS_Vertex last = TopExp::LastVertex(edge);
            if (first.IsNull() || last.IsNull()) continue;
            const BRepAdaptor_Curve curve(edge);
            const double f = curve.FirstParameter(), l = curve.LastParameter();
            if (!(l > f)) continue;
            // A piece that has shrunk to a point bounds nothing.
            if (curve.Value(f).Distance(curve.Value(0.5 * (f + l))) < kSamePoint &&
                curve.Value(f).Distance(curve.Value(l)) < kSamePoint)
                continue;
            const int from = vertices.Add(first) - 1;
            // A closed curve may come with two vertices at its one end point.
            const bool closes = curve.Value(f).Distance(curve.Value(l)) < kKernelPrecision;
            const int to = closes ? from : vertices.Add(last) - 1;
            double a0, k0, a1, k1;
            leaving(curve, true, a0, k0);
            leaving(curve, false, a1, k1);
            const double length = GCPnts_AbscissaPoint::Length(curve);
            const int forward = static_cast<int>(m_halves.size());
            HalfEdge ahead, back;
            ahead.edge = edge;
            ahead.from = from;
            ahead.to = to;
            ahead.twin = forward + 1;
            back.edge = TopoDS::Edge(edge.Reversed());
            back.from = to;
            back.to = from;
            back.twin = forward;
            m_halves.push_back(ahead);
            m_halves.push_back(back);
            angles.push_back(a0);
            curvatures.push_back(k0);
            angles.push_back(a1);
            curvatures.push_back(k1);
            lengths.push_back(length);
            lengths.push_back(length);
        }
    } catch (const Standard_Failure&) {
        m_halves.clear();
        m_failed = true;
        return;
    }

    link(angles, curvatures, lengths, vertices.Extent());
    std::vector<int> parent(static_cast<size_t>(vertices.Extent()));
    std::iota(parent.begin(), parent.end(), 0);
    for (const HalfEdge& half : m_halves)
        parent[static_cast<size_t>(findRoot(parent, half.from))] = findRoot(parent, half.to);
    std::vector<int> components(m_halves.size());
    for (size_t h = 0; h < m_halves.size(); ++h) components[h] = findRoot(parent, m_halves[h].from);
    traceCycles(components);
}

void TraceGraph::link(const std::vector<double>& angles, const std::vector<double>& curvatures,
                      const std::vector<double>& lengths, int vertexCount) {
    std::vector<std::vector<int>> around(static_cast<size_t>(vertexCount));
    for (size_t h = 0; h < m_halves.size(); ++h)
        around[static_cast<size_t>(m_halves[h].from)].push_back(static_cast<int>(h));
    std::vector<double> keys(m_halves.size());
    for (std::vector<int>& leavingHere : around) {
        // Curves that touch here leave in one direction, up to the rounding of where the touch
        // was found, which can exceed any fixed angle. Each is taken in the direction it has a
        // short way out instead: its tangent turned by its curvature over half that way. The
        // way is short enough that no two of the curves cross on it (they would have been
        // split there) and that no curve turns far on it, so the order is the true one.
        double way = std::numeric_limits<double>::infinity();
        for (int h : leavingHere) {
            const size_t i = static_cast<size_t>(h);
            way = std::min(way, 0.1 * lengths[i]);
            if (curvatures[i] != 0.0) way = std::min(way, 0.1 / std::fabs(curvatures[i]));
        }
        for (int h : leavingHere) {
            const size_t i = static_cast<size_t>(h);
            double key = angles[i] + (std::isfinite(way) ? 0.5 * curvatures[i] * way : 0.0);
            if (key > kPi) key -= 2.0 * kPi;
            if (key <= -kPi) key += 2.0 * kPi;
            keys[i] = key;
        }
        // Counter-clockwise by direction; where two still leave in the same direction, the one
        // that turns further left comes later.
        std::sort(leavingHere.begin(), leavingHere.end(), [&](int a, int b) {
            const double da = keys[static_cast<size_t>(a)], db = keys[static_cast<size_t>(b)];
            if (std::fabs(da - db) > kSameAngle) return da < db;
            return curvatures[static_cast<size_t>(a)] < curvatures[static_cast<size_t>(b)];
        });
        const size_t n = leavingHere.size();
        for (size_t i = 0; i < n; ++i) {
            // Arriving along the twin of leavingHere[i], the face on the left goes on along
            // the next half-edge clockwise.
            const int arriving = m_halves[static_cast<size_t>(leavingHere[i])].twin;
            m_halves[static_cast<size_t>(arriving)].next = leavingHere[(i + n - 1) % n];
        }
    }
}

void TraceGraph::traceCycles(const std::vector<int>& components) {
    for (size_t start = 0; start < m_halves.size(); ++start) {
        if (m_halves[start].cycle >= 0) continue;
        Cycle cycle;
        cycle.component = components[start];
        const int index = static_cast<int>(m_cycles.size());
        int h = static_cast<int>(start);
        while (h >= 0 && m_halves[static_cast<size_t>(h)].cycle < 0) {
            HalfEdge& half = m_halves[static_cast<size_t>(h)];
            half.cycle = index;
            cycle.halfEdges.push_back(h);
            const std::vector<gp_Pnt2d> points =
                samples(BRepAdaptor_Curve(half.edge), half.edge.Orientation() == TopAbs_REVERSED);
            cycle.polygon.insert(cycle.polygon.end(), points.begin(), points.end());
            h = half.next;
        }
        cycle.minX = cycle.maxX = cycle.polygon.front().X();
        cycle.minY = cycle.maxY = cycle.polygon.front().Y();
        for (const gp_Pnt2d& a : cycle.polygon) {
            cycle.minX = std::min(cycle.minX, a.X());
            cycle.maxX = std::max(cycle.maxX, a.X());
            cycle.minY = std::min(cycle.minY, a.Y());
            cycle.maxY = std::max(cycle.maxY, a.Y());
        }
        cycle.area = 0.5 * polygonSignedArea2(cycle.polygon);
        m_cycles.push_back(std::move(cycle));
    }
}

double TraceGraph::signedArea(const std::vector<int>& halfEdges) const {
    std::vector<gp_Pnt2d> polygon;
    for (int h : halfEdges) {
        const TopoDS_Edge& edge = m_halves[static_cast<size_t>(h)].edge;
        const std::vector<gp_Pnt2d> points =
            samples(BRepAdaptor_Curve(edge), edge.Orientation() == TopAbs_REVERSED);
        polygon.insert(polygon.end(), points.begin(), points.end());
    }
    return 0.5 * polygonSignedArea2(polygon);
}

bool TraceGraph::encloses(int index, double x, double y) const {
    const Cycle& cycle = m_cycles[static_cast<size_t>(index)];
    if (x < cycle.minX || x > cycle.maxX || y < cycle.minY || y > cycle.maxY) return false;
    bool inside = false;
    const std::vector<gp_Pnt2d>& p = cycle.polygon;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].Y() > y) != (p[j].Y() > y) &&
            x < (p[j].X() - p[i].X()) * (y - p[i].Y()) / (p[j].Y() - p[i].Y()) + p[i].X())
            inside = !inside;
    }
    return inside;
}

double TraceGraph::distanceTo(int index, double x, double y) const {
    const std::vector<gp_Pnt2d>& p = m_cycles[static_cast<size_t>(index)].polygon;
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const double ax = p[j].X(), ay = p[j].Y();
        const double dx = p[i].X() - ax, dy = p[i].Y() - ay;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0.0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0.0;
        t = std::min(1.0, std::max(0.0, t));
        nearest = std::min(nearest, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return nearest;
}

std::vector<std::vector<int>> TraceGraph::loops(int index) const {
    const Cycle& cycle = m_cycles[static_cast<size_t>(index)];
    const std::unordered_set<int> onCycle(cycle.halfEdges.begin(), cycle.halfEdges.end());
    std::vector<std::vector<int>> result;
    std::vector<int> run;
    std::unordered_map<int, size_t> startsAt;  // vertex -> first place in run leaving it
    for (int h : cycle.halfEdges) {
        const HalfEdge& half = m_halves[static_cast<size_t>(h)];
        if (onCycle.count(half.twin)) continue;
        startsAt.emplace(half.from, run.size());
        run.push_back(h);
        const auto closed = startsAt.find(half.to);
        if (closed == startsAt.end()) continue;
        const size_t begin = closed->second;
        std::vector<int> loop(run.begin() + static_cast<long>(begin), run.end());
        for (int member : loop) {
            const auto at = startsAt.find(m_halves[static_cast<size_t>(member)].from);
            if (at != startsAt.end() && at->second >= begin) startsAt.erase(at);
        }
        run.resize(begin);
        result.push_back(std::move(loop));
    }
    return result;
}

}  // namespace cadhost
