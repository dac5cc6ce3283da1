// Extents of edges, exploding edges into host curves, the write check of modifiers.
#include "geometry/EntityCommon.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include "geometry/EntityEdges.h"
#include "geometry/OccConvert.h"

namespace cadhost {

// Boxes edges, turns them into host curves that look like their source, and marks an object as
// about to change. An empty edge list is an error in both edge functions, under different codes.
Acad::ErrorStatus extentsOfEdges(const std::vector<TopoDS_Edge>& edges, AcDbExtents& extents) {
    Bnd_Box box;
    // The two false flags keep triangulation and edge tolerances out of the box, so it fits the
    // curves themselves.
    for (const TopoDS_Edge& edge : edges) BRepBndLib::AddOptimal(edge, box, false, false);
    if (box.IsVoid()) return Acad::eInvalidInput;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    extents.set(AcGePoint3d(x0, y0, z0), AcGePoint3d(x1, y1, z1));
    return Acad::eOk;
}

Acad::ErrorStatus explodeEdges(const std::vector<TopoDS_Edge>& edges, const AcDbEntity& source,
                               AcDbVoidPtrArray& entitySet) {
    if (edges.empty()) return Acad::eNotApplicable;
    std::vector<AcDbCurve*> pieces;
    for (const TopoDS_Edge& edge : edges) {
        AcDbCurve* piece = curveFromEdge(edge);
        if (!piece) {
            // The pieces are still owned here; entitySet has not been touched yet.
            for (AcDbCurve* p : pieces) delete p;
            return Acad::eGeneralModelingFailure;
        }
        piece->setLayer(source.layer());
        piece->setColorIndex(source.colorIndex());
        pieces.push_back(piece);
    }
    // Handed over only once every edge has converted, so a failure cannot leave some of the pieces
    // behind.
    for (AcDbCurve* p : pieces) entitySet.append(p);
    return Acad::eOk;
}

Acad::ErrorStatus beginChange(AcDbObject& object) {
    if (!object.isWriteEnabled()) return Acad::eNotOpenForWrite;
    object.assertWriteEnabled();
    return Acad::eOk;
}

}  // namespace cadhost
