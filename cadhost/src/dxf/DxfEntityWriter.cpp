// Each host entity kind as DXF groups. Angles go out in degrees (arcs) or as parameters in
// radians (ellipses); hatch arcs that run clockwise are written clockwise with negated angles.
#include "dxf/DxfEntityWriter.h"

#include <cctype>
#include <cmath>
#include <memory>

#include <BRepAdaptor_Curve.hxx>

#include "db/ModelSpace.h"
#include "db/Opened.h"
#include "dxf/RegionTags.h"
#include "geometry/CurveBuild.h"
#include "geometry/EntityEdges.h"
#include "geometry/Pi.h"
#include "geometry/ShapeTools.h"
#include "geometry/Tolerances.h"
#include "os/Utf8.h"

namespace cadhost {

namespace {

double degrees(double radians) {
    return radians * 180.0 / kPi;
}

// The angle brought into one turn from 0. fmod keeps the sign of its argument, so -pi/2 stays
// -pi/2 there and the added turn makes it 3 pi/2.
double normalAngle(double a) {
    a = std::fmod(a, 2.0 * kPi);
    return a < 0.0 ? a + 2.0 * kPi : a;
}

// True only for a normal along +Z within the tolerance. A normal along -Z fails on the sign of z,
// so such an entity still gets its plane coordinates and extrusion groups.
bool isUp(const AcGeVector3d& n) {
    return std::abs(n.x) < kNormalExactlyZ && std::abs(n.y) < kNormalExactlyZ && n.z > 0.0;
}

// Only the layer and the colour come from the entity; width, line type and line type scale are the
// same for all that is written here.
DL_Attributes attributesOf(const AcDbEntity& entity) {
    return DL_Attributes(toUtf8(entity.layer()), entity.colorIndex(), -1, "BYLAYER", 1.0);
}

std::wstring kindName(const AcDbEntity& entity) {
    return entity.isA() ? std::wstring(entity.isA()->name()) : std::wstring(L"entity");
}

// The edge's start point in the direction it runs.
AcGePoint3d edgeStart(const TopoDS_Edge& edge) {
    // The adaptor's parameters follow the underlying curve and not the edge's orientation, so a
    // reversed edge starts at the last parameter.
    const BRepAdaptor_Curve curve(edge);
    const gp_Pnt p = curve.Value(edge.Orientation() == TopAbs_REVERSED ? curve.LastParameter()
                                                                       : curve.FirstParameter());
    return AcGePoint3d(p.X(), p.Y(), p.Z());
}

// Writes one loop edge as a hatch edge running the way the edge runs. dxflib's edge record is
// only ever made in place here, never copied: it leaves the fields of other edge types
// (flags among them) uninitialised.
bool writeHatchEdge(DL_Dxf& dxf, DL_WriterA& dw, const TopoDS_Edge& edge) {
    // The curve made for the edge is owned here and lives only until the edge is written. An edge
    // without a host curve gives false, which writeHatch turns into its error.
    std::unique_ptr<AcDbCurve> curve(curveFromEdge(edge));
    if (!curve) return false;
    const AcGePoint3d from = edgeStart(edge);
    AcGePoint3d curveStart;
    curve->getStartPoint(curveStart);
    // Tells whether the host curve runs the way the edge does, by comparing start points. On a
    // closed curve both ends are the same point and tell nothing, so it counts as forward.
    const bool forward = curve->isClosed() || from.distanceTo(curveStart) < kKernelConfusion;

    if (const AcDbLine* line = AcDbLine::cast(curve.get())) {
        const AcGePoint3d a = line->startPoint(), b = line->endPoint();
        dxf.writeHatchEdge(dw, DL_HatchEdgeData(a.x, a.y, b.x, b.y));
        return true;
    }
    if (const AcDbArc* arc = AcDbArc::cast(curve.get())) {
        const AcGePoint3d c = arc->center();
        // A host arc runs counter-clockwise from start to end. Against that direction the ends
        // swap and the angles are negated: an arc from 0 to 90 degrees goes out as 270 to 0 with
        // the flag false. Read back in DxfHatchLoops.cpp, that is a sweep of 90 degrees, clockwise
        // from -270 (which is 90) down to 0.
        if (forward)
            dxf.writeHatchEdge(dw, DL_HatchEdgeData(c.x, c.y, arc->radius(), arc->startAngle(),
                                                    arc->endAngle(), true));
        else
            dxf.writeHatchEdge(
                dw, DL_HatchEdgeData(c.x, c.y, arc->radius(), normalAngle(-arc->endAngle()),
                                     normalAngle(-arc->startAngle()), false));
        return true;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(curve.get())) {
        const AcGePoint3d c = circle->center();
        // A whole circle has no start that matters to the loop, so it is written as one
        // counter-clockwise turn from 0.
        dxf.writeHatchEdge(dw, DL_HatchEdgeData(c.x, c.y, circle->radius(), 0.0, 2.0 * kPi, true));
        return true;
    }
    if (const AcDbEllipse* ellipse = AcDbEllipse::cast(curve.get())) {
        const AcGePoint3d c = ellipse->center();
        const AcGeVector3d m = ellipse->majorAxis();
        const double s = ellipse->startAngle(), e = ellipse->endAngle();
        // An ellipse spanning a full turn, within the tolerance for stored angles, is written
        // counter-clockwise whichever way the edge runs. A partial one running backwards has its
        // parameters swapped and negated, as arcs do but without bringing them into one turn: 0 to
        // pi/2 becomes -pi/2 to 0, clockwise.
        if (forward || std::abs(e - s - 2.0 * kPi) < kStoredFullTurn)
            dxf.writeHatchEdge(
                dw, DL_HatchEdgeData(c.x, c.y, m.x, m.y, ellipse->radiusRatio(), s, e, true));
        else
            dxf.writeHatchEdge(
                dw, DL_HatchEdgeData(c.x, c.y, m.x, m.y, ellipse->radiusRatio(), -e, -s, false));
        return true;
    }
    if (const AcDbSpline* spline = AcDbSpline::cast(curve.get())) {
        int degree = 3;
        bool rational = false, closed = false, periodic = false;
        AcGePoint3dArray points;
        AcGeDoubleArray knots, weights;
        double pointTol = 0.0, knotTol = 0.0;
        spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol,
                             knotTol);
        std::vector<std::vector<double>> cps;
        std::vector<double> ks, ws;
        const int n = points.length(), nk = knots.length();
        for (int i = 0; i < n; ++i) {
            // A backward edge takes the poles from last to first. The weight is picked with the
            // same index j, so each pole keeps its own weight.
            const int j = forward ? i : n - 1 - i;
            cps.push_back({points[j].x, points[j].y});
            if (rational && j < weights.length()) ws.push_back(weights[j]);
        }
        // Reversing a spline mirrors its knots within their range so that they still ascend. Knots
        // 0 0 0 1 3 3 3 become 0 0 0 2 3 3 3: the inner one is 0 + 3 - 1 = 2, and the first and
        // last values stay. Without this the reversed poles would describe another curve.
        for (int i = 0; i < nk; ++i)
            ks.push_back(forward ? knots[i] : knots[0] + knots[nk - 1] - knots[nk - 1 - i]);
        // The edge is written from its poles alone: no fit points, and zero for the tangents.
        dxf.writeHatchEdge(dw, DL_HatchEdgeData(static_cast<unsigned>(degree), rational, periodic,
                                                static_cast<unsigned>(ks.size()),
                                                static_cast<unsigned>(cps.size()), 0, ks, cps, {},
                                                ws, 0.0, 0.0, 0.0, 0.0));
        return true;
    }
    return false;
}

}  // namespace

