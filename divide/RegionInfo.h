// CRegionInfo: the record of one Morvat run. It holds the picked region's area properties in
// world X and Y and the values the divide-line search writes and reads.
#pragma once

#include "host/HostServices.h"

class CRegionInfo {
public:
    CRegionInfo();
    virtual ~CRegionInfo();

    CRegionInfo(const CRegionInfo&) = delete;
    CRegionInfo& operator=(const CRegionInfo&) = delete;

    // Fills the area properties from the region an entity name denotes. True when read.
    bool load(ads_name entity);
    bool loadFromId(AcDbObjectId id);

    // Bisects on X for the line that halves the region's area. x receives every trial X. True
    // when a trial met the tolerance: x is that X, leftArea and rightArea its sums.
    bool decideDivideLine(ads_name regionName, double& x);

    // Traces the areas one probe step left and right of every inside span of the sorted cut
    // points into the two sets. False when an area could not be captured: the sums of this
    // trial are then incomplete.
    bool probeSpans(const AcDbEntity* region, double x, AcGePoint3dArray& points, ads_name leftSet,
                    ads_name rightSet);
    // Whether point lies inside the closed boundary of entity, by crossing parity.
    bool isInside(const AcDbEntity* entity, const AcGePoint3d& point);
    // Whether a member of set already covers point.
    bool isCovered(ads_name set, const AcGePoint3d& point);
    // Has the host trace the area at point and adds the entity it made to set. False when the
    // command kept failing or made nothing.
    bool captureBoundary(const AcGePoint3d& point, ads_name set);

    double perimeter;
    double area;
    AcGePoint2d centroid;
    double momentsOfInertia[2];
    double productOfInertia;
    double principalMoments[2];
    AcGeVector2d principalAxes[2];
    double radiiOfGyration[2];
    AcGePoint2d extentsMin;
    AcGePoint2d extentsMax;
    double leftArea;
    double rightArea;
    bool hasEllipse;
    double probeStep;

private:
    bool readProbeStep();
    // isInside and isCovered with the host's failures told apart from a "no": false when a
    // host call failed, and the answer is then unknown. A hatch-mode covered test whose
    // temporary hatch cannot be made is a "no".
    bool testInside(const AcDbEntity* entity, const AcGePoint3d& point, bool& inside);
    bool testCovered(ads_name set, const AcGePoint3d& point, bool& covered);
};
