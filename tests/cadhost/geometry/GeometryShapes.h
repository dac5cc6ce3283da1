// Shapes the geometry tests build through the public entity classes: regions from polygons,
// circles and ellipses, and owners that delete what a call handed back.
#pragma once

#include <memory>
#include <vector>

#include "arx.h"
#include "support/Pi.h"

namespace geomtest {

using testsupport::kPi;

// A closed polyline through the points (bulges optional, one per vertex).
std::unique_ptr<AcDbPolyline> polygon(const std::vector<AcGePoint2d>& points,
                                      const std::vector<double>& bulges = {});

// The one region that createFromCurves makes of the curves (null, with a test failure,
// when it makes another number).
std::unique_ptr<AcDbRegion> regionOf(const std::vector<const AcDbCurve*>& curves);

std::unique_ptr<AcDbRegion> rectangleRegion(double x0, double y0, double x1, double y1);
std::unique_ptr<AcDbRegion> circleRegion(double cx, double cy, double r);
std::unique_ptr<AcDbRegion> ellipseRegion(double cx, double cy, double major, double ratio);
// The region outside minus the region hole.
std::unique_ptr<AcDbRegion> withHole(std::unique_ptr<AcDbRegion> outside,
                                     std::unique_ptr<AcDbRegion> hole);

// Owns the entities of an AcDbVoidPtrArray that a call filled.
struct OwnedEntities {
    AcDbVoidPtrArray array;
    ~OwnedEntities();
    int size() const { return array.length(); }
    AcDbEntity* at(int i) const { return static_cast<AcDbEntity*>(array[i]); }
};

struct AreaProps {
    double perimeter = 0, area = 0, momInertia[2] = {0, 0}, prodInertia = 0;
    double prinMoments[2] = {0, 0}, radiiGyration[2] = {0, 0};
    AcGePoint2d centroid, extentsLow, extentsHigh;
    AcGeVector2d prinAxes[2];
    Acad::ErrorStatus status = Acad::eNotApplicable;
};

// The area properties in the frame (world XY by default).
AreaProps areaProps(const AcDbRegion& region, const AcGePoint3d& origin = AcGePoint3d::kOrigin,
                    const AcGeVector3d& xAxis = AcGeVector3d::kXAxis,
                    const AcGeVector3d& yAxis = AcGeVector3d::kYAxis);

}  // namespace geomtest