// Stops at the first entity that fails. Those before it have gone to the writer by then, so after
// false the output is incomplete.
bool DxfEntityWriter::writeModelSpace(AcDbDatabase& database, std::wstring& error) {
    for (const AcDbObjectId& id : liveModelSpaceEntities(database)) {
        const Opened<AcDbEntity> entity(id, AcDb::kForRead);
        if (!entity) {
            error = L"an entity of the drawing cannot be read (it is open elsewhere)";
            return false;
        }
        const bool ok = writeEntity(*entity, error);
        if (!ok) return false;
    }
    return true;
}

// Sorts the entity by kind. A plain curve is both the geometry and the source of the attributes
// and has no region tag; a kind that is none of the three is an error, not something skipped.
bool DxfEntityWriter::writeEntity(const AcDbEntity& entity, std::wstring& error) {
    if (const AcDbRegion* region = AcDbRegion::cast(&entity)) return writeRegion(*region, error);
    if (const AcDbHatch* hatch = AcDbHatch::cast(&entity)) return writeHatch(*hatch, error);
    if (const AcDbCurve* curve = AcDbCurve::cast(&entity))
        return writeCurve(*curve, entity, nullptr, error);
    error = L"a " + kindName(entity) + L" cannot be written to a DXF file";
    return false;
}

