// Deep copies and affine moves of region and hatch shapes.
#include "geometry/RegionShape.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "geometry/OccConvert.h"
#include "geometry/ShapeTools.h"

namespace cadhost {

Shape2d copiedShape(const Shape2d& shape) {
    if (shape.isNull()) return Shape2d();
    BRepBuilderAPI_Copy copy(shape.occ(), true, false);
    return copy.IsDone() ? Shape2d(copy.Shape()) : Shape2d(shape.occ());
}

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
    if (!(size > 0.0) || std::abs(ex.z) > 1e-9 * size || std::abs(ey.z) > 1e-9 * size ||
        !(n.length() > 0.0))
        return Acad::eNotApplicable;
    try {
        TopoDS_Shape moved;
        double scale = 1.0;
        if (isSimilarity(xform, scale)) {
            BRepBuilderAPI_Transform t(shape.occ(), toTrsf(xform), true);
            if (!t.IsDone()) return Acad::eGeneralModelingFailure;
            moved = t.Shape();
        } else {
            BRepBuilderAPI_GTransform t(shape.occ(), toGTrsf(xform), true);
            if (!t.IsDone()) return Acad::eGeneralModelingFailure;
            moved = t.Shape();
        }
        std::vector<TopoDS_Face> faces;
        for (TopExp_Explorer e(moved, TopAbs_FACE); e.More(); e.Next())
            faces.push_back(TopoDS::Face(e.Current()));
        result = shapeFromFaces(faces);
        return Acad::eOk;
    } catch (const Standard_Failure&) {
        return Acad::eGeneralModelingFailure;
    }
}

}  // namespace cadhost
