// Conversions between the host's geometry values and Open CASCADE's, and matrix checks.
#pragma once

#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "gegeom.h"

namespace cadhost {

inline gp_Pnt toPnt(const AcGePoint3d& p) {
    return gp_Pnt(p.x, p.y, p.z);
}
inline gp_Vec toVec(const AcGeVector3d& v) {
    return gp_Vec(v.x, v.y, v.z);
}
inline AcGePoint3d fromPnt(const gp_Pnt& p) {
    return AcGePoint3d(p.X(), p.Y(), p.Z());
}
inline AcGeVector3d fromVec(const gp_Vec& v) {
    return AcGeVector3d(v.X(), v.Y(), v.Z());
}
inline AcGeVector3d fromDir(const gp_Dir& d) {
    return AcGeVector3d(d.X(), d.Y(), d.Z());
}

// True when the matrix is a rotation, reflection, uniform scale and translation (no shear,
// no projection); scale is then its scale factor (positive).
bool isSimilarity(const AcGeMatrix3d& m, double& scale);

// The matrix as Open CASCADE's similarity; only valid when isSimilarity holds.
gp_Trsf toTrsf(const AcGeMatrix3d& m);

// The determinant of the matrix's linear part (negative for a reflection).
double linearDeterminant(const AcGeMatrix3d& m);

}  // namespace cadhost