// Ends an entity with its visibility and, for a region's curve, its extended data. DXF puts
// extended data after an entity's other groups, so every geometry group has to be written before
// this call.
void DxfEntityWriter::writeTail(const AcDbEntity& attributesFrom, const RegionTag* tag) {
    // Group 60 is left out for a visible entity because DXF takes its absence as visible.
    if (attributesFrom.visibility() == AcDb::kInvisible) m_dw.dxfInt(60, 1);
    if (!tag) return;
    m_dw.dxfString(1001, kRegionAppName);
    // Region, face and loop share group code 1071 and can be told apart only by their order, so
    // the order is part of the file format.
    m_dw.dxfInt(1071, tag->region);
    m_dw.dxfInt(1071, tag->face);
    m_dw.dxfInt(1071, tag->loop);
    m_dw.dxfString(1000, tag->outer ? kOuterLoopRole : kHoleLoopRole);
}

// The groups join whichever entity was written last, so this comes straight after the dxflib call
// for that entity. Without them DXF assumes a normal of 0, 0, 1.
void DxfEntityWriter::writeExtrusion(const AcGeVector3d& normal) {
    m_dw.dxfReal(210, normal.x);
    m_dw.dxfReal(220, normal.y);
    m_dw.dxfReal(230, normal.z);
}

