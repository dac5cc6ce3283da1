// AcDbRegion::booleanOper: union, intersection and difference of two regions' faces.
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "dbentities.h"
#include "geometry/EntityCommon.h"
#include "geometry/ShapeTools.h"

namespace {

// The result of the operation on two non-empty shapes, its faces merged where they lie in
// one plane and re-made horizontal.
Acad::ErrorStatus combine(AcDb::BoolOperType op, const TopoDS_Shape& a, const TopoDS_Shape& b,
                          cadhost::Shape2d& result) {
    TopoDS_Shape shape;
    if (op == AcDb::kBoolUnite) {
        BRepAlgoAPI_Fuse fuse(a, b);
        if (!fuse.IsDone() || fuse.HasErrors()) return Acad::eGeneralModelingFailure;
        shape = fuse.Shape();
    } else if (op == AcDb::kBoolIntersect) {
        BRepAlgoAPI_Common common(a, b);
        if (!common.IsDone() || common.HasErrors()) return Acad::eGeneralModelingFailure;
        shape = common.Shape();
    } else {
        // Only subtraction reaches this branch, as booleanOper has already refused other values.
        // Operand order matters here: b is taken out of a.
        BRepAlgoAPI_Cut cut(a, b);
        if (!cut.IsDone() || cut.HasErrors()) return Acad::eGeneralModelingFailure;
        shape = cut.Shape();
    }
    // A union can leave a seam where its operands meet: unit squares over x = 0 to 1 and x = 1 to
    // 2 fuse into two faces with a common edge, which unifying turns into one 2 by 1 face. The
    // flags merge edges, faces and B-spline pieces.
    ShapeUpgrade_UnifySameDomain unify(shape, true, true, true);
    unify.Build();
    const TopoDS_Shape merged = unify.Shape().IsNull() ? shape : unify.Shape();
    std::vector<TopoDS_Face> faces;
    for (TopExp_Explorer e(merged, TopAbs_FACE); e.More(); e.Next())
        faces.push_back(TopoDS::Face(e.Current()));
    result = cadhost::shapeFromFaces(faces);
    return Acad::eOk;
}

}  // namespace

// On success this region takes the result and the other is left empty; every error return comes
// before either shape is replaced.
Acad::ErrorStatus AcDbRegion::booleanOper(AcDb::BoolOperType operation, AcDbRegion* otherRegion) {
    if (!otherRegion || otherRegion == this) return Acad::eInvalidInput;
    if (operation != AcDb::kBoolUnite && operation != AcDb::kBoolIntersect &&
        operation != AcDb::kBoolSubtract)
        return Acad::eInvalidInput;
    if (!isWriteEnabled() || !otherRegion->isWriteEnabled()) return Acad::eNotOpenForWrite;
    const bool emptyA = isNull(), emptyB = otherRegion->isNull();
    cadhost::Shape2d result;
    // The kernel gets no empty operand: a union yields the other operand, a subtraction leaves
    // this region's shape as it is, and an intersection keeps the default empty result.
    if (emptyA || emptyB) {
        if (operation == AcDb::kBoolUnite)
            result = emptyA ? otherRegion->shape() : shape();
        else if (operation == AcDb::kBoolSubtract)
            result = shape();
    } else {
        try {
            if (const Acad::ErrorStatus es =
                    combine(operation, m_shape->occ(), otherRegion->m_shape->occ(), result))
                return es;
        } catch (const Standard_Failure&) {
            return Acad::eGeneralModelingFailure;
        }
    }
    // Both regions are touched only once the result exists, so a failed operation leaves them as
    // they were.
    assertWriteEnabled();
    otherRegion->assertWriteEnabled();
    *m_shape = result;
    *otherRegion->m_shape = cadhost::Shape2d();
    return Acad::eOk;
}
