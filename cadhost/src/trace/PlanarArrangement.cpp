// The exact planar arrangement behind tracing: CGAL's arrangement with history over exact
// lines and circles, and a Boost.Geometry R-tree of its edges' boxes for point location. The
// one unit that includes CGAL's arrangements.
#include "trace/PlanarArrangement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <CGAL/Arr_circle_segment_traits_2.h>
#include <CGAL/Arr_naive_point_location.h>
#include <CGAL/Arrangement_with_history_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>

#include "db/HostAssert.h"
#include "geometry/Pi.h"
#include "trace/NearTouch.h"

namespace cadhost {
namespace {

using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Arr_circle_segment_traits_2<Kernel>;
using Arrangement = CGAL::Arrangement_with_history_2<Traits>;
using Curve = Traits::Curve_2;
using XCurve = Traits::X_monotone_curve_2;
using Point = Traits::Point_2;
using KPoint = Kernel::Point_2;
using Halfedge = Arrangement::Halfedge_const_handle;
using FaceHandle = Arrangement::Face_const_handle;

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BoxPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<BoxPoint>;
using TreeValue = std::pair<Box, std::size_t>;
using Tree = bgi::rtree<TreeValue, bgi::quadratic<16>>;

KPoint exactPoint(const PlanePoint& p) {
    return KPoint(p.x, p.y);
}

// Quick approximations from the lazy numbers' intervals: close to a few parts in 1e12, for
// boxes and for choosing candidates that exact predicates then confirm.
PlanePoint approx(const Point& p) {
    return {CGAL::to_double(p.x()), CGAL::to_double(p.y())};
}

// The number to a few last digits: its interval when that is that narrow, else the double
// nearest its exact value (evaluating the exact value is what costs).
double accurate(const Kernel::FT& n) {
    const std::pair<double, double> i = CGAL::to_interval(n);
    const double magnitude = std::max(std::fabs(i.first), std::fabs(i.second));
    if (i.second - i.first <= 4 * std::numeric_limits<double>::epsilon() * magnitude)
        return 0.5 * (i.first + i.second);
    return CGAL::to_double(n.exact());
}

// The same for a0 + a1 sqrt(root), written as (a0^2 - a1^2 root) / (a0 - a1 sqrt(root)) and
// taken exactly when the two terms would cancel.
double accurate(const Point::CoordNT& v) {
    const double a = accurate(v.a0());
    if (!v.is_extended()) return a;
    const double t = accurate(v.a1()) * std::sqrt(accurate(v.root()));
    if ((a >= 0.0) == (t >= 0.0) || a == 0.0 || t == 0.0) return a + t;
    const auto numerator =
        v.a0().exact() * v.a0().exact() - v.a1().exact() * v.a1().exact() * v.root().exact();
    return CGAL::to_double(numerator) / (a - t);
}

PlanePoint accurate(const Point& p) {
    return {accurate(p.x()), accurate(p.y())};
}

// The curve as the traits hold it; false for a degenerate one (no length).
bool exactCurve(const PlaneCurve& curve, Curve& out) {
    switch (curve.kind) {
        case PlaneCurve::Kind::Segment: {
            const KPoint a = exactPoint(curve.start), b = exactPoint(curve.end);
            if (a == b) return false;
            out = Curve(Kernel::Segment_2(a, b));
            return true;
        }
        case PlaneCurve::Kind::Arc: {
            const KPoint a = exactPoint(curve.start), m = exactPoint(curve.middle),
                         b = exactPoint(curve.end);
            if (a == b || a == m || m == b) return false;
            if (CGAL::collinear(a, m, b)) {
                out = Curve(Kernel::Segment_2(a, b));
                return true;
            }
            out = Curve(a, m, b);
            return true;
        }
        case PlaneCurve::Kind::Circle: {
            if (!(curve.radius > 0.0)) return false;
            const Kernel::FT r(curve.radius);
            out = Curve(Kernel::Circle_2(exactPoint(curve.centre), r * r));
            return true;
        }
    }
    return false;
}

bool isUpper(const XCurve& cv) {
    const bool right = cv.is_directed_right();
    return (cv.orientation() == CGAL::COUNTERCLOCKWISE && !right) ||
           (cv.orientation() == CGAL::CLOCKWISE && right);
}

struct CircleApprox {
    double cx, cy, r;
};

CircleApprox circleOf(const XCurve& cv) {
    const Kernel::Circle_2 circle = cv.supporting_circle();
    return {CGAL::to_double(circle.center().x()), CGAL::to_double(circle.center().y()),
            std::sqrt(CGAL::to_double(circle.squared_radius()))};
}

// The height of the x-monotone curve at x, in doubles; x lies within its x-range.
double heightAt(const XCurve& cv, double x) {
    if (cv.is_linear()) {
        const PlanePoint l = approx(cv.left()), r = approx(cv.right());
        if (r.x == l.x) return l.y;
        return l.y + (r.y - l.y) * (x - l.x) / (r.x - l.x);
    }
    const CircleApprox c = circleOf(cv);
    const double h = std::sqrt(std::max(0.0, c.r * c.r - (x - c.cx) * (x - c.cx)));
    return isUpper(cv) ? c.cy + h : c.cy - h;
}

// The height at which the x-monotone curve crosses x, strictly inside its x-range, exactly.
Point::CoordNT crossingHeight(const XCurve& cv, double x) {
    const Kernel::FT at(x);
    if (cv.is_linear()) return Point::CoordNT(cv.supporting_line().y_at_x(at));
    const Kernel::Circle_2 circle = cv.supporting_circle();
    const Kernel::FT dx = at - circle.center().x();
    return Point::CoordNT(circle.center().y(), Kernel::FT(isUpper(cv) ? 1 : -1),
                          circle.squared_radius() - dx * dx);
}

Box boxOf(const XCurve& cv) {
    const PlanePoint l = approx(cv.left()), r = approx(cv.right());
    double y0 = std::min(l.y, r.y), y1 = std::max(l.y, r.y);
    if (cv.is_circular()) {
        const CircleApprox c = circleOf(cv);
        if (l.x <= c.cx && c.cx <= r.x) {
            if (isUpper(cv))
                y1 = std::max(y1, c.cy + c.r);
            else
                y0 = std::min(y0, c.cy - c.r);
        }
    }
    // Grown a little, so that rounding of the ends never leaves an edge out of a query.
    const double pad = 1e-9 * std::max({std::fabs(l.x), std::fabs(r.x), std::fabs(y0),
                                        std::fabs(y1), r.x - l.x, y1 - y0, 1e-300});
    return Box(BoxPoint(l.x - pad, y0 - pad), BoxPoint(r.x + pad, y1 + pad));
}

// Whether the circular halfedge runs counter-clockwise: an upper arc runs so leftward.
bool runsCounterClockwise(Halfedge h) {
    return isUpper(h->curve()) != (h->direction() == CGAL::ARR_LEFT_TO_RIGHT);
}

// The halfedge as a curve of the face's boundary, running the way the halfedge runs, its
// numbers to the last digit or so.
PlaneCurve pieceOf(Halfedge h) {
    PlaneCurve piece;
    piece.start = accurate(h->source()->point());
    piece.end = accurate(h->target()->point());
    const XCurve& cv = h->curve();
    if (cv.is_linear()) {
        piece.kind = PlaneCurve::Kind::Segment;
        return piece;
    }
    piece.kind = PlaneCurve::Kind::Arc;
    const Kernel::Circle_2 circle = cv.supporting_circle();
    piece.centre = {accurate(circle.center().x()), accurate(circle.center().y())};
    piece.radius = std::sqrt(accurate(circle.squared_radius()));
    piece.counterClockwise = runsCounterClockwise(h);
    return piece;
}

// Whether two boundary halfedges that follow each other are pieces of one arc: the same
// circle the same way, meeting at a vertex nothing else reaches.
bool continues(Halfedge a, Halfedge b) {
    if (a->curve().is_linear() || b->curve().is_linear()) return false;
    if (a->target()->degree() != 2) return false;
    const Kernel::Circle_2 ca = a->curve().supporting_circle(), cb = b->curve().supporting_circle();
    if (ca.center() != cb.center() || ca.squared_radius() != cb.squared_radius()) return false;
    return runsCounterClockwise(a) == runsCounterClockwise(b);
}

// A closed run of halfedges as a loop: a whole circle as one, other pieces as they lie (the
// x-monotone pieces of one arc stay apart, as the general path splits circles at their
// rightmost point).
PlaneLoop loopOf(const std::vector<Halfedge>& run) {
    const size_t n = run.size();
    bool circle = true;
    for (size_t i = 0; i < n && circle; ++i) circle = continues(run[i], run[(i + 1) % n]);
    PlaneLoop loop;
    if (circle) {
        PlaneCurve whole = pieceOf(run[0]);
        whole.kind = PlaneCurve::Kind::Circle;
        whole.end = whole.start;
        loop.push_back(whole);
        return loop;
    }
    for (const Halfedge& h : run) loop.push_back(pieceOf(h));
    return loop;
}

// The closed loops a boundary cycle falls into once the halfedges that run both ways along
// it (antennas: the face lies on both sides) are left out.
std::vector<PlaneLoop> loopsOf(Arrangement::Ccb_halfedge_const_circulator ccb, FaceHandle face,
                               std::vector<PlanePoint>& dangling) {
    std::vector<Halfedge> kept;
    auto it = ccb;
    do {
        const Halfedge h = it;
        if (h->twin()->face() == face) {
            if (h->target()->degree() == 1) dangling.push_back(accurate(h->target()->point()));
        } else {
            kept.push_back(h);
        }
    } while (++it != ccb);

    // A vertex met again closes the loop since it was met.
    std::vector<PlaneLoop> loops;
    std::vector<Halfedge> stack;
    std::map<const void*, size_t> seenAt;  // vertex -> where on the stack a halfedge leaves it
    for (const Halfedge& h : kept) {
        seenAt.emplace(&*h->source(), stack.size());
        stack.push_back(h);
        auto found = seenAt.find(&*h->target());
        if (found == seenAt.end()) continue;
        const size_t from = found->second;
        const std::vector<Halfedge> run(stack.begin() + static_cast<std::ptrdiff_t>(from),
                                        stack.end());
        for (const Halfedge& r : run) seenAt.erase(&*r->source());
        stack.resize(from);
        loops.push_back(loopOf(run));
    }
    return loops;
}

// The signed area inside a loop: the shoelace over the chords plus each arc's segment.
double loopArea(const PlaneLoop& loop) {
    double area = 0.0;
    for (const PlaneCurve& c : loop) {
        if (c.kind == PlaneCurve::Kind::Circle) {
            area += kPi * c.radius * c.radius;
            continue;
        }
        area += 0.5 * (c.start.x * c.end.y - c.end.x * c.start.y);
        if (c.kind != PlaneCurve::Kind::Arc) continue;
        const double sweep = sweepOf(c);
        area += 0.5 * c.radius * c.radius * (sweep - std::sin(sweep));
    }
    return area;
}

}  // namespace

struct PlanarArrangement::Impl {
    Arrangement arrangement;
    std::unordered_map<Key, std::vector<Arrangement::Curve_handle>> curves;
    // The key each curve went in under, and the keys whose curves a region's kernel joined.
    std::unordered_map<const void*, Key> keyOf;
    std::unordered_set<Key> sealed;
    std::uint64_t generation = 0;

