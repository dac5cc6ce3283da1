// The divide-line search: a bisection on X between the region's extents, each trial measured
// by tracing the areas left and right of a vertical scan line with the host's commands.
#include <cmath>

#include "divide/PointSort.h"
#include "divide/RegionInfo.h"
#include "divide/Settings.h"
#include "host/AutoVar.h"
#include "host/EntityHelpers.h"

namespace {

// Sums the areas of a set's members, erases the members and frees the set. False when the set
// or a member's area could not be read, or a member could not be erased: the sum is then not
// the traced area, and what stays in the drawing would be traced again.
bool SumAndErase(ads_name set, double& sum) {
    sum = 0.0;
    bool complete = true;
    Adesk::Int32 count = 0;
    if (acedSSLength(set, &count) != RTNORM) complete = false;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        ads_name member;
        if (acedSSName(set, i, member) != RTNORM) {
            complete = false;
            continue;
        }
        double area = 0.0;
        if (!MeasureEntityArea(member, area)) complete = false;
        sum += area;
        AcDbObjectId id;
        if (acdbGetObjectId(id, member) != Acad::eOk || !EraseLiveEntity(id)) complete = false;
    }
    acedSSFree(set);
    return complete;
}

}  // namespace

// The probe step is the pick box's size in drawing units. Only a positive, finite step can
// set probe points off the scan line.
bool CRegionInfo::readProbeStep() {
    resbuf value{};
    int pickBox = 0;
    if (acedGetVar(L"PICKBOX", &value) == RTNORM && value.restype == RTSHORT)
        pickBox = value.resval.rint;
    double viewSize = 0.0;
    if (acedGetVar(L"VIEWSIZE", &value) == RTNORM && value.restype == RTREAL)
        viewSize = value.resval.rreal;
    double screenHeight = 0.0;
    if (acedGetVar(L"SCREENSIZE", &value) == RTNORM && value.restype == RTPOINT)
        screenHeight = value.resval.rpoint[1];
    probeStep = (viewSize / screenHeight) * pickBox;
    return std::isfinite(probeStep) && probeStep > 0.0;
}

bool CRegionInfo::decideDivideLine(ads_name regionName, double& x) {
    CAutoVar snapMode(L"SNAPMODE", 0);

    AcDbObjectId regionId;
    if (acdbGetObjectId(regionId, regionName) != Acad::eOk) return false;
    AcDbEntity* region = nullptr;
    if (acdbOpenAcDbEntity(region, regionId, AcDb::kForRead, false) != Acad::eOk) return false;

    const DivideSettings settings = ReadDivideSettings();
    if (!readProbeStep()) {
        region->close();
        return false;
    }

    double lower = extentsMin.x;
    double upper = extentsMax.x;
    Adesk::Int32 missed = 0;
    bool found = false;
    for (;;) {
        AcGePoint3dArray cuts(0, 8);
        const double trialX = (upper + lower) * 0.5;
        x = trialX;

        AcDbLine* scanLine = new AcDbLine(AcGePoint3d(trialX, extentsMax.y + probeStep, 0.0),
                                          AcGePoint3d(trialX, extentsMin.y - probeStep, 0.0));
        if (region->intersectWith(scanLine, AcDb::kOnBothOperands, AcGePlane::kXYPlane, cuts, 0,
                                  0) != Acad::eOk) {
            delete scanLine;
            break;
        }
        SortPointsByY(cuts);

        // The scan line stays in the drawing while this trial traces, so that every traced
        // area ends at it. Without it the traced areas would not end at X.
        const LastEntityMark beforeTrial = MarkLastEntity();
        AcDbObjectId scanLineId;
        const bool haveScanLine = AppendToModelSpace(scanLineId, scanLine, L"0") == Acad::eOk;

        ads_name leftSet = {0, 0};
        ads_name rightSet = {0, 0};
        const bool haveLeft = acedSSAdd(nullptr, nullptr, leftSet) == RTNORM;
        const bool haveRight = acedSSAdd(nullptr, nullptr, rightSet) == RTNORM;
        bool measured = haveScanLine && haveLeft && haveRight &&
                        probeSpans(region, trialX, cuts, leftSet, rightSet);
        // The sets are emptied from the drawing whatever the tracing gave.
        double leftSum = 0.0, rightSum = 0.0;
        if (haveLeft && !SumAndErase(leftSet, leftSum)) measured = false;
        if (haveRight && !SumAndErase(rightSet, rightSum)) measured = false;
        if (haveScanLine && !EraseLiveEntity(scanLineId)) measured = false;
        // Whatever else the trial's commands made goes too; what cannot be erased would be
        // traced in the next trial.
        if (!EraseEntitiesAfter(beforeTrial)) measured = false;

        leftArea = leftSum;
        rightArea = rightSum;
        // A trial that could not measure both sides leaves sums short of the truth; no line
        // may be decided from them.
        if (!measured) break;

        if (std::fabs(rightArea - leftArea) <= settings.tolerance) {
            found = true;
            break;
        }
        if (leftArea < rightArea)
            lower = trialX;
        else
            upper = trialX;
        ++missed;
        if (missed > settings.maxLoop) break;
    }
    region->close();
    return found;
}
