// Deep copies and affine moves of region and hatch shapes.
#include "geometry/RegionShape.h"

#include <cmath>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Elips.hxx>

#include "geometry/ConicAxes.h"
#include "geometry/CurveBuild.h"
#include "geometry/EdgeCurves.h"
#include "geometry/OccConvert.h"
#include "geometry/ShapeTools.h"
#include "geometry/Tolerances.h"

namespace cadhost {

namespace {

gp_Pnt apply(const AcGeMatrix3d& m, const gp_Pnt& p) {
    return toPnt(m.apply(fromPnt(p)));
}

// The image of the conic c + cos t u + sin t v (t from first to last) under the matrix: the
// ellipse on the images' axes, its parameters shifted to match.
TopoDS_Edge affineConic(const gp_Pnt& c, const gp_Vec& u, const gp_Vec& v, double first,
                        double last, const AcGeMatrix3d& m) {
    // A point is moved with the translation, but u and v are moved as vectors without it. Their
    // images still trace the curve with cos t and sin t but need not be perpendicular or ordered
    // by length, so conicAxes supplies the true major and minor axes.
    const ConicAxes axes = conicAxes(m.apply(fromVec(u)), m.apply(fromVec(v)));
    const gp_Vec major = toVec(axes.major), minor = toVec(axes.minor);
    const double shift = axes.shift;
    // Taking the normal from the image axes keeps the ellipse turning from major towards minor. A
    // mirroring matrix therefore flips the normal, and the parameters still increase along the
    // arc.
    const gp_Vec normal = major.Crossed(minor);
    // Parallel or zero axes mean the conic has collapsed onto a line, which has no ellipse. The
    // null edge makes affineShape fail.
    if (normal.Magnitude() <= 0.0) return TopoDS_Edge();
    const gp_Elips elips(gp_Ax2(apply(m, c), gp_Dir(normal), gp_Dir(major)), major.Magnitude(),
                         minor.Magnitude());
    // The ellipse counts its parameter from the major axis, the source conic from u. With a shift
    // of pi/2, an arc from 0 to pi/2 becomes one from -pi/2 to 0.
    BRepBuilderAPI_MakeEdge edge(new Geom_Ellipse(elips), first - shift, last - shift);
    return edge.IsDone() ? edge.Edge() : TopoDS_Edge();
}

// The edge's exact image under an affine matrix: lines stay lines, circles and ellipses
// become ellipses, B-splines move their poles; other curves go through their B-spline form.
TopoDS_Edge affineEdge(const TopoDS_Edge& edge, const AcGeMatrix3d& m) {
    double first = 0.0, last = 0.0;
    Handle(Geom_Curve) curve = edgeCurve3d(edge, first, last);
    if (curve.IsNull()) return TopoDS_Edge();
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = t->BasisCurve();
    TopoDS_Edge made;
    if (Handle(Geom_Line)::DownCast(curve)) {
        // An affine map keeps lines straight, so the two end points are enough. The old parameters
        // are not reused because scaling changes the length they measure.
        made = straightEdge(apply(m, curve->Value(first)), apply(m, curve->Value(last)));
    } else if (auto circle = Handle(Geom_Circle)::DownCast(curve)) {
        const gp_Ax2& ax = circle->Position();
        // The radius goes into the axis vectors, which puts the circle in the form c + cos t u +
        // sin t v with first and last unchanged.
        made = affineConic(ax.Location(), gp_Vec(ax.XDirection()) * circle->Radius(),
                           gp_Vec(ax.YDirection()) * circle->Radius(), first, last, m);
    } else if (auto ellipse = Handle(Geom_Ellipse)::DownCast(curve)) {
        const gp_Ax2& ax = ellipse->Position();
        made = affineConic(ax.Location(), gp_Vec(ax.XDirection()) * ellipse->MajorRadius(),
                           gp_Vec(ax.YDirection()) * ellipse->MinorRadius(), first, last, m);
    } else {
        // Work on a copy, since the poles are overwritten below and the source edge still uses its
        // own curve.
        Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(curve->Copy());
        if (spline.IsNull())
            spline = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, first, last));
        if (spline.IsNull()) return TopoDS_Edge();
        // Poles count from 1. Moving them moves the curve exactly, and the weights of a rational
        // spline stay as they are.
        for (int i = 1; i <= spline->NbPoles(); ++i) spline->SetPole(i, apply(m, spline->Pole(i)));
        const double f = std::max(first, spline->FirstParameter());
        const double l = std::min(last, spline->LastParameter());
        BRepBuilderAPI_MakeEdge e(spline, f, l);
        if (e.IsDone()) made = e.Edge();
    }
    if (made.IsNull()) return made;
    // The new edge was built along the curve's own parameter, so the source edge's reversed flag
    // has to be carried over to keep its direction in the loop.
    return edge.Orientation() == TopAbs_REVERSED ? TopoDS::Edge(made.Reversed()) : made;
}