    // The R-tree of the edges' boxes, and the edges it indexes; rebuilt after a change.
    mutable Tree tree;
    mutable std::vector<Halfedge> edges;
    mutable bool stale = true;

    // The line held beside the arrangement, and where it crosses the edges: brought up to
    // date with the tree.
    struct HeldLine {
        bool held = false;
        double x = 0.0, yLow = 0.0, yHigh = 0.0;
        mutable bool clear = false;  // past every edge, meeting the edges only as below
        // Where the line meets the boundaries, upward: crossings of edges, and vertices on it
        // that two edges from either side meet at, which it passes through.
        mutable std::vector<PlanePoint> crossings;
        mutable std::unordered_map<const void*, size_t> crossingOf;  // both halfedges of an edge
        mutable std::unordered_map<const void*, size_t> throughVertex;
    } line;

    // A face the held line cuts, on one side of it: the closed loops the face falls into there,
    // and which loop each halfedge's part on that side bounds.
    struct Cut {
        bool simple = true;  // one outer boundary, nothing dangling, no corner met twice
        bool cut = false;    // false: the line misses the face
        std::vector<PlaneLoop> loops;
        std::unordered_map<const void*, size_t> loopOf;
    };
    mutable std::map<std::pair<const void*, int>, Cut> cuts;