// Writes the geometry of curve with the layer, colour and visibility of from. They differ for a
// region, whose edge curves are temporary and get their attributes from the region itself.
bool DxfEntityWriter::writeCurve(const AcDbCurve& curve, const AcDbEntity& from,
                                 const RegionTag* tag, std::wstring& error) {
    const DL_Attributes attributes = attributesOf(from);
    if (const AcDbLine* line = AcDbLine::cast(&curve)) {
        const AcGePoint3d a = line->startPoint(), b = line->endPoint();
        m_dxf.writeLine(m_dw, DL_LineData(a.x, a.y, a.z, b.x, b.y, b.z), attributes);
    } else if (const AcDbXline* xline = AcDbXline::cast(&curve)) {
        const AcGePoint3d p = xline->basePoint();
        const AcGeVector3d d = xline->unitDir();
        m_dxf.writeXLine(m_dw, DL_XLineData(p.x, p.y, p.z, d.x, d.y, d.z), attributes);
    } else if (const AcDbRay* ray = AcDbRay::cast(&curve)) {
        const AcGePoint3d p = ray->basePoint();
        const AcGeVector3d d = ray->unitDir();
        m_dxf.writeRay(m_dw, DL_RayData(p.x, p.y, p.z, d.x, d.y, d.z), attributes);
    } else if (const AcDbCircle* circle = AcDbCircle::cast(&curve)) {
        const AcGePoint3d c = circle->center();
        const AcGeVector3d n = circle->normal();
        if (isUp(n)) {
            m_dxf.writeCircle(m_dw, DL_CircleData(c.x, c.y, c.z, circle->radius()), attributes);
        } else {
            // The centre in the coordinates of the circle's plane, then that plane's normal.
            const AcGePoint3d o = worldToPlane(c, n);
            m_dxf.writeCircle(m_dw, DL_CircleData(o.x, o.y, o.z, circle->radius()), attributes);
            writeExtrusion(n);
        }
    } else if (const AcDbArc* arc = AcDbArc::cast(&curve)) {
        // The angles are the plane's already.
        const AcGeVector3d n = arc->normal();
        // An ARC's centre is given in its plane's coordinates, so a tilted arc needs the
        // conversion and then the extrusion groups that name the plane. For an arc facing +Z the
        // two systems agree.
        const AcGePoint3d c = isUp(n) ? arc->center() : worldToPlane(arc->center(), n);
        m_dxf.writeArc(m_dw,
                       DL_ArcData(c.x, c.y, c.z, arc->radius(), degrees(arc->startAngle()),
                                  degrees(arc->endAngle())),
                       attributes);
        if (!isUp(n)) writeExtrusion(n);
    } else if (const AcDbEllipse* ellipse = AcDbEllipse::cast(&curve)) {
        const AcGePoint3d c = ellipse->center();
        const AcGeVector3d m = ellipse->majorAxis();
        const AcGeVector3d n = ellipse->normal();
        // Unlike circles and arcs, a DXF ELLIPSE has its centre and major axis in world
        // coordinates, so neither is converted even when the extrusion follows.
        m_dxf.writeEllipse(m_dw,
                           DL_EllipseData(c.x, c.y, c.z, m.x, m.y, m.z, ellipse->radiusRatio(),
                                          ellipse->startAngle(), ellipse->endAngle()),
                           attributes);
        if (!isUp(n)) writeExtrusion(n);
    } else if (const AcDbSpline* spline = AcDbSpline::cast(&curve)) {
        int degree = 3;
        bool rational = false, closed = false, periodic = false;
        AcGePoint3dArray points, fit;
        AcGeDoubleArray knots, weights;
        double pointTol = 0.0, knotTol = 0.0, fitTol = 0.0;
        if (spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights,
                                 pointTol, knotTol) != Acad::eOk) {
            error = L"a spline has no curve data to write";
            return false;
        }
        int fitDegree = degree;
        Adesk::Boolean tangents = false;
        AcGeVector3d startTangent, endTangent;
        AcGe::KnotParameterization knotParam = AcGe::kChord;
        // Without fit data, fit stays empty and the tangents are not filled in; the fit count
        // below is then 0 and no fit groups are written.
        if (spline->hasFitData())
            spline->getFitData(fit, fitDegree, fitTol, tangents, startTangent, endTangent,
                               knotParam);
        bool planar = true;
        // Compares each pole's z exactly with the first one's; a single pole passes.
        for (int i = 1; i < points.length(); ++i) planar = planar && points[i].z == points[0].z;
        // The bits add up to group 70: a closed, rational spline with all poles at one height gets
        // 1 + 4 + 8 = 13.
        const int flags =
            (closed ? 1 : 0) | (periodic ? 2 : 0) | (rational ? 4 : 0) | (planar ? 8 : 0);
        // These counts announce how many knots, control points and fit points follow, so the three
        // loops further down must write exactly as many.
        DL_SplineData data(degree, knots.length(), points.length(), fit.length(), flags);
        // The constructor takes no tangents, so they are given a definite value here; the real
        // ones are written as groups 12 and 13 below.
        data.tangentStartX = data.tangentStartY = data.tangentStartZ = 0.0;
        data.tangentEndX = data.tangentEndY = data.tangentEndZ = 0.0;
        m_dxf.writeSpline(m_dw, data, attributes);
        // The fit data: their tolerance and the end tangents (the knots carry the spacing).
        if (fit.length() > 0) m_dw.dxfReal(44, fitTol);
        // Each tangent takes three codes ten apart: 12, 22, 32 for the start and 13, 23, 33 for
        // the end. A vector without length has no direction and is left out; the length decides
        // this, not the tangents flag.
        for (const auto& [code, t] : {std::pair{12, startTangent}, {13, endTangent}}) {
            if (!(t.length() > 0.0)) continue;
            m_dw.dxfReal(code, t.x);
            m_dw.dxfReal(code + 10, t.y);
            m_dw.dxfReal(code + 20, t.z);
        }
        for (int i = 0; i < knots.length(); ++i) m_dxf.writeKnot(m_dw, DL_KnotData(knots[i]));
        for (int i = 0; i < points.length(); ++i) {
            // A pole beyond the end of the weights counts as 1. A rational spline writes group 41
            // after each pole, so poles and weights pair up by order.
            const double w = rational && i < weights.length() ? weights[i] : 1.0;
            m_dxf.writeControlPoint(m_dw,
                                    DL_ControlPointData(points[i].x, points[i].y, points[i].z, w));
            if (rational) m_dw.dxfReal(41, w);
        }
        for (int i = 0; i < fit.length(); ++i)
            m_dxf.writeFitPoint(m_dw, DL_FitPointData(fit[i].x, fit[i].y, fit[i].z));
    } else if (const AcDbPolyline* pl = AcDbPolyline::cast(&curve)) {
        const unsigned n = pl->numVerts();
        m_dxf.writePolyline(
            m_dw,
            DL_PolylineData(static_cast<int>(n), 0, 0, pl->isClosed() ? 1 : 0, pl->elevation()),
            attributes);
        // A constant width once for the polyline (the default widths of an old-style one's
        // vertices), varying widths at every vertex.
        double width = 0.0;
        const bool constant = pl->getConstantWidth(width) == Acad::eOk;
        // Adds the start and end width to the vertex being written, so it must run after that
        // vertex's point and before the next one.
        const auto writeWidths = [&](unsigned i) {
            double start = 0.0, end = 0.0;
            pl->getWidthsAt(i, start, end);
            m_dw.dxfReal(40, start);
            m_dw.dxfReal(41, end);
        };
        if (m_r12) {
            // These come before the first VERTEX and so belong to the POLYLINE as its defaults. A
            // width of 0 is DXF's own default and is left out.
            if (constant && width != 0.0) {
                m_dw.dxfReal(40, width);
                m_dw.dxfReal(41, width);
            }
            // The tail has to go out before the vertices: after the first VERTEX its groups would
            // belong to that vertex and not to the polyline. This is also why the branch returns
            // by itself and does not reach the common writeTail at the end.
            writeTail(from, tag);
            for (unsigned i = 0; i < n; ++i) {
                AcGePoint2d p;
                double bulge = 0.0;
                pl->getPointAt(i, p);
                pl->getBulgeAt(i, bulge);
                m_dxf.writeVertex(m_dw, DL_VertexData(p.x, p.y, pl->elevation(), bulge));
                if (!constant) writeWidths(i);
            }
            m_dxf.writePolylineEnd(m_dw);
            return true;
        }
        // Elevation and constant width describe the whole polyline and precede its first vertex.
        // Both are left out at 0, which a reader assumes anyway.
        if (pl->elevation() != 0.0) m_dw.dxfReal(38, pl->elevation());
        if (constant && width != 0.0) m_dw.dxfReal(43, width);
        for (unsigned i = 0; i < n; ++i) {
            AcGePoint2d p;
            double bulge = 0.0;
            pl->getPointAt(i, p);
            pl->getBulgeAt(i, bulge);
            // Each group 10 begins a new vertex, and the widths and bulge after it belong to that
            // vertex until the next 10. A straight segment needs no bulge group.
            m_dw.dxfReal(10, p.x);
            m_dw.dxfReal(20, p.y);
            if (!constant) writeWidths(i);
            if (bulge != 0.0) m_dw.dxfReal(42, bulge);
        }
    } else {
        error = L"a " + kindName(curve) + L" cannot be written to a DXF file";
        return false;
    }
    writeTail(from, tag);
    return true;
}

