// The geometry value types' named constants.
#include "gegeom.h"

// Defines the shared unit axes, origins, coordinate planes and identity matrix; each plane is
// given by a point on it and its normal.
const AcGeVector2d AcGeVector2d::kXAxis{1.0, 0.0};
const AcGeVector2d AcGeVector2d::kYAxis{0.0, 1.0};
const AcGePoint2d AcGePoint2d::kOrigin{0.0, 0.0};
const AcGeVector3d AcGeVector3d::kXAxis{1.0, 0.0, 0.0};
const AcGeVector3d AcGeVector3d::kYAxis{0.0, 1.0, 0.0};
const AcGeVector3d AcGeVector3d::kZAxis{0.0, 0.0, 1.0};
const AcGePoint3d AcGePoint3d::kOrigin{0.0, 0.0, 0.0};
const AcGePlane AcGePlane::kXYPlane{AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(0.0, 0.0, 1.0)};
const AcGePlane AcGePlane::kYZPlane{AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(1.0, 0.0, 0.0)};
// Z cross X is Y, hence this normal.
const AcGePlane AcGePlane::kZXPlane{AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0)};
// Relies on a default-built matrix being the identity.
const AcGeMatrix3d AcGeMatrix3d::kIdentity{};