    // Takes the curve out, and joins again the edges it had split where nothing else meets.
    void removeCurve(Arrangement::Curve_handle curve) {
        std::map<const void*, std::pair<Arrangement::Vertex_handle, size_t>> ends;
        for (auto e = arrangement.induced_edges_begin(curve);
             e != arrangement.induced_edges_end(curve); ++e) {
            const Arrangement::Halfedge_handle h = *e;
            if (h->curve().data().size() != 1) continue;  // another curve keeps the edge
            for (const Arrangement::Vertex_handle& v : {h->source(), h->target()}) {
                auto& end = ends.emplace(&*v, std::make_pair(v, size_t(0))).first->second;
                ++end.second;
            }
        }
        // Vertices left with no edge go with the edges; the others stay.
        std::vector<Arrangement::Vertex_handle> kept;
        for (const auto& end : ends)
            if (end.second.first->degree() > end.second.second) kept.push_back(end.second.first);
        CGAL::remove_curve(arrangement, curve);
        for (const Arrangement::Vertex_handle& v : kept) {
            if (v->degree() != 2) continue;
            auto around = v->incident_halfedges();
            const Arrangement::Halfedge_handle first = around;
            const Arrangement::Halfedge_handle second = ++around;
            if (arrangement.are_mergeable(first, second)) arrangement.merge_edge(first, second);
        }
    }

    // What the edges alone answer, for the corners and curves of one face after another:
    // passesNear and nearlyTouches by their arguments, until the edges change.
    template <size_t N>
    struct Answers {
        struct Hash {
            size_t operator()(const std::array<double, N>& key) const {
                size_t h = 0;
                for (double d : key) h = h * 1000003u ^ std::hash<double>()(d);
                return h;
            }
        };
        std::unordered_map<std::array<double, N>, bool, Hash> known;

        // The answer for the key, worked out by ask the first time.
        template <typename Ask>
        bool operator()(const std::array<double, N>& key, Ask ask) {
            auto found = known.find(key);
            if (found != known.end()) return found->second;
            const bool answer = ask();
            if (known.size() > kMaxAnswers) known.clear();
            known.emplace(key, answer);
            return answer;
        }
    };
    static constexpr size_t kMaxAnswers = 1 << 20;
    mutable Answers<3> nearAnswers;
    mutable Answers<10> touchAnswers;

    // The line put in that cuts across the boundaries (setCutLine), or none.
    bool hasCut = false;
    Key cutKey = 0;
    double cutX = 0.0;

    // Whether the edge is the cut line's alone.
    bool onCutOnly(Halfedge h) const {
        if (!hasCut) return false;
        for (const auto* curve : h->curve().data()) {
            const auto key = keyOf.find(curve);
            if (key == keyOf.end() || key->second != cutKey) return false;
        }
        return true;
    }

    // Whether the curve runs along the held or the cut line.
    bool alongLine(const PlaneCurve& curve) const {
        if (curve.kind != PlaneCurve::Kind::Segment || curve.start.x != curve.end.x) return false;
        return (line.held && curve.start.x == line.x) || (hasCut && curve.start.x == cutX);
    }

    void changed() {
        ++generation;
        stale = true;
    }

    // The held line came or went: the edges stand as they were.
    void lineChanged() {
        ++generation;
        lineStale = true;
    }
    mutable bool lineStale = false;

    void refresh() const {
        if (stale) {
            edges.clear();
            std::vector<TreeValue> values;
            values.reserve(arrangement.number_of_edges());
            for (auto e = arrangement.edges_begin(); e != arrangement.edges_end(); ++e) {
                values.emplace_back(boxOf(e->curve()), edges.size());
                edges.push_back(e);
            }
            tree = Tree(values.begin(), values.end());
            stale = false;
            nearAnswers.known.clear();
            touchAnswers.known.clear();
            lineStale = true;
        }
        if (lineStale) {
            lineStale = false;
            cuts.clear();
            if (line.held) crossLine();
        }
    }

    double extent() const {
        refresh();
        if (tree.empty() && !line.held) return 0.0;
        Box box = tree.empty() ? Box(BoxPoint(line.x, line.yLow), BoxPoint(line.x, line.yHigh))
                               : tree.bounds();
        if (line.held) {
            bg::expand(box, BoxPoint(line.x, line.yLow));
            bg::expand(box, BoxPoint(line.x, line.yHigh));
        }
        return std::max(box.max_corner().get<0>() - box.min_corner().get<0>(),
                        box.max_corner().get<1>() - box.min_corner().get<1>());
    }

