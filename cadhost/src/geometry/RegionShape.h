// Operations on the shape of a region or hatch: deep copies and affine moves.
#pragma once

#include "dbentities.h"
#include "geometry/Built.h"
#include "geometry/Shape2d.h"

namespace cadhost {

// A copy that shares no topology with the original; the reason when the kernel cannot copy it.
Built<Shape2d> copiedShape(const Shape2d& shape);

// The shape moved exactly by any affine matrix (under shears and stretches circles become
// ellipses), its faces re-made horizontal. eNotApplicable when the matrix
// takes the faces out of the horizontal, eGeneralModelingFailure when the kernel fails.
Acad::ErrorStatus transformedShape(const Shape2d& shape, const AcGeMatrix3d& xform,
                                   Shape2d& result);

}  // namespace cadhost
