// Edges become cairo path segments: lines as lines, circular arcs as cairo arcs, every other
// curve (ellipses, splines) as a polyline within a quarter pixel of the curve.
#include "render/EntityPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <Standard_Failure.hxx>
#include <gp_Circ.hxx>

#include "geometry/EntityEdges.h"
#include "geometry/ShapeTools.h"
#include "geometry/Tolerances.h"
#include "os/Utf8.h"

namespace cadhost {

namespace {

constexpr double kLineWidthPixels = 1.5;
constexpr double kRegionFillAlpha = 0.5;
constexpr double kPatternFillAlpha = 0.35;

// Adds the edge, in the direction it runs, to the current path: a line from the current point
// to its start when the path goes on, a new sub-path otherwise.
void appendEdge(cairo_t* cr, const TopoDS_Edge& edge, bool goOn, double deflection) {
    BRepAdaptor_Curve c(edge);
    const bool reversed = edge.Orientation() == TopAbs_REVERSED;
    const double t0 = reversed ? c.LastParameter() : c.FirstParameter();
    const double t1 = reversed ? c.FirstParameter() : c.LastParameter();
    const gp_Pnt start = c.Value(t0);
    if (goOn)
        cairo_line_to(cr, start.X(), start.Y());
    else
        cairo_move_to(cr, start.X(), start.Y());

    if (c.GetType() == GeomAbs_Line) {
        const gp_Pnt end = c.Value(t1);
        cairo_line_to(cr, end.X(), end.Y());
        return;
    }
    // A circle seen from above is a circle only when its axis is vertical; tilted, it is
    // sampled like any other curve (edge-on, a line).
    if (c.GetType() == GeomAbs_Circle &&
        c.Circle().Axis().Direction().IsParallel(gp_Dir(0.0, 0.0, 1.0), kNormalExactlyZ)) {
        const gp_Circ circle = c.Circle();
        const gp_Ax2& frame = circle.Position();
        const double up = frame.Direction().Z() >= 0.0 ? 1.0 : -1.0;
        const double origin = std::atan2(frame.XDirection().Y(), frame.XDirection().X());
        const double a0 = origin + up * t0;
        const double sweep = up * (t1 - t0);  // world angle change, signed
        const gp_Pnt& center = frame.Location();
        if (sweep >= 0.0)
            cairo_arc(cr, center.X(), center.Y(), circle.Radius(), a0, a0 + sweep);
        else
            cairo_arc_negative(cr, center.X(), center.Y(), circle.Radius(), a0, a0 + sweep);
        return;
    }
    std::vector<gp_Pnt> points;
    try {
        // A curve far larger than the picture is not followed finer than in 1e5 pieces.
        constexpr double kMostPieces = 1e5;
        const double length = GCPnts_AbscissaPoint::Length(c);
        if (std::isfinite(length)) deflection = std::max(deflection, length / kMostPieces);
        GCPnts_QuasiUniformDeflection sampler(c, deflection, c.FirstParameter(), c.LastParameter());
        if (sampler.IsDone())
            for (int i = 1; i <= sampler.NbPoints(); ++i) points.push_back(sampler.Value(i));
    } catch (const Standard_Failure&) {
        points.clear();
    }
    if (points.size() < 2) {
        constexpr int kSamples = 512;
        points.clear();
        for (int i = 0; i <= kSamples; ++i)
            points.push_back(c.Value(c.FirstParameter() +
                                     (c.LastParameter() - c.FirstParameter()) * i / kSamples));
    }
    if (reversed)
        for (auto it = points.rbegin(); it != points.rend(); ++it)
            cairo_line_to(cr, it->X(), it->Y());
    else
        for (const gp_Pnt& p : points) cairo_line_to(cr, p.X(), p.Y());
}

bool samePoint(const gp_Pnt& a, double x, double y, double tolerance) {
    return std::abs(a.X() - x) <= tolerance && std::abs(a.Y() - y) <= tolerance;
}

}  // namespace

void EntityPainter::stroke(const Rgb& color, double widthPixels) {
    cairo_set_source_rgb(m_cr, color.r, color.g, color.b);
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);  // the width in pixels, whatever the scale
    cairo_set_line_width(m_cr, std::max(widthPixels, kLineWidthPixels));
    cairo_stroke(m_cr);
    cairo_restore(m_cr);
}

