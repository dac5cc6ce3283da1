// The divide-line search: the bisection (Bisection.h) for the line that halves the area or leaves
// a given share of it on the left, each trial measured by tracing the areas left and right of a
// vertical scan line with the host's commands; faces wholly on one side of the line count whole.
#include <algorithm>
#include <cmath>
#include <vector>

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

// Opens every face for read; false, with none left open, when one cannot be opened.
bool OpenFaces(const std::vector<RegionFace>& faces, std::vector<AcDbEntity*>& opened) {
    for (const RegionFace& face : faces) {
        AcDbObjectId id;
        AcDbEntity* entity = nullptr;
        ads_name name = {face.name[0], face.name[1]};
        if (acdbGetObjectId(id, name) != Acad::eOk ||
            acdbOpenAcDbEntity(entity, id, AcDb::kForRead, false) != Acad::eOk) {
            for (AcDbEntity* open : opened) open->close();
            opened.clear();
            return false;
        }
        opened.push_back(entity);
    }
    return true;
}

void CloseFaces(std::vector<AcDbEntity*>& opened) {
    for (AcDbEntity* entity : opened) entity->close();
    opened.clear();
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
    return decideCutLine(regionName, 0.5, x);
}

bool CRegionInfo::decideCutLine(ads_name regionName, double fraction, double& x) {
    CAutoVar snapMode(L"SNAPMODE", 0);
    reachedOnly = 0.0;

    // The faces to measure: those the preparation found, or the region itself as one face.
    std::vector<RegionFace> measured = faces;
    if (measured.empty()) {
        RegionFace whole{{regionName[0], regionName[1]}, area, extentsMin, extentsMax};
        measured.push_back(whole);
    }
    std::vector<AcDbEntity*> opened;
    if (!OpenFaces(measured, opened)) return false;

    const DivideSettings settings = ReadDivideSettings();
    if (!readProbeStep()) {
        CloseFaces(opened);
        return false;
    }
    const DivideTolerances limits = tolerances(settings.tolerance);
    // Left + right make up the picked region, whose area this record holds; a region rebuilt
    // from other curves is measured as its faces, which lie a fit's error from it.
    double facesArea = 0.0;
    for (const RegionFace& face : measured) facesArea += face.area;
    if (rebuilt && !(std::fabs(facesArea - area) <= limits.rebuiltLimit)) {
        CloseFaces(opened);
        return false;
    }
    // The scan line overshoots the extents by a probe step, or by the region's size where the
    // step is larger: the traces then work at the region's own scale.
    const double size = std::max(extentsMax.x - extentsMin.x, extentsMax.y - extentsMin.y);
    const double overshoot = std::min(probeStep, std::max(size, limits.samePoint));

    BisectionRules rules;
    rules.lower = extentsMin.x;
    rules.upper = extentsMax.x;
    rules.fraction = fraction;
    rules.eps = settings.tolerance;
    rules.maxLoop = settings.maxLoop;
    rules.regionArea = rebuilt ? facesArea : area;
    rules.sumLimit = limits.sumLimit;
    rules.reachable = limits.reachable;
    const BisectionResult result = Bisect(rules, [&](double trialX) {
        x = trialX;
        const Trial trial = measureTrial(trialX, measured, opened, overshoot);
        if (trial.status == TrialStatus::Measured) {
            leftArea = trial.left;
            rightArea = trial.right;
        }
        return trial;
    });
    CloseFaces(opened);
    if (!result.found()) return false;
    x = result.x;
    leftArea = result.left;
    rightArea = result.right;
    if (result.end == BisectionEnd::Reached) reachedOnly = limits.reachable;
    return true;
}

Trial CRegionInfo::measureTrial(double trialX, const std::vector<RegionFace>& measured,
                                const std::vector<AcDbEntity*>& opened, double overshoot) {
    Trial trial;
    AcDbLine* scanLine = new AcDbLine(AcGePoint3d(trialX, extentsMax.y + overshoot, 0.0),
                                      AcGePoint3d(trialX, extentsMin.y - overshoot, 0.0));
    // Faces wholly on one side count whole; the others are cut by the scan line.
    double wholeLeft = 0.0, wholeRight = 0.0;
    std::vector<size_t> crossed;
    std::vector<AcGePoint3dArray> cuts;
    for (size_t i = 0; i < measured.size(); ++i) {
        if (measured[i].extentsMax.x <= trialX) {
            wholeLeft += measured[i].area;
        } else if (measured[i].extentsMin.x >= trialX) {
            wholeRight += measured[i].area;
        } else {
            crossed.push_back(i);
            cuts.emplace_back(0, 8);
            if (opened[i]->intersectWith(scanLine, AcDb::kOnBothOperands, AcGePlane::kXYPlane,
                                         cuts.back(), 0, 0) != Acad::eOk) {
                delete scanLine;
                trial.status = TrialStatus::NotCut;
                return trial;
            }
            SortPointsByY(cuts.back());
        }
    }

    // The scan line stays in the drawing while this trial traces, so that every traced area
    // ends at it. Without it the traced areas would not end at X.
    const LastEntityMark beforeTrial = MarkLastEntity();
    AcDbObjectId scanLineId;
    const bool haveScanLine = AppendToModelSpace(scanLineId, scanLine, L"0") == Acad::eOk;
    setTraceScanLine(haveScanLine ? scanLineId : AcDbObjectId());

    ads_name leftSet = {0, 0};
    ads_name rightSet = {0, 0};
    const bool haveLeft = acedSSAdd(nullptr, nullptr, leftSet) == RTNORM;
    const bool haveRight = acedSSAdd(nullptr, nullptr, rightSet) == RTNORM;
    capturedAreas.clear();
    bool traced = haveScanLine && haveLeft && haveRight;
    // A face that no ellipse bounds is traced by the boundary command, whose areas are the
    // faces' own loops, whatever bounds the region's other faces.
    const bool regionHasEllipse = hasEllipse;
    for (size_t c = 0; c < crossed.size() && traced; ++c) {
        hasEllipse = regionHasEllipse && measured[crossed[c]].hasEllipse;
        traced = probeSpans(opened[crossed[c]], trialX, cuts[c], leftSet, rightSet);
    }
    hasEllipse = regionHasEllipse;
    // The sets are emptied from the drawing whatever the tracing gave.
    double leftSum = 0.0, rightSum = 0.0;
    if (haveLeft && !SumAndErase(leftSet, leftSum)) traced = false;
    if (haveRight && !SumAndErase(rightSet, rightSum)) traced = false;
    if (haveScanLine && !EraseLiveEntity(scanLineId)) traced = false;
    setTraceScanLine(AcDbObjectId());
    // Whatever else the trial's commands made goes too; what cannot be erased would be traced
    // in the next trial.
    if (!EraseEntitiesAfter(beforeTrial)) traced = false;

    trial.left = leftSum + wholeLeft;
    trial.right = rightSum + wholeRight;
    trial.status = traced ? TrialStatus::Measured : TrialStatus::NotTraced;
    return trial;
}