    // Whether a vertical line from yLow to yHigh reaches past every edge. The boxes are
    // padded, so a line past them is past every edge.
    bool reachesPastEdges(double yLow, double yHigh) const {
        if (tree.empty()) return true;
        const Box bounds = tree.bounds();
        return yLow < bounds.min_corner().get<1>() && yHigh > bounds.max_corner().get<1>();
    }

    // The side of the held line a point lies on, exactly: -1 left, 0 on it, 1 right. The
    // coordinate's interval decides where it lies clear of the line; exact numbers otherwise.
    int exactSide(const Point& p) const {
        const std::pair<double, double> i = CGAL::to_interval(p.x());
        if (i.first > line.x) return 1;
        if (i.second < line.x) return -1;
        return static_cast<int>(CGAL::compare(p.x(), Point::CoordNT(Kernel::FT(line.x))));
    }

    // Where the held line meets the edges, and whether it meets them cleanly: crossing them
    // away from their ends, or passing through a vertex where the boundary goes from one side
    // to the other. Sides and heights are decided exactly on the vertices and the crossings;
    // only the points handed out are rounded. Every edge is x-monotone, so one with its ends
    // on either side crosses the line once.
    void crossLine() const {
        line.clear = false;
        line.crossings.clear();
        line.crossingOf.clear();
        line.throughVertex.clear();
        if (!reachesPastEdges(line.yLow, line.yHigh)) return;
        const Box strip(BoxPoint(line.x, line.yLow), BoxPoint(line.x, line.yHigh));
        struct Meeting {
            Point::CoordNT y;
            Halfedge edge;  // a crossed edge, or one that ends at the vertex
            bool vertex;
            std::pair<double, double> around;  // y's interval
        };
        std::vector<Meeting> found;
        for (auto it = tree.qbegin(bgi::intersects(strip)); it != tree.qend(); ++it) {
            const Halfedge h = edges[it->second];
            const int sa = exactSide(h->source()->point()), sb = exactSide(h->target()->point());
            if (sa * sb < 0) {
                const Point::CoordNT y = crossingHeight(h->curve(), line.x);
                found.push_back({y, h, false, CGAL::to_interval(y)});
                continue;
            }
            if (sa != 0 && sb != 0) continue;
            // An edge along the line, or ending on it at a vertex where the boundary does not
            // go on to the other side, is left to the line put in.
            if (sa == 0 && sb == 0) return;
            const Halfedge toward = sa == 0 ? h->twin() : h;  // the one ending on the line
            const auto v = toward->target();
            if (line.throughVertex.count(&*v)) continue;
            if (v->degree() != 2) return;
            const Halfedge next = toward->next();
            if (exactSide(next->target()->point()) != -exactSide(toward->source()->point())) return;
            line.throughVertex.emplace(&*v, 0);
            found.push_back({v->point().y(), toward, true, CGAL::to_interval(v->point().y())});
        }
        std::sort(found.begin(), found.end(), [](const Meeting& l, const Meeting& r) {
            if (l.around.second < r.around.first) return true;
            if (l.around.first > r.around.second) return false;
            return CGAL::compare(l.y, r.y) == CGAL::SMALLER;
        });
        for (size_t i = 0; i < found.size(); ++i) {
            const Halfedge h = found[i].edge;
            const PlanePoint at{line.x, accurate(found[i].y)};
            // Distinct places that round to one point would leave a loop a piece of no length.
            if (i > 0 && !(at.y > line.crossings.back().y)) return;
            if (found[i].vertex) {
                line.throughVertex[&*h->target()] = i;
                line.crossings.push_back(accurate(h->target()->point()));
                continue;
            }
            line.crossingOf.emplace(&*h, i);
            line.crossingOf.emplace(&*h->twin(), i);
            line.crossings.push_back(at);
        }
        line.clear = true;
    }

    // The side of the held line a vertex lies on, 0 for one it passes through.
    int sideOf(Arrangement::Vertex_const_handle v) const {
        if (line.throughVertex.count(&*v)) return 0;
        return exactSide(v->point()) > 0 ? 1 : -1;
    }

