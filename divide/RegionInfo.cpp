// Loading a region's area properties into the record, with the two numbered diagnostics.
#include "divide/RegionInfo.h"

#include <algorithm>
#include <cmath>

#include "host/EntityHelpers.h"

namespace {

// The record's comparisons; what each is for is said where it is used (RegionInfo.h).
constexpr double kPointTolerance = 0.0001;
constexpr double kPointToleranceOfSize = 1e-8;
constexpr double kAreaTolerance = 0.0001;
constexpr double kAreaToleranceOfArea = 1e-9;
// Rounding of a sum of traced areas, relative to the area: far above what a double's sum of
// a few thousand terms loses, far below any area a drawing shows.
constexpr double kSumRounding = 1e-11;
// Rounding of the traced boundaries' points, relative to their distance from the origin: the
// areas traced along a boundary move by this times the boundary's length. A fortieth of what
// regions far out were seen to need, and still far below a unit in the last place.
constexpr double kPointRounding = 1e-15;

}  // namespace

CRegionInfo::CRegionInfo()
    : perimeter(0.0),
      area(0.0),
      centroid(0.0, 0.0),
      momentsOfInertia{0.0, 0.0},
      productOfInertia(0.0),
      principalMoments{0.0, 0.0},
      principalAxes{AcGeVector2d(0.0, 0.0), AcGeVector2d(0.0, 0.0)},
      radiiOfGyration{0.0, 0.0},
      extentsMin(0.0, 0.0),
      extentsMax(0.0, 0.0),
      leftArea(0.0),
      rightArea(0.0),
      hasEllipse(false),
      probeStep(0.0),
      traceRegion{0, 0},
      hasTraceRegion(false),
      traceScanLine{0, 0},
      hasTraceScanLine(false) {}

CRegionInfo::~CRegionInfo() {}

double CRegionInfo::pointTolerance() const {
    const double size = std::max(extentsMax.x - extentsMin.x, extentsMax.y - extentsMin.y);
    if (!(size > 0.0) || !std::isfinite(size)) return kPointTolerance;
    return std::min(kPointTolerance, kPointToleranceOfSize * size);
}

double CRegionInfo::areaMatchTolerance() const {
    return std::max(kAreaTolerance, kAreaToleranceOfArea * std::fabs(area));
}

double CRegionInfo::sumTolerance(double measuredArea, double searchTolerance) const {
    const double measured = std::fabs(measuredArea);
    const double relative = kAreaToleranceOfArea * measured;
    const double search = std::max(searchTolerance, 0.0);
    // The traced areas' boundaries: the region's, and the scan line across it both ways.
    const double farthest = std::max({std::fabs(extentsMin.x), std::fabs(extentsMin.y),
                                      std::fabs(extentsMax.x), std::fabs(extentsMax.y)});
    const double length = std::fabs(perimeter) + 2.0 * (extentsMax.y - extentsMin.y);
    const double rounding = std::max(kSumRounding * measured, kPointRounding * farthest * length);
    return std::max(std::min(relative, search), rounding);
}

bool CRegionInfo::load(ads_name entity) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk) return false;
    return loadFromId(id);
}

bool CRegionInfo::loadFromId(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForRead, false);
    if (es != Acad::eOk) {
        acutPrintf(L"%d: acdbOpenAcDbEntity() returns %s.\n", 25, acadErrorStatusText(es));
        return false;
    }
    if (!IsOfClass(entity, AcDbRegion::desc())) {
        acutPrintf(L"%d: not a region.\n", 30);
        entity->close();
        return false;
    }
    const AcDbRegion* region = static_cast<const AcDbRegion*>(entity);
    const AcGePoint3d origin = AcGePoint3d::kOrigin;
    const Acad::ErrorStatus propStatus =
        region->getAreaProp(origin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, perimeter, area,
                            centroid, momentsOfInertia, productOfInertia, principalMoments,
                            principalAxes, radiiOfGyration, extentsMin, extentsMax);
    entity->close();
    return propStatus == Acad::eOk;
}
