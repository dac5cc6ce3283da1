// Hatch loops: DXF arc edges run counter-clockwise, or clockwise with their angles given
// negated (measured clockwise); both become bulges or exact arcs here.
#include "dxf/DxfHatchLoops.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <dxflib/dl_entities.h>

#include "dxf/LoopShapes.h"
#include "geometry/Pi.h"
#include "geometry/Tolerances.h"
#include "os/Utf8.h"

namespace cadhost {

namespace {

// The sweep from start to end going the edge's way, in (0, 2 pi].
double sweepOf(double angle1, double angle2) {
    // Going from 350 to 10 degrees, fmod leaves -340 and the added turn makes it 20. Equal angles,
    // or 0 and 360, leave 0 and become a full turn, which is how a whole circle is given; a
    // difference within rounding of 0 counts as equal.
    double sweep = std::fmod(angle2 - angle1, 2.0 * kPi);
    if (sweep <= kDoubleRounding) sweep += 2.0 * kPi;
    return sweep;
}

// The angle brought into [0, 2 pi).
double oneTurn(double angle) {
    angle = std::fmod(angle, 2.0 * kPi);
    return angle < 0.0 ? angle + 2.0 * kPi : angle;
}

// The arc edge's actual start angle (counter-clockwise from X) and signed sweep.
void arcAngles(const HatchEdge& e, double& start, double& signedSweep) {
    // The sweep is measured between the angles as given, and only then are start and direction
    // turned for a clockwise edge: 270 to 0 clockwise has a sweep of 90, so it starts at -270
    // (which is 90) and turns by -90.
    const double sweep = sweepOf(e.angle1, e.angle2);
    if (e.ccw) {
        start = e.angle1;
        signedSweep = sweep;
    } else {
        start = -e.angle1;
        signedSweep = -sweep;
    }
}

// Types run from 0 to 4. An edge that hatchEdgeFrom marked with -1 fails here and takes the whole
// hatch with it.
bool usable(const std::vector<HatchEdge>& loop) {
    for (const HatchEdge& e : loop)
        if (e.type < 0 || e.type > 4) return false;
    return true;
}

// Polylines, lines and arcs can be held exactly as vertices with bulges; ellipses and splines
// cannot.
bool isPolylineLoop(const std::vector<HatchEdge>& loop) {
    for (const HatchEdge& e : loop)
        if (e.type != 0 && e.type != 1 && e.type != 2) return false;
    return true;
}

void appendVertex(AcGePoint2dArray& points, AcGeDoubleArray& bulges, double x, double y,
                  double bulge, bool mirrored) {
    // Mirroring negates x and so turns every arc the other way, which is why the bulge changes
    // sign together with the point.
    points.append(AcGePoint2d(mirrored ? -x : x, y));
    bulges.append(mirrored ? -bulge : bulge);
}

void polylineLoop(const std::vector<HatchEdge>& loop, bool mirrored, AcGePoint2dArray& points,
                  AcGeDoubleArray& bulges) {
    for (const HatchEdge& e : loop) {
        if (e.type == 0) {
            for (const std::vector<double>& v : e.vertices)
                if (v.size() >= 2)
                    appendVertex(points, bulges, v[0], v[1], v.size() >= 3 ? v[2] : 0.0, mirrored);
        } else if (e.type == 1) {
            // Only the line's start is added, as its end is the next edge's start. The edges must
            // therefore follow each other head to tail.
            appendVertex(points, bulges, e.x1, e.y1, 0.0, mirrored);
        } else {
            double start = 0.0, sweep = 0.0;
            arcAngles(e, start, sweep);
            // A bulge describes at most a half turn well (a full turn not at all).
            const int pieces = std::abs(sweep) > kPi ? 2 : 1;
            // A sweep of 270 degrees becomes two pieces of 135; a full circle becomes two half
            // turns, and so two vertices.
            const double piece = sweep / pieces;
            for (int k = 0; k < pieces; ++k) {
                const double a = start + k * piece;
                // A bulge is the tangent of a quarter of the arc's angle: a half turn gives tan(45
                // degrees) = 1. A clockwise piece is negative and its bulge with it.
                appendVertex(points, bulges, e.cx + e.radius * std::cos(a),
                             e.cy + e.radius * std::sin(a), std::tan(piece / 4.0), mirrored);
            }
        }
    }
    // A last vertex on the first one closes nothing: the loop is closed anyway.
    const int n = points.length();
    if (n > 1 && points[n - 1].distanceTo(points[0]) < kSameVertex) {
        // Points and bulges are removed together because they are matched by index.
        points.removeLast();
        bulges.removeLast();
    }
}

// A curve for one edge of an edge loop, in world coordinates; null for an unusable edge.
std::unique_ptr<AcDbCurve> edgeCurve(const HatchEdge& e) {
    switch (e.type) {
        case 1:
            return std::make_unique<AcDbLine>(AcGePoint3d(e.x1, e.y1, 0.0),
                                              AcGePoint3d(e.x2, e.y2, 0.0));
        case 2: {
            // Written as a negated comparison so that a radius that is not a number is refused as
            // well as zero and negative ones.
            if (!(e.radius > 0.0)) return nullptr;
            double start = 0.0, sweep = 0.0;
            arcAngles(e, start, sweep);
            const AcGePoint3d center(e.cx, e.cy, 0.0);
            // An arc over a full turn would have equal start and end angles, so it is made a
            // circle.
            if (std::abs(sweep) >= kTwoPi - kStoredFullTurn)
                return std::make_unique<AcDbCircle>(center, AcGeVector3d::kZAxis, e.radius);
            // The arc made here runs counter-clockwise, so a clockwise edge is entered at its far
            // end: start 90 and sweep -90 give an arc from 0 to 90, the same points in the other
            // direction.
            const double from = oneTurn(sweep > 0 ? start : start + sweep);
            return std::make_unique<AcDbArc>(center, e.radius, from,
                                             oneTurn(from + std::abs(sweep)));
        }
        case 3: {
            const AcGeVector3d major(e.mx, e.my, 0.0);
            if (!(major.length() > 0.0) || !(e.ratio > 0.0)) return nullptr;
            const double sweep = sweepOf(e.angle1, e.angle2);
            // Clockwise, the edge starts at -angle1 and ends a sweep below it, and that end is
            // where the counter-clockwise ellipse begins: -90 to 0 clockwise gives 90 - 90 = 0, up
            // to 90. The end is not brought back into one turn, so a full ellipse keeps its whole
            // span.
            const double from = oneTurn(e.ccw ? e.angle1 : -e.angle1 - sweep);
            return std::make_unique<AcDbEllipse>(AcGePoint3d(e.cx, e.cy, 0.0), AcGeVector3d::kZAxis,
                                                 major, std::min(e.ratio, 1.0), from, from + sweep);
        }
        case 4: {
            AcGePoint3dArray points;
            AcGeDoubleArray knots, weights;
            for (const auto& p : e.controlPoints)
                if (p.size() >= 2) points.append(AcGePoint3d(p[0], p[1], 0.0));
            for (double k : e.knots) knots.append(k);
            if (e.rational)
                for (double w : e.weights) weights.append(w);
            // Control points take precedence; fit points are used only when there are none, and
            // then at least two are needed.
            if (points.length() > 0)
                return std::make_unique<AcDbSpline>(e.degree, e.rational, false, e.periodic, points,
                                                    knots, weights);
            AcGePoint3dArray fit;
            for (const auto& p : e.fitPoints)
                if (p.size() >= 2) fit.append(AcGePoint3d(p[0], p[1], 0.0));
            if (fit.length() < 2) return nullptr;
            return std::make_unique<AcDbSpline>(fit, e.degree + 1);
        }
        default: return nullptr;
    }
}

// A flag of dxflib's edge record read as its byte, so that an unset one is merely false.
bool flagOf(const bool& flag) {
    unsigned char byte = 0;
    std::memcpy(&byte, &flag, 1);
    return byte == 1;
}

}  // namespace

// Copies only the fields that belong to the record's type, since dxflib leaves others unset. The
// rest keep the defaults of HatchEdge, so the range check below reads no unset value.
HatchEdge hatchEdgeFrom(const DL_HatchEdgeData& d) {
    HatchEdge e;
    e.type = d.type;
    switch (d.type) {
        case 0: e.vertices = d.vertices; break;
        case 1: e.x1 = d.x1, e.y1 = d.y1, e.x2 = d.x2, e.y2 = d.y2; break;
        case 2:
            e.cx = d.cx, e.cy = d.cy, e.radius = d.radius;
            e.angle1 = d.angle1, e.angle2 = d.angle2, e.ccw = flagOf(d.ccw);
            break;
        case 3:
            e.cx = d.cx, e.cy = d.cy, e.mx = d.mx, e.my = d.my, e.ratio = d.ratio;
            e.angle1 = d.angle1, e.angle2 = d.angle2, e.ccw = flagOf(d.ccw);
            break;
        case 4:
            e.degree = static_cast<int>(d.degree);
            e.rational = flagOf(d.rational);
            e.periodic = flagOf(d.periodic);
            e.knots = d.knots;
            e.weights = d.weights;
            e.controlPoints = d.controlPoints;
            e.fitPoints = d.fitPoints;
            break;
        default: break;
    }
    // Numbers out of any drawing's range make the edge unusable (and the hatch refused).
    std::vector<double> values{e.x1,     e.y1, e.x2, e.y2,    e.cx,     e.cy,
                               e.radius, e.mx, e.my, e.ratio, e.angle1, e.angle2};
    for (const auto& v : e.vertices) values.insert(values.end(), v.begin(), v.end());
    for (const auto& v : e.controlPoints) values.insert(values.end(), v.begin(), v.end());
    for (const auto& v : e.fitPoints) values.insert(values.end(), v.begin(), v.end());
    values.insert(values.end(), e.knots.begin(), e.knots.end());
    values.insert(values.end(), e.weights.begin(), e.weights.end());
    for (double v : values)
        if (!std::isfinite(v) || std::abs(v) > 1e12) e.type = -1;
    return e;
}

// Fills the hatch in one of two ways: loops of polylines, lines and arcs are appended as bulged
// polylines and evaluated, while one ellipse or spline anywhere sends all loops through curves and
// a shape. After false the hatch may hold a pattern and some loops already, so the caller should
// not use it.
bool buildHatch(const HatchLoopsData& data, AcDbHatch& hatch) {
    const std::wstring pattern = fromUtf8(data.solid ? std::string("SOLID") : data.pattern);
    const auto type = data.patternType == 0   ? AcDbHatch::kUserDefined
                      : data.patternType == 2 ? AcDbHatch::kCustomDefined
                                              : AcDbHatch::kPreDefined;
    if (hatch.setPattern(type, pattern.c_str()) != Acad::eOk) return false;
    if (data.loops.empty()) return false;
    // Every loop is checked before the first is appended.
    for (const auto& loop : data.loops)
        if (!usable(loop)) return false;

    bool allPolyline = true;
    for (const auto& loop : data.loops) allPolyline = allPolyline && isPolylineLoop(loop);

    if (allPolyline) {
        for (size_t i = 0; i < data.loops.size(); ++i) {
            AcGePoint2dArray points;
            AcGeDoubleArray bulges;
            polylineLoop(data.loops[i], data.mirrored, points, bulges);
            if (points.length() < 2) return false;
            // The first loop is taken as the outer boundary; the others get the default type.
            const Adesk::Int32 loopType =
                AcDbHatch::kPolyline | (i == 0 ? AcDbHatch::kExternal : AcDbHatch::kDefault);
            if (hatch.appendLoop(loopType, points, bulges) != Acad::eOk) return false;
        }
        return hatch.evaluateHatch() == Acad::eOk;
    }

    std::vector<CurveLoop> loops;
    AcGeMatrix3d mirror;
    mirror.entry[0][0] = -1.0;
    for (const auto& loop : data.loops) {
        CurveLoop curves;
        for (const HatchEdge& e : loop) {
            if (e.type == 0) {
                AcGePoint2dArray points;
                AcGeDoubleArray bulges;
                // Built unmirrored, because the mirror is applied below to every curve of the
                // loop; doing it twice would undo it.
                polylineLoop({e}, false, points, bulges);
                auto pl = std::make_unique<AcDbPolyline>();
                for (int k = 0; k < points.length(); ++k)
                    pl->addVertexAt(static_cast<unsigned>(k), points[k], bulges[k]);
                pl->setClosed(true);
                curves.push_back(std::move(pl));
                continue;
            }
            std::unique_ptr<AcDbCurve> curve = edgeCurve(e);
            if (!curve) return false;
            curves.push_back(std::move(curve));
        }
        // Mirrors finished curves by negating x, the counterpart of what appendVertex does with
        // points and bulges on the other path.
        if (data.mirrored)
            for (auto& c : curves) c->transformBy(mirror);
        loops.push_back(std::move(curves));
    }
    Shape2d shape;
    if (!shapeFromCurveLoops(loops, shape)) return false;
    // The area is handed over ready made, so this path neither appends loops nor evaluates the
    // hatch.
    hatch.setShape(shape);
    return true;
}

}  // namespace cadhost