// The shape's loops re-made from the exact images of their edges, nested again.
bool affineShape(const Shape2d& shape, const AcGeMatrix3d& m, Shape2d& result) {
    // One edge or wire that cannot be made fails the whole shape, and result is not assigned until
    // every wire exists.
    std::vector<TopoDS_Wire> wires;
    for (const ShapeLoop& loop : shapeLoops(shape)) {
        std::vector<TopoDS_Edge> images;
        for (const TopoDS_Edge& e : loop.edges) {
            const TopoDS_Edge image = affineEdge(e, m);
            if (image.IsNull()) return false;
            images.push_back(image);
        }
        const TopoDS_Wire wire = chainedWire(images);
        if (wire.IsNull()) return false;
        wires.push_back(wire);
    }
    result = shapeFromNestedWires(wires);
    return !result.isNull();
}

}  // namespace

Built<Shape2d> copiedShape(const Shape2d& shape) {
    if (shape.isNull()) return {};
    // The flags copy the geometry but not the mesh, so the copy shares no curves or surfaces with
    // the source.
    BRepBuilderAPI_Copy copy(shape.occ(), true, false);
    if (!copy.IsDone()) return {{}, L"the modelling kernel could not copy its shape"};
    return {Shape2d(copy.Shape()), {}};
}

// Similarities move the whole shape through the kernel; other affine maps, such as scaling x by 2
// and y by 1, are rebuilt edge by edge in affineShape. A null shape succeeds with a null result.
Acad::ErrorStatus transformedShape(const Shape2d& shape, const AcGeMatrix3d& xform,
                                   Shape2d& result) {
    if (shape.isNull()) {
        result = Shape2d();
        return Acad::eOk;
    }
    const AcGeVector3d n = xform.apply(AcGeVector3d(0.0, 0.0, 1.0));
    const AcGeVector3d ex = xform.apply(AcGeVector3d(1.0, 0.0, 0.0));
    const AcGeVector3d ey = xform.apply(AcGeVector3d(0.0, 1.0, 0.0));
    // The image of the XY plane must stay horizontal: its in-plane images have no Z.
    const double size = std::max(ex.length(), ey.length());
    // The permitted Z grows with the matrix: in-plane images of lengths 2 and 5 allow 5 *
    // kRelativeJoin. The negated comparisons also turn away NaN, and a matrix that flattens Z to
    // nothing is refused.
    if (!(size > 0.0) || std::abs(ex.z) > kRelativeJoin * size ||
        std::abs(ey.z) > kRelativeJoin * size || !(n.length() > 0.0))
        return Acad::eNotApplicable;
    try {
        TopoDS_Shape moved;
        double scale = 1.0;
        if (isSimilarity(xform, scale)) {
            BRepBuilderAPI_Transform t(shape.occ(), toTrsf(xform), true);
            if (!t.IsDone()) return Acad::eGeneralModelingFailure;
            moved = t.Shape();
        } else {
            return affineShape(shape, xform, result) ? Acad::eOk : Acad::eGeneralModelingFailure;
        }
        std::vector<TopoDS_Face> faces;
        for (TopExp_Explorer e(moved, TopAbs_FACE); e.More(); e.Next())
            faces.push_back(TopoDS::Face(e.Current()));
        result = shapeFromFaces(faces);
        return Acad::eOk;
    } catch (const Standard_Failure&) {
        // Kernel exceptions from either branch end here, as affineShape catches none itself.
        return Acad::eGeneralModelingFailure;
    }
}

}  // namespace cadhost
