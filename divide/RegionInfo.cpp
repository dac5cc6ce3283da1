// Loading a region's area properties into the record, with the two numbered diagnostics.
#include "divide/RegionInfo.h"

#include <algorithm>
#include <cmath>

#include "host/EntityHelpers.h"

// A probeStep left at zero would put each probe point of probeSpans on the scan line itself, so it
// must be set before probing. The two trace names mean nothing until their flags turn true.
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
      rebuilt(false),
      reachedOnly(0.0),
      traceRegion{0, 0},
      hasTraceRegion(false),
      traceScanLine{0, 0},
      hasTraceScanLine(false) {}

CRegionInfo::~CRegionInfo() {}

// Built from the loaded area, perimeter and extents, so a load must come first; before it, all of
// these are zero.
DivideTolerances CRegionInfo::tolerances(double eps) const {
    return TolerancesOf({area, perimeter, extentsMin, extentsMax}, eps);
}

// A name that yields no id fails silently here, while loadFromId prints a diagnostic for a failed
// open or a wrong class.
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
    // This check is what makes the static_cast below valid.
    if (!IsOfClass(entity, AcDbRegion::desc())) {
        acutPrintf(L"%d: not a region.\n", 30);
        entity->close();
        return false;
    }
    const AcDbRegion* region = static_cast<const AcDbRegion*>(entity);
    const AcGePoint3d origin = AcGePoint3d::kOrigin;
    // The results go straight into the record's fields, so after a false return they must not be
    // relied on.
    const Acad::ErrorStatus propStatus =
        region->getAreaProp(origin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, perimeter, area,
                            centroid, momentsOfInertia, productOfInertia, principalMoments,
                            principalAxes, radiiOfGyration, extentsMin, extentsMax);
    // Closing before the status is looked at releases the entity on failure too; region points to
    // the same object and must not be used afterwards.
    entity->close();
    return propStatus == Acad::eOk;
}
