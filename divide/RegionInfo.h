// CRegionInfo: the record of one Morvat run. It holds the picked region's area properties in
// world X and Y and the values the divide-line search writes and reads.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "divide/Bisection.h"
#include "divide/Tolerances.h"
#include "host/HostServices.h"

// One face of the measured region: a region entity of one outer loop less its holes, with
// its area and extents. A face that the scan line does not cross lies wholly on one side.
struct RegionFace {
    ads_name name;
    double area;
    AcGePoint2d extentsMin;
    AcGePoint2d extentsMax;
    // Whether an ellipse bounds this face: only such a face is traced by hatching.
    bool hasEllipse = true;
};

// Where a point lies against an entity's closed boundary. OnBoundary: within the point
// tolerance of it. Unknown: no ray found a clean count (or the host failed).
enum class PointPlace { Inside, Outside, OnBoundary, Unknown };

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
    // when a trial met the tolerance, or the best within reach where the tolerance lies below
    // what the region's rounding lets a trial reach (reachedOnly then holds that bound): x is
    // that X, leftArea and rightArea its sums. Left + right must make up the picked region's
    // area (this record's), or the face-built total where the region was rebuilt.
    bool decideDivideLine(ads_name regionName, double& x);
    // The same bisection for the line that leaves the given fraction (between 0 and 1) of the
    // area on its left: a trial is met when its left sum lies within half the tolerance of that
    // share, as each half does for the halving line.
    bool decideCutLine(ads_name regionName, double fraction, double& x);

    // Traces the areas beside every inside span of the sorted cut points into the two sets.
    // False when a span or an area could not be decided or captured: the sums of this trial
    // are then incomplete.
    bool probeSpans(const AcDbEntity* region, double x, AcGePoint3dArray& points, ads_name leftSet,
                    ads_name rightSet);
    // Whether point lies inside the closed boundary of entity, by crossing parity.
    bool isInside(const AcDbEntity* entity, const AcGePoint3d& point) const;
    // Where point lies against the entity's boundary: crossing parity along a ray, tried in
    // other directions where the ray meets a vertex, runs along an edge or touches a curve.
    PointPlace classifyPoint(const AcDbEntity* entity, const AcGePoint3d& point) const;
    // Whether a member of set already covers point.
    bool isCovered(ads_name set, const AcGePoint3d& point);
    // Has the host trace the area at point and adds the entity it made to set. False when the
    // command kept failing or made nothing.
    bool captureBoundary(const AcGePoint3d& point, ads_name set);

    // The tolerances of this region's division (Tolerances.h), for the search tolerance eps.
    DivideTolerances tolerances(double eps = 0.0) const;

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
    // Whether the faces measured were rebuilt from other curves (splines made polylines): left
    // + right then make up their area, which lies a fit's error from the picked region's.
    bool rebuilt;
    // After a search: 0 where it met the tolerance; the reachable bound where the tolerance
    // lay below it and the line is the best within that bound.
    double reachedOnly;
    // The faces the search measures, when the preparation found them. Empty: the region the
    // search is given is its one face, with this record's area and extents.
    std::vector<RegionFace> faces;

    // The trial's scan line, named in the boundary set of every trace; a null id: none.
    void setTraceScanLine(AcDbObjectId scanLine);

private:
    bool readProbeStep();
    // Measures one trial at x: the faces wholly on one side count whole, the others are cut by
    // a scan line reaching overshoot past the extents, and the areas beside it traced.
    Trial measureTrial(double x, const std::vector<RegionFace>& measured,
                       const std::vector<AcDbEntity*>& opened, double overshoot);
    // isCovered with the host's failures told apart from a "no": false when the answer could
    // not be had. A hatch-mode covered test whose temporary hatch cannot be made
    // is a "no".
    bool testCovered(ads_name set, const AcGePoint3d& point, bool& covered);
    // Along the horizontal line at y across the scan line at x: where (x, y) lies against the
    // region, and how far each side's nearest boundary crossing lies from the scan line.
    PointPlace placeSpan(const AcDbEntity* region, double x, double y, double& leftRoom,
                         double& rightRoom);
    // Runs a tracing command at point with the boundary set of the current trace.
    int runTrace(const ACHAR* command, const AcGePoint3d& point);

    // The boundary set of the traces: the face being probed and the trial's scan line. Only
    // they bound a traced area; nothing else in the drawing takes part.
    ads_name traceRegion;
    bool hasTraceRegion;
    ads_name traceScanLine;
    bool hasTraceScanLine;
    // The areas captured in this trial, by the set they joined and in the order they joined
    // it, with their extents where those could be had: a point outside a member's extents is
    // not covered by it and needs no ray, and a set whose members are all known here is not
    // walked member by member through the host.
    struct CapturedArea {
        std::pair<Adesk::Int64, Adesk::Int64> name;
        bool hasExtents;
        AcDbExtents extents;
    };
    std::map<std::pair<Adesk::Int64, Adesk::Int64>, std::vector<CapturedArea>> capturedAreas;
};