// A region becomes one separate entity per boundary edge. The tag on each holds the region, face
// and loop it came from, which is what ties the loose curves together again.
bool DxfEntityWriter::writeRegion(const AcDbRegion& region, std::wstring& error) {
    const std::vector<ShapeLoop> loops = shapeLoops(region.shape());
    if (loops.empty()) return true;  // an empty region has no boundary to write
    RegionTag tag;
    // Counted up before use, so numbering starts at 1, or at 3 after setRegionsBefore(2). Regions
    // without loops have returned already and use up no number.
    tag.region = ++m_regions;
    int lastFace = -1, loopInFace = 0;
    for (const ShapeLoop& loop : loops) {
        // Loops are numbered within their face: faces 0, 0, 1 give loop numbers 0, 1, 0. This
        // relies on the loops of one face following each other in the list, since a face that came
        // back later would start again at 0.
        loopInFace = loop.face == lastFace ? loopInFace + 1 : 0;
        lastFace = loop.face;
        tag.face = loop.face;
        tag.loop = loopInFace;
        tag.outer = loop.outer;
        for (const TopoDS_Edge& edge : loop.edges) {
            std::unique_ptr<AcDbCurve> curve(curveFromEdge(edge));
            if (!curve) {
                error = L"a region edge cannot be written to a DXF file";
                return false;
            }
            // The region is passed as the source of attributes because the curve made from the
            // edge belongs to no layer of the drawing.
            if (!writeCurve(*curve, region, &tag, error)) return false;
        }
    }
    return true;
}

