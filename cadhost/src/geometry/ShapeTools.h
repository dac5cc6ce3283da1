// Building and reading the planar faces behind regions and hatches (cadhost::Shape2d).
#pragma once

#include <vector>

#include <GProp_GProps.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include "geometry/Built.h"
#include "geometry/Shape2d.h"

namespace cadhost {

// A shape of the given faces (a compound). Each face is re-made as a face of the horizontal
// plane through it with its outer loop counter-clockwise and its holes clockwise seen from
// +Z, so areas and loops read the same whatever built the faces.
Shape2d shapeFromFaces(const std::vector<TopoDS_Face>& faces);

// The faces of a shape, in order.
std::vector<TopoDS_Face> shapeFaces(const Shape2d& shape);

// One boundary loop of a face, its edges in order along the loop, each edge oriented the way
// the loop runs (outer loops counter-clockwise, holes clockwise seen from +Z).
struct ShapeLoop {
    std::vector<TopoDS_Edge> edges;
    bool outer = true;  // false for a hole
    int face = 0;       // index of the face in shapeFaces order
};

// Every loop of every face: each face's outer loop first, then its holes.
std::vector<ShapeLoop> shapeLoops(const Shape2d& shape);

// The wire of the edges in order, each starting where the one before ends (within the
// kernel's tolerance); null when there are none or they do not join. Its cost grows linearly
// with the edges (a wire grown one edge at a time compares each edge with every vertex).
TopoDS_Wire chainedWire(const std::vector<TopoDS_Edge>& edges);

// A horizontal face bounded by the closed wire (any direction); the reason when the wire is
// not closed, not planar, or encloses no area.
Built<TopoDS_Face> faceOfWire(const TopoDS_Wire& wire);
// The same face, null where faceOfWire gives a reason.
TopoDS_Face faceFromWire(const TopoDS_Wire& wire);

// The area inside the closed wires with even-odd nesting: a wire inside another is an
// island (a hole), a wire inside an island is material again, and so on. Wires that bound
// no face are left out; the reason when none bounds one.
Built<Shape2d> nestedWiresShape(const std::vector<TopoDS_Wire>& wires);
// The same shape, null where nestedWiresShape gives a reason.
Shape2d shapeFromNestedWires(const std::vector<TopoDS_Wire>& wires);

// Area, centre and inertia of the faces by adaptive integration to a relative 1e-10 (the
// kernel's fixed-order rule strays by 1e-5 on faces bounded by B-splines).
GProp_GProps surfaceProps(const TopoDS_Shape& shape);

// Net area of the shape's faces (holes taken off); 0 for an empty shape. In closed form when
// only lines and circular arcs bound them, else integrated (surfaceProps).
double shapeArea(const Shape2d& shape);

}  // namespace cadhost