    // The face cut by the held line, on the side given (1 right, -1 left): its boundary
    // falls into runs on that side, each from where it meets the line coming onto the side to
    // where it meets it going back; walking along the line from the end of one run, with the
    // side on the left (down on the right side, up on the left), the next place the line meets
    // an edge starts the run that follows in the same loop. The line between two such places
    // lies in one face.
    const Cut& cutOf(FaceHandle face, int side) const {
        auto made = cuts.emplace(std::make_pair(static_cast<const void*>(&*face), side), Cut());
        Cut& cut = made.first->second;
        if (!made.second) return cut;
        std::vector<Halfedge> run;
        std::vector<const void*> corners;
        cut.simple = face->number_of_inner_ccbs() == 0;
        auto ccb = face->outer_ccb();
        do {
            const Halfedge h = ccb;
            if (h->twin()->face() == face) cut.simple = false;
            corners.push_back(&*h->source());
            run.push_back(h);
        } while (++ccb != face->outer_ccb() && cut.simple);
        std::sort(corners.begin(), corners.end());
        if (std::adjacent_find(corners.begin(), corners.end()) != corners.end()) cut.simple = false;
        if (!cut.simple) return cut;
        cut.loopOf.reserve(run.size());

        struct Stretch {
            size_t entry = 0, exit = 0;  // crossings
            PlaneLoop pieces;
            std::vector<const void*> halfedges;
        };
        std::vector<Stretch> stretches;
        std::unordered_map<size_t, size_t> stretchFrom;  // entry crossing -> stretch
        // Where the halfedge meets the line: at its vertex there, or where it crosses.
        auto crossing = [&](Halfedge h, bool atTarget, size_t& at) {
            const auto v = atTarget ? h->target() : h->source();
            auto through = line.throughVertex.find(&*v);
            if (through != line.throughVertex.end()) {
                at = through->second;
                return true;
            }
            auto found = line.crossingOf.find(&*h);
            if (found == line.crossingOf.end()) return false;
            at = found->second;
            return true;
        };
        const size_t n = run.size();
        for (size_t i = 0; i < n; ++i) {
            const Halfedge h = run[i];
            if (sideOf(h->source()) == side || sideOf(h->target()) != side) continue;
            Stretch stretch;
            if (!crossing(h, false, stretch.entry)) cut.simple = false;
            for (size_t j = i, steps = 0; cut.simple; j = (j + 1) % n) {
                CADHOST_DB_CHECK(++steps <= n,
                                 "a boundary that crosses onto a side and never back");
                const Halfedge g = run[j];
                PlaneCurve piece = pieceOf(g);
                stretch.halfedges.push_back(&*g);
                if (j == i) piece.start = line.crossings[stretch.entry];
                if (sideOf(g->target()) != side) {
                    if (!crossing(g, true, stretch.exit)) cut.simple = false;
                    piece.end = line.crossings[stretch.exit];
                    stretch.pieces.push_back(piece);
                    break;
                }
                stretch.pieces.push_back(piece);
            }
            if (!cut.simple) return cut;
            stretchFrom.emplace(stretch.entry, stretches.size());
            stretches.push_back(std::move(stretch));
        }
        if (stretches.empty()) return cut;  // the face lies wholly on one side
        cut.cut = true;

        std::vector<size_t> next(stretches.size());
        for (size_t k = 0; k < stretches.size(); ++k) {
            const size_t exit = stretches[k].exit;
            const bool down = side > 0;
            if ((down && exit == 0) || (!down && exit + 1 == line.crossings.size())) {
                cut.simple = false;
                return cut;
            }
            auto following = stretchFrom.find(down ? exit - 1 : exit + 1);
            if (following == stretchFrom.end()) {
                cut.simple = false;
                return cut;
            }
            next[k] = following->second;
        }
        std::vector<bool> walked(stretches.size(), false);
        for (size_t first = 0; first < stretches.size(); ++first) {
            if (walked[first]) continue;
            PlaneLoop loop;
            size_t k = first;
            do {
                walked[k] = true;
                const Stretch& stretch = stretches[k];
                loop.insert(loop.end(), stretch.pieces.begin(), stretch.pieces.end());
                for (const void* h : stretch.halfedges) cut.loopOf[h] = cut.loops.size();
                PlaneCurve along;
                along.start = line.crossings[stretch.exit];
                along.end = line.crossings[stretches[next[k]].entry];
                loop.push_back(along);
                k = next[k];
            } while (k != first && !walked[k]);
            if (k != first) {
                cut.simple = false;
                return cut;
            }
            cut.loops.push_back(std::move(loop));
        }
        return cut;
    }

    // The face below the halfedge when the halfedge is the nearest curve above a point.
    static FaceHandle faceBelow(Halfedge h) {
        return h->direction() == CGAL::ARR_RIGHT_TO_LEFT ? h->face() : h->twin()->face();
    }

    // The face the point lies in, by the vertical ray upward; false when the point lies on or
    // about on a curve, or a vertex on the ray or a near tie leaves the answer to the walk.
    bool shoot(double x, double y, FaceHandle& face, Halfedge* above = nullptr) const {
        refresh();
        const double scale = std::max({std::fabs(x), std::fabs(y), 1e-300});
        const double eps = 1e-11 * scale;
        // The boxes the ray passes through, nearest the point first: a box starts no lower
        // than any curve in it, so once one starts above the second lowest curve so far, no
        // curve further on changes the two lowest.
        const Box ray(BoxPoint(x, y - eps), BoxPoint(x, std::numeric_limits<double>::max()));
        double best = std::numeric_limits<double>::infinity(), second = best;
        size_t bestEdge = edges.size();
        // The nearest few boxes first, more only where those do not settle it: a query for
        // every box the ray meets would sort them all.
        bool settled = false;
        for (size_t nearest = 16; !settled; nearest *= 8) {
            best = second = std::numeric_limits<double>::infinity();
            bestEdge = edges.size();
            size_t seen = 0;
            bool stopped = false;
            for (auto it =
                     tree.qbegin(bgi::intersects(ray) &&
                                 bgi::nearest(BoxPoint(x, y), static_cast<unsigned>(nearest)));
                 it != tree.qend(); ++it, ++seen) {
                const TreeValue& hit = *it;
                if (hit.first.min_corner().get<1>() > second) {
                    stopped = true;
                    break;
                }
                const XCurve& cv = edges[hit.second]->curve();
                const double lx = CGAL::to_double(cv.left().x()),
                             rx = CGAL::to_double(cv.right().x());
                const double near = 1e-11 * std::max({scale, std::fabs(lx), std::fabs(rx)});
                if (x < lx - near || x > rx + near) continue;
                if (std::fabs(x - lx) <= near || std::fabs(x - rx) <= near) return false;
                if (cv.is_vertical()) return false;
                const double h = heightAt(cv, x);
                if (h < y - near) continue;
                if (h <= y + near) return false;  // on or about on the curve
                if (h < best) {
                    second = best;
                    best = h;
                    bestEdge = hit.second;
                } else if (h < second) {
                    second = h;
                }
            }
            settled = stopped || seen < nearest || nearest >= tree.size();
        }
        if (bestEdge == edges.size()) {
            face = arrangement.unbounded_face();  // a bounded face has a curve above
            return true;
        }
        if (second - best <= 1e-9 * std::max(scale, std::fabs(best))) return false;
        // The nearest curve above, confirmed exactly.
        const Point p{Kernel::FT(x), Kernel::FT(y)};
        const XCurve& cv = edges[bestEdge]->curve();
        if (!cv.is_in_x_range(p)) return false;
        if (arrangement.traits()->compare_y_at_x_2_object()(p, cv) != CGAL::SMALLER) return false;
        face = faceBelow(edges[bestEdge]);
        if (above) *above = edges[bestEdge];
        return true;
    }

