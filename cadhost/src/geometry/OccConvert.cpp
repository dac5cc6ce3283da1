// Matrix checks and conversions to Open CASCADE transformations.
#include "geometry/OccConvert.h"

#include <gp_Mat.hxx>
#include <gp_XYZ.hxx>

#include "geometry/Tolerances.h"

namespace cadhost {

namespace {
// Column c of the linear part, which is where the matrix sends the unit vector of axis c.
gp_XYZ column(const AcGeMatrix3d& m, int c) {
    return gp_XYZ(m.entry[0][c], m.entry[1][c], m.entry[2][c]);
}
}  // namespace

// The bottom row is compared exactly, with no tolerance. On false, scale keeps whatever the caller
// had in it.
bool isSimilarity(const AcGeMatrix3d& m, double& scale) {
    if (m.entry[3][0] != 0.0 || m.entry[3][1] != 0.0 || m.entry[3][2] != 0.0 ||
        m.entry[3][3] != 1.0)
        return false;
    const gp_XYZ c0 = column(m, 0), c1 = column(m, 1), c2 = column(m, 2);
    const double l0 = c0.Modulus(), l1 = c1.Modulus(), l2 = c2.Modulus();
    // A zero first column has no scale and would make both tolerances below zero.
    if (l0 <= 0.0) return false;
    const double tol = kRelativeJoin * l0;
    if (std::abs(l1 - l0) > tol || std::abs(l2 - l0) > tol) return false;
    // A dot product grows with the square of the scale, so its tolerance does too.
    const double dotTol = kRelativeJoin * l0 * l0;
    if (std::abs(c0.Dot(c1)) > dotTol || std::abs(c0.Dot(c2)) > dotTol ||
        std::abs(c1.Dot(c2)) > dotTol)
        return false;
    // Mirroring does not show here: diag(2, 2, -2) has three lengths of 2 and passes with scale 2.
    // Only linearDeterminant, which gives -8 for it, tells.
    scale = l0;
    return true;
}

double linearDeterminant(const AcGeMatrix3d& m) {
    const gp_Mat lin(column(m, 0), column(m, 1), column(m, 2));
    return lin.Determinant();
}

gp_Trsf toTrsf(const AcGeMatrix3d& m) {
    gp_Trsf t;
    // SetValues wants the scaled rotation (or reflection) rows and the translation.
    t.SetValues(m.entry[0][0], m.entry[0][1], m.entry[0][2], m.entry[0][3], m.entry[1][0],
                m.entry[1][1], m.entry[1][2], m.entry[1][3], m.entry[2][0], m.entry[2][1],
                m.entry[2][2], m.entry[2][3]);
    return t;
}

}  // namespace cadhost