bool DxfEntityWriter::writeHatch(const AcDbHatch& hatch, std::wstring& error) {
    const std::vector<ShapeLoop> loops = shapeLoops(hatch.shape());
    if (loops.empty()) return true;  // a hatch without area has no boundary to write
    std::string pattern = toUtf8(hatch.patternName());
    std::string upper = pattern;
    // toupper is undefined for negative values, and UTF-8 bytes above 127 are negative where char
    // is signed, hence the cast. Only the comparison uses the upper-case copy; the file gets the
    // name as it was.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A hatch without a pattern name is written as a solid fill, as is one named "Solid" in any
    // mix of cases.
    const bool solid = upper == "SOLID" || pattern.empty();
    const DL_HatchData data(static_cast<int>(loops.size()), solid, 1.0, 0.0, pattern);
    // The dxflib calls have to nest: writeHatch1 announces the number of loops, each loop is
    // writeHatchLoop1, its edges and writeHatchLoop2, and writeHatch2 ends the hatch. Both loop
    // calls take the same edge count, so a failing edge ends the whole save and is not dropped.
    m_dxf.writeHatch1(m_dw, data, attributesOf(hatch));
    for (const ShapeLoop& loop : loops) {
        const DL_HatchLoopData loopData(static_cast<int>(loop.edges.size()));
        m_dxf.writeHatchLoop1(m_dw, loopData);
        for (const TopoDS_Edge& edge : loop.edges) {
            if (!writeHatchEdge(m_dxf, m_dw, edge)) {
                error = L"a hatch edge cannot be written to a DXF file";
                return false;
            }
        }
        m_dxf.writeHatchLoop2(m_dw, loopData);
    }
    // Hatches do not go through writeTail, so the visibility is written here, between the last
    // loop and the closing groups.
    if (hatch.visibility() == AcDb::kInvisible) m_dw.dxfInt(60, 1);
    m_dxf.writeHatch2(m_dw, data, attributesOf(hatch));
    return true;
}

}  // namespace cadhost