void EntityPainter::fillShape(const AcDbEntity& entity, const Rgb& color, double fillAlpha,
                              bool outline) {
    const Shape2d* shape = nullptr;
    if (const AcDbRegion* region = AcDbRegion::cast(&entity)) shape = &region->shape();
    if (const AcDbHatch* hatch = AcDbHatch::cast(&entity)) shape = &hatch->shape();
    if (!shape || shape->isNull()) return;
    cairo_new_path(m_cr);
    for (const ShapeLoop& loop : shapeLoops(*shape)) {
        bool goOn = false;
        for (const TopoDS_Edge& edge : loop.edges) {
            appendEdge(m_cr, edge, goOn, m_pixel / 4.0);
            goOn = true;
        }
        cairo_close_path(m_cr);
    }
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgba(m_cr, color.r, color.g, color.b, fillAlpha);
    if (outline) {
        cairo_fill_preserve(m_cr);
        stroke(color);
    } else {
        cairo_fill(m_cr);
    }
}

void EntityPainter::strokeCurve(const AcDbEntity& entity, const Rgb& color) {
    // Unbounded lines reach past every corner of the window from wherever they start.
    const double cx = (m_window.minX + m_window.maxX) / 2.0;
    const double cy = (m_window.minY + m_window.maxY) / 2.0;
    const double diagonal =
        std::hypot(m_window.maxX - m_window.minX, m_window.maxY - m_window.minY);
    double reach = diagonal;
    AcGePoint3d base;
    bool unbounded = false;
    if (const AcDbXline* xline = AcDbXline::cast(&entity))
        base = xline->basePoint(), unbounded = true;
    if (const AcDbRay* ray = AcDbRay::cast(&entity)) base = ray->basePoint(), unbounded = true;
    if (unbounded) reach = std::hypot(base.x - cx, base.y - cy) + diagonal;

    cairo_new_path(m_cr);
    double lastX = 0.0, lastY = 0.0;
    bool havePoint = false;
    for (const TopoDS_Edge& edge : entityEdges(entity, reach)) {
        BRepAdaptor_Curve c(edge);
        const bool reversed = edge.Orientation() == TopAbs_REVERSED;
        const gp_Pnt start = c.Value(reversed ? c.LastParameter() : c.FirstParameter());
        const bool goOn = havePoint && samePoint(start, lastX, lastY, m_pixel * 1e-3);
        appendEdge(m_cr, edge, goOn, m_pixel / 4.0);
        havePoint = cairo_has_current_point(m_cr);
        if (havePoint) cairo_get_current_point(m_cr, &lastX, &lastY);
    }
    // A polyline's constant width is drawn (with square-cut ends); varying widths are not.
    double width = 0.0;
    const AcDbPolyline* polyline = AcDbPolyline::cast(&entity);
    if (polyline && polyline->getConstantWidth(width) == Acad::eOk && width > 0.0) {
        if (polyline->isClosed()) cairo_close_path(m_cr);
        return stroke(color, width / m_pixel);
    }
    stroke(color);
}

void EntityPainter::draw(const AcDbEntity& entity, const Rgb& color) {
    if (AcDbRegion::cast(&entity)) return fillShape(entity, color, kRegionFillAlpha, true);
    if (const AcDbHatch* hatch = AcDbHatch::cast(&entity)) {
        const std::wstring pattern = hatch->patternName() ? hatch->patternName() : L"";
        const bool solid = pattern.empty() || pattern == L"SOLID" || pattern == L"solid";
        return fillShape(entity, color, solid ? 1.0 : kPatternFillAlpha, !solid);
    }
    strokeCurve(entity, color);
}

}  // namespace cadhost