    // The face as traced: its outer loop and holes, or for the unbounded face what lies out
    // there.
    Location faceOf(FaceHandle found, Face& face) const;

    // The face around the point with the held line cutting the arrangement's faces.
    Location locateBesideLine(double x, double y, Face& face) const;

    // passesNear and nearlyTouches, worked out from the edges.
    // rounding: of p's coordinates, within which a vertex is p's own.
    bool passesNear(const PlanePoint& p, double distance, double rounding) const;
    bool nearlyTouches(const PlaneCurve& curve, double distance) const;
};

PlanarArrangement::PlanarArrangement() : m_impl(std::make_unique<Impl>()) {}
PlanarArrangement::~PlanarArrangement() = default;

void PlanarArrangement::insert(Key key, const std::vector<PlaneCurve>& curves) {
    CADHOST_DB_CHECK(!contains(key), "a key inserted twice");
    std::vector<Arrangement::Curve_handle>& handles = m_impl->curves[key];
    for (const PlaneCurve& curve : curves) {
        Curve exact;
        if (!exactCurve(curve, exact)) continue;
        handles.push_back(CGAL::insert(m_impl->arrangement, exact));
        m_impl->keyOf[&*handles.back()] = key;
    }
    m_impl->changed();
}

void PlanarArrangement::insertAll(
    const std::vector<std::pair<Key, std::vector<PlaneCurve>>>& groups) {
    std::vector<Curve> all;
    std::vector<std::pair<Key, size_t>> counts;
    for (const auto& group : groups) {
        CADHOST_DB_CHECK(!contains(group.first), "a key inserted twice");
        size_t count = 0;
        for (const PlaneCurve& curve : group.second) {
            Curve exact;
            if (!exactCurve(curve, exact)) continue;
            all.push_back(exact);
            ++count;
        }
        counts.emplace_back(group.first, count);
    }
    Arrangement& arrangement = m_impl->arrangement;
    const size_t before = arrangement.number_of_curves();
    CGAL::insert(arrangement, all.begin(), all.end());
    // The new curves join the arrangement's list of curves at its end, in the order given.
    CADHOST_DB_CHECK(arrangement.number_of_curves() == before + all.size(),
                     "the sweep lost curves");
    auto curve = arrangement.curves_begin();
    std::advance(curve, static_cast<std::ptrdiff_t>(before));
    for (const auto& count : counts) {
        std::vector<Arrangement::Curve_handle>& handles = m_impl->curves[count.first];
        for (size_t i = 0; i < count.second; ++i, ++curve) {
            handles.push_back(curve);
            m_impl->keyOf[&*curve] = count.first;
        }
    }
    m_impl->changed();
}

void PlanarArrangement::remove(Key key) {
    auto found = m_impl->curves.find(key);
    if (found == m_impl->curves.end()) return;
    for (const Arrangement::Curve_handle& handle : found->second) {
        m_impl->keyOf.erase(&*handle);
        m_impl->removeCurve(handle);
    }
    m_impl->curves.erase(found);
    m_impl->sealed.erase(key);
    if (m_impl->hasCut && m_impl->cutKey == key) m_impl->hasCut = false;
    m_impl->changed();
}

void PlanarArrangement::setSealed(Key key) {
    m_impl->sealed.insert(key);
    m_impl->changed();
}

void PlanarArrangement::setCutLine(Key key, double x) {
    m_impl->hasCut = true;
    m_impl->cutKey = key;
    m_impl->cutX = x;
    m_impl->changed();
}

bool PlanarArrangement::contains(Key key) const {
    return m_impl->curves.count(key) != 0;
}

std::size_t PlanarArrangement::edgeCount() const {
    return m_impl->arrangement.number_of_edges();
}

std::size_t PlanarArrangement::edgesMeeting(double minX, double minY, double maxX,
                                            double maxY) const {
    m_impl->refresh();
    return static_cast<std::size_t>(std::distance(
        m_impl->tree.qbegin(bgi::intersects(Box(BoxPoint(minX, minY), BoxPoint(maxX, maxY)))),
        m_impl->tree.qend()));
}

bool PlanarArrangement::repeatsAnEdge(const PlaneCurve& curve) const {
    if (curve.kind == PlaneCurve::Kind::Circle) return false;
    m_impl->refresh();
    const PlanePoint& s = curve.start;
    const PlanePoint& e = curve.end;
    const double tolerance =
        1e-11 * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(e.x), std::fabs(e.y)});
    auto same = [&](const PlanePoint& a, const PlanePoint& b) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    };
    const Box box(BoxPoint(s.x - tolerance, s.y - tolerance),
                  BoxPoint(s.x + tolerance, s.y + tolerance));
    for (auto it = m_impl->tree.qbegin(bgi::intersects(box)); it != m_impl->tree.qend(); ++it) {
        const Halfedge h = m_impl->edges[it->second];
        const PlanePoint a = approx(h->source()->point()), b = approx(h->target()->point());
        if (!(same(a, s) && same(b, e)) && !(same(a, e) && same(b, s))) continue;
        const XCurve& cv = h->curve();
        if (curve.kind == PlaneCurve::Kind::Segment) {
            if (cv.is_linear()) return true;
            continue;
        }
        if (cv.is_linear()) continue;
        // The arc's middle lies on the edge's circle, between the ends on the edge's side.
        const CircleApprox c = circleOf(cv);
        const PlanePoint& m = curve.middle;
        if (std::fabs(std::hypot(m.x - c.cx, m.y - c.cy) - c.r) > 1e3 * tolerance) continue;
        const double lx = std::min(a.x, b.x), rx = std::max(a.x, b.x);
        if (m.x < lx || m.x > rx) continue;
        if ((m.y > c.cy) == isUpper(cv)) return true;
    }
    return false;
}

