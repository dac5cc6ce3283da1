// Region and curve builders for the geometry tests.
#include "cadhost/geometry/GeometryShapes.h"

#include <gtest/gtest.h>

namespace geomtest {

// Builds test regions in two stages, first a closed curve, then a region made from it by regionOf,
// and reads area properties back into one struct. A failed build shows up as a test failure plus a
// null pointer, which withHole passes on.
std::unique_ptr<AcDbPolyline> polygon(const std::vector<AcGePoint2d>& points,
                                      const std::vector<double>& bulges) {
    auto p = std::make_unique<AcDbPolyline>();
    // A bulge bends the side that starts at its vertex: {0, 1, 0, 0} on a square curves only the
    // second side.
    for (unsigned int i = 0; i < points.size(); ++i)
        p->addVertexAt(i, points[i], bulges.empty() ? 0.0 : bulges[i]);
    p->setClosed(true);
    return p;
}

std::unique_ptr<AcDbRegion> regionOf(const std::vector<const AcDbCurve*>& curves) {
    AcDbVoidPtrArray in;
    for (const AcDbCurve* c : curves) in.append(const_cast<AcDbCurve*>(c));
    OwnedEntities out;
    EXPECT_EQ(AcDbRegion::createFromCurves(in, out.array), Acad::eOk);
    EXPECT_EQ(out.size(), 1);
    // With any other count, out still owns the results and deletes them on return.
    if (out.size() != 1) return nullptr;
    AcDbRegion* region = AcDbRegion::cast(out.at(0));
    EXPECT_NE(region, nullptr);
    // Emptying the array first keeps the destructor of out from deleting the region being
    // returned.
    out.array.setLogicalLength(0);
    return std::unique_ptr<AcDbRegion>(region);
}

std::unique_ptr<AcDbRegion> rectangleRegion(double x0, double y0, double x1, double y1) {
    auto p = polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    return regionOf({p.get()});
}

std::unique_ptr<AcDbRegion> circleRegion(double cx, double cy, double r) {
    AcDbCircle c(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, r);
    return regionOf({&c});
}

std::unique_ptr<AcDbRegion> ellipseRegion(double cx, double cy, double major, double ratio) {
    // The minor semi-axis is major times ratio, so 3 and 0.5 give 1.5 along Y.
    AcDbEllipse e(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, AcGeVector3d(major, 0, 0), ratio);
    return regionOf({&e});
}

std::unique_ptr<AcDbRegion> withHole(std::unique_ptr<AcDbRegion> outside,
                                     std::unique_ptr<AcDbRegion> hole) {
    if (!outside || !hole) return nullptr;
    // The subtraction changes outside in place; hole is freed when the function returns.
    EXPECT_EQ(outside->booleanOper(AcDb::kBoolSubtract, hole.get()), Acad::eOk);
    return outside;
}

OwnedEntities::~OwnedEntities() {
    // The array holds void pointers, so the cast is needed for delete to run the entity's
    // destructor.
    for (int i = 0; i < array.length(); ++i) delete static_cast<AcDbEntity*>(array[i]);
}

AreaProps areaProps(const AcDbRegion& region, const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                    const AcGeVector3d& yAxis) {
    AreaProps p;
    p.status = region.getAreaProp(origin, xAxis, yAxis, p.perimeter, p.area, p.centroid,
                                  p.momInertia, p.prodInertia, p.prinMoments, p.prinAxes,
                                  p.radiiGyration, p.extentsLow, p.extentsHigh);
    return p;
}

}  // namespace geomtest
