// Splits the boundary set inside a frame face into the smallest closed areas and finds the
// area around a point by classifying it against them.
#include "geometry/TraceAreas.h"

#include <algorithm>

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools.hxx>
#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

namespace cadhost {
namespace {

// The wire without the curves that run into the area and end there (the kernel keeps them
// as internal edges); null when nothing of it is left or what is left does not join up.
TopoDS_Wire boundaryOnly(const TopoDS_Wire& wire) {
    TopTools_ListOfShape kept;
    bool dropped = false;
    for (TopoDS_Iterator it(wire); it.More(); it.Next()) {
        const TopAbs_Orientation o = it.Value().Orientation();
        if (o == TopAbs_FORWARD || o == TopAbs_REVERSED)
            kept.Append(it.Value());
        else
            dropped = true;
    }
    // Nothing was dropped, so the kernel's own wire goes back untouched instead of being rebuilt.
    if (!dropped) return wire;
    if (kept.IsEmpty()) return TopoDS_Wire();
    BRepBuilderAPI_MakeWire maker;
    // Adding the whole list lets the maker find the connecting order itself, since the remaining
    // edges need not follow one another in the wire. Edges that cannot be connected leave it not
    // done.
    maker.Add(kept);
    if (!maker.IsDone()) return TopoDS_Wire();
    return maker.Wire();
}

// Rebuilds the face on the XY plane from its filtered outer wire and, when asked, its filtered
// inner wires. Without an outer boundary the result is null, while an inner wire with no boundary
// left is skipped and the area stays whole there.
TopoDS_Face cleanFace(const TopoDS_Face& face, bool withHoles) {
    const TopoDS_Wire outer = BRepTools::OuterWire(face);
    if (outer.IsNull()) return TopoDS_Face();
    const TopoDS_Wire outerKept = boundaryOnly(outer);
    if (outerKept.IsNull()) return TopoDS_Face();
    // The last argument makes the maker keep the bounded side of the wire, so its direction does
    // not decide whether the face is finite.
    BRepBuilderAPI_MakeFace maker(gp_Pln(gp::XOY()), outerKept, true);
    if (!maker.IsDone()) return TopoDS_Face();
    for (TopoDS_Iterator it(face); withHoles && it.More(); it.Next()) {
        if (it.Value().ShapeType() != TopAbs_WIRE || it.Value().IsSame(outer)) continue;
        const TopoDS_Wire hole = boundaryOnly(TopoDS::Wire(it.Value()));
        if (hole.IsNull()) continue;
        maker.Add(hole);
    }
    if (!maker.IsDone()) return TopoDS_Face();
    return maker.Face();
}

}  // namespace

TraceAreas::TraceAreas(const TraceCurves& curves) {
    if (curves.isEmpty()) return;
    // The frame lies a whole drawing size beyond everything that can close an area, so an
    // area that reaches it is open to the outside.
    const double size = std::max({curves.maxX - curves.minX, curves.maxY - curves.minY, 1.0});
    // With curves from 0 to 10 on both axes the size is 10, the frame runs from -10 to 20 and the
    // margin is 5. A piece reaching below -5 or above 15 is then taken as open. The limit lies
    // halfway between curves and frame, so the small tolerance the kernel adds to a box cannot tip
    // the decision.
    const double x0 = curves.minX - size, y0 = curves.minY - size;
    const double x1 = curves.maxX + size, y1 = curves.maxY + size;
    const double openMargin = 0.5 * size;

    try {
        BRepBuilderAPI_MakePolygon outline(gp_Pnt(x0, y0, 0.0), gp_Pnt(x1, y0, 0.0),
                                           gp_Pnt(x1, y1, 0.0), gp_Pnt(x0, y1, 0.0), true);
        if (!outline.IsDone()) {
            m_failed = true;
            return;
        }
        BRepBuilderAPI_MakeFace frame(gp_Pln(gp::XOY()), outline.Wire(), true);
        if (!frame.IsDone()) {
            m_failed = true;
            return;
        }

        TopTools_ListOfShape arguments, tools;
        // The frame is the only argument, so the result holds pieces of the frame alone; the
        // curves are tools that cut it and add no faces of their own.
        arguments.Append(frame.Face());
        for (const TopoDS_Edge& edge : curves.edges) tools.Append(edge);
        BRepAlgoAPI_Splitter splitter;
        splitter.SetArguments(arguments);
        splitter.SetTools(tools);
        splitter.Build();
        if (!splitter.IsDone() || splitter.HasErrors()) {
            m_failed = true;
            return;
        }

        // The order of this walk fixes the index by which areaAt, face and outline refer to an
        // area.
        for (TopExp_Explorer ex(splitter.Shape(), TopAbs_FACE); ex.More(); ex.Next()) {
            const TopoDS_Face& face = TopoDS::Face(ex.Current());
            Bnd_Box box;
            BRepBndLib::Add(face, box);
            if (box.IsVoid()) continue;
            double ax0, ay0, az0, ax1, ay1, az1;
            box.Get(ax0, ay0, az0, ax1, ay1, az1);
            if (ax0 < x0 + openMargin || ay0 < y0 + openMargin || ax1 > x1 - openMargin ||
                ay1 > y1 - openMargin)
                continue;
            m_faces.push_back({face, ax0, ay0, ax1, ay1});
        }
    } catch (const Standard_Failure&) {
        // Areas stored before the exception are dropped, so a failed trace has a count of zero.
        m_faces.clear();
        m_failed = true;
    }
}

// The pieces do not overlap, because an island is a hole in the area around it. The first face
// that contains the point is therefore the smallest one, and no sizes need comparing. The box test
// only spares the costlier classification.
int TraceAreas::areaAt(const AcGePoint3d& point) const {
    const gp_Pnt at(point.x, point.y, 0.0);
    for (size_t i = 0; i < m_faces.size(); ++i) {
        const Area& area = m_faces[i];
        if (point.x < area.minX || point.x > area.maxX || point.y < area.minY ||
            point.y > area.maxY)
            continue;
        BRepClass_FaceClassifier classifier(area.face, at, Precision::Confusion());
        const TopAbs_State state = classifier.State();
        if (state == TopAbs_IN) return static_cast<int>(i);
        // A point on an edge belongs to no single area, so the search ends here without trying the
        // neighbour.
        if (state == TopAbs_ON) return -1;
    }
    return -1;
}

TopoDS_Face TraceAreas::face(int index) const {
    // The -1 that areaAt returns can be passed straight in and gives a null face.
    if (index < 0 || index >= count()) return TopoDS_Face();
    return cleanFace(m_faces[static_cast<size_t>(index)].face, true);
}

TopoDS_Face TraceAreas::outline(int index) const {
    if (index < 0 || index >= count()) return TopoDS_Face();
    return cleanFace(m_faces[static_cast<size_t>(index)].face, false);
}

}  // namespace cadhost