bool PlanarArrangement::passesNear(const PlanePoint& p, double distance) const {
    m_impl->refresh();
    // p rounds a vertex, and two roundings of one exact point can differ in their last digits
    // (a lazy number's interval narrows once its exact value is known).
    const double rounding =
        16 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(p.x), std::fabs(p.y));
    // A corner where a clear held line meets an edge lies a hair from nothing else.
    const Impl::HeldLine& line = m_impl->line;
    if (line.held && line.clear && std::fabs(p.x - line.x) <= rounding) {
        auto at = std::lower_bound(line.crossings.begin(), line.crossings.end(), p.y - rounding,
                                   [](const PlanePoint& c, double y) { return c.y < y; });
        if (at != line.crossings.end() && std::fabs(at->y - p.y) <= rounding &&
            std::fabs(at->x - p.x) <= rounding)
            return false;
    }
    return m_impl->nearAnswers({p.x, p.y, distance},
                               [&] { return m_impl->passesNear(p, distance, rounding); });
}

bool PlanarArrangement::Impl::passesNear(const PlanePoint& p, double distance,
                                         double rounding) const {
    const Box box(BoxPoint(p.x - distance, p.y - distance),
                  BoxPoint(p.x + distance, p.y + distance));
    std::vector<Halfedge> near;
    for (auto it = tree.qbegin(bgi::intersects(box)); it != tree.qend(); ++it)
        near.push_back(edges[it->second]);
    // p's vertex is the end nearest it within a rounding. Its own edges never count; any
    // other end as close does, as a gap.
    const void* own = nullptr;
    double ownDistance = std::numeric_limits<double>::infinity();
    for (const Halfedge& h : near) {
        for (const auto& v : {h->source(), h->target()}) {
            const PlanePoint q = accurate(v->point());
            const double dx = std::fabs(q.x - p.x), dy = std::fabs(q.y - p.y);
            if (dx > rounding || dy > rounding || std::max(dx, dy) >= ownDistance) continue;
            own = &*v;
            ownDistance = std::max(dx, dy);
        }
    }
    // A corner on the cut line is where the line meets an edge, exactly.
    if (own)
        for (const Halfedge& h : near)
            if (onCutOnly(h) && (&*h->source() == own || &*h->target() == own)) return false;
    // The curves of the drawing through p's vertex: the cut line splits them into edges
    // whose ends on it are no ends of theirs, and no piece of them is a gap at p.
    std::vector<const void*> ownCurves;
    if (hasCut && own)
        for (const Halfedge& h : near)
            if (&*h->source() == own || &*h->target() == own)
                for (const auto* curve : h->curve().data()) ownCurves.push_back(curve);
    auto ofOwnCurve = [&](Halfedge h) {
        for (const auto* curve : h->curve().data())
            if (std::find(ownCurves.begin(), ownCurves.end(), curve) != ownCurves.end())
                return true;
        return false;
    };
    // The sealed keys whose curves meet at p's vertex: their other curves are no gap at p.
    std::vector<Key> ownSealed;
    if (own && !sealed.empty())
        for (const Halfedge& h : near)
            if (&*h->source() == own || &*h->target() == own)
                for (const auto* curve : h->curve().data()) {
                    const auto key = keyOf.find(curve);
                    if (key != keyOf.end() && sealed.count(key->second))
                        ownSealed.push_back(key->second);
                }
    auto ofOwnSeal = [&](Halfedge h) {
        for (const auto* curve : h->curve().data()) {
            const auto key = keyOf.find(curve);
            if (key == keyOf.end() ||
                std::find(ownSealed.begin(), ownSealed.end(), key->second) == ownSealed.end())
                return false;
        }
        return true;
    };
    auto onCut = [&](Arrangement::Vertex_const_handle v) {
        if (!hasCut) return false;
        auto around = v->incident_halfedges();
        const auto first = around;
        do {
            if (onCutOnly(around)) return true;
        } while (++around != first);
        return false;
    };
    for (const Halfedge& h : near) {
        if (&*h->source() == own || &*h->target() == own || onCutOnly(h)) continue;
        if (!ownCurves.empty() && ofOwnCurve(h)) continue;
        if (!ownSealed.empty() && ofOwnSeal(h)) continue;
        const PlanePoint a = accurate(h->source()->point()), b = accurate(h->target()->point());
        const double inf = std::numeric_limits<double>::infinity();
        double d = std::min(onCut(h->source()) ? inf : std::hypot(p.x - a.x, p.y - a.y),
                            onCut(h->target()) ? inf : std::hypot(p.x - b.x, p.y - b.y));
        const XCurve& cv = h->curve();
        if (cv.is_linear()) {
            const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
            const double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
            if (t > 0 && t < 1) d = std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
        } else if (std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x)) {
            // The distance to the whole circle: no more than to the arc.
            const CircleApprox c = circleOf(cv);
            d = std::min(d, std::fabs(std::hypot(p.x - c.cx, p.y - c.cy) - c.r));
        }
        if (d <= distance) return true;
    }
    return false;
}

bool PlanarArrangement::nearlyTouches(const PlaneCurve& curve, double distance) const {
    m_impl->refresh();
    if (m_impl->alongLine(curve)) return false;
    const std::array<double, 10> key = {static_cast<double>(curve.kind),
                                        curve.start.x,
                                        curve.start.y,
                                        curve.end.x,
                                        curve.end.y,
                                        curve.centre.x,
                                        curve.centre.y,
                                        curve.radius,
                                        curve.counterClockwise ? 1.0 : 0.0,
                                        distance};
    return m_impl->touchAnswers(key, [&] { return m_impl->nearlyTouches(curve, distance); });
}

bool PlanarArrangement::Impl::nearlyTouches(const PlaneCurve& curve, double distance) const {
    double x0 = std::min(curve.start.x, curve.end.x), x1 = std::max(curve.start.x, curve.end.x);
    double y0 = std::min(curve.start.y, curve.end.y), y1 = std::max(curve.start.y, curve.end.y);
    if (curve.kind != PlaneCurve::Kind::Segment) {
        x0 = curve.centre.x - curve.radius, x1 = curve.centre.x + curve.radius;
        y0 = curve.centre.y - curve.radius, y1 = curve.centre.y + curve.radius;
    }
    const Box box(BoxPoint(x0 - distance, y0 - distance), BoxPoint(x1 + distance, y1 + distance));
    for (auto it = tree.qbegin(bgi::intersects(box)); it != tree.qend(); ++it)
        if (!onCutOnly(edges[it->second]) &&
            nearlyTouch(curve, pieceOf(edges[it->second]), distance))
            return true;
    return false;
}

double PlanarArrangement::extent() const {
    return m_impl->extent();
}

bool PlanarArrangement::holdLine(double x, double yLow, double yHigh) {
    CADHOST_DB_CHECK(!m_impl->line.held, "a second line held");
    Impl::HeldLine& line = m_impl->line;
    line.held = true;
    line.x = x;
    line.yLow = std::min(yLow, yHigh);
    line.yHigh = std::max(yLow, yHigh);
    m_impl->lineChanged();
    m_impl->refresh();
    if (line.clear) return true;
    dropLine();
    return false;
}

bool PlanarArrangement::reachesPastEdges(double yLow, double yHigh) const {
    m_impl->refresh();
    return m_impl->reachesPastEdges(std::min(yLow, yHigh), std::max(yLow, yHigh));
}

void PlanarArrangement::dropLine() {
    if (!m_impl->line.held) return;
    m_impl->line = Impl::HeldLine();
    m_impl->lineChanged();
}

bool PlanarArrangement::holdsLine() const {
    return m_impl->line.held;
}

std::uint64_t PlanarArrangement::generation() const {
    return m_impl->generation;
}

PlanarArrangement::Location PlanarArrangement::locate(double x, double y, Face& face) const {
    face = Face();
    if (m_impl->line.held) return m_impl->locateBesideLine(x, y, face);
    FaceHandle found;
    if (!m_impl->shoot(x, y, found)) {
        CGAL::Arr_naive_point_location<Arrangement> naive(m_impl->arrangement);
        const auto located = naive.locate(Point(Kernel::FT(x), Kernel::FT(y)));
        const FaceHandle* inFace = boost::get<FaceHandle>(&located);
        if (!inFace) return Location::OnCurve;
        found = *inFace;
    }
    return m_impl->faceOf(found, face);
}

PlanarArrangement::Location PlanarArrangement::Impl::locateBesideLine(double x, double y,
                                                                      Face& face) const {
    refresh();
    // A point off the line lies on its side of it, however near: the ray up from it runs
    // beside the line to the curve above.
    if (!line.clear || x == line.x) return Location::NeedsLine;
    FaceHandle found;
    Halfedge above;
    if (!shoot(x, y, found, &above)) return Location::NeedsLine;
    // Out there the line may close a bay of an outline into an area: it goes in.
    if (found->is_unbounded()) return Location::NeedsLine;
    const Cut& cut = cutOf(found, x > line.x ? 1 : -1);
    if (!cut.simple) return Location::NeedsLine;
    if (!cut.cut) return faceOf(found, face);
    const Halfedge below = above->face() == found ? above : above->twin();
    auto loop = cut.loopOf.find(&*below);
    if (loop == cut.loopOf.end()) return Location::NeedsLine;
    face.outer = cut.loops[loop->second];
    face.identity = &cut.loops[loop->second];
    return Location::Face;
}

PlanarArrangement::Location PlanarArrangement::Impl::faceOf(FaceHandle found, Face& face) const {
    if (found->is_unbounded()) {
        // Every curve out here, dangling ones too: a gap a hair wide may be all that opens a
        // boundary round the point.
        for (auto ccb = found->inner_ccbs_begin(); ccb != found->inner_ccbs_end(); ++ccb) {
            auto it = *ccb;
            do {
                const Halfedge h = it;
                if (h->direction() == CGAL::ARR_LEFT_TO_RIGHT || h->twin()->face() != found)
                    face.outside.push_back(pieceOf(h));
                if (h->target()->degree() == 1)
                    face.danglingEnds.push_back(accurate(h->target()->point()));
            } while (++it != *ccb);
        }
        return Location::Unbounded;
    }

    face.identity = &*found;
    std::vector<PlaneLoop> outer = loopsOf(found->outer_ccb(), found, face.danglingEnds);
    if (outer.empty()) return Location::Unbounded;
    // The outer loop holds the others that touch it from inside.
    size_t largest = 0;
    for (size_t i = 1; i < outer.size(); ++i)
        if (std::fabs(loopArea(outer[i])) > std::fabs(loopArea(outer[largest]))) largest = i;
    for (size_t i = 0; i < outer.size(); ++i) {
        if (i == largest)
            face.outer = std::move(outer[i]);
        else
            face.holes.push_back(std::move(outer[i]));
    }
    for (auto hole = found->inner_ccbs_begin(); hole != found->inner_ccbs_end(); ++hole)
        for (PlaneLoop& loop : loopsOf(*hole, found, face.danglingEnds))
            face.holes.push_back(std::move(loop));
    return Location::Face;
}

}  // namespace cadhost
