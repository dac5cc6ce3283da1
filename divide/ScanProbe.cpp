// Scan-line probing: which spans of the scan line run through the region, and tracing the
// areas beside each such span with the host's boundary or hatch command, each area once.
// Every trace names its boundary set, the face probed and the trial's scan line, so nothing
// else in the drawing bounds a traced area.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "divide/RegionInfo.h"
#include "host/EntityHelpers.h"

namespace {

// Attempts of one tracing command before the capture gives up.
constexpr int kCaptureAttempts = 3;

// Where along a span, from its lower end, the point that tells whether it runs through the
// region is sought in turn.
constexpr double kSpanFractions[] = {0.5, 0.382, 0.618, 0.25, 0.75, 0.125, 0.875};

double Distance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return acutDistance(asDblArray(a), asDblArray(b));
}

std::pair<Adesk::Int64, Adesk::Int64> Key(const ads_name name) {
    return {name[0], name[1]};
}

}  // namespace

void CRegionInfo::setTraceScanLine(AcDbObjectId scanLine) {
    hasTraceScanLine = !scanLine.isNull() && acdbGetAdsName(traceScanLine, scanLine) == Acad::eOk;
}

bool CRegionInfo::probeSpans(const AcDbEntity* region, double x, AcGePoint3dArray& points,
                             ads_name leftSet, ads_name rightSet) {
    // Cut points closer than the tolerance are one point (a vertex reported by both its
    // edges). A point that moves down after a removal is not compared again, so three points
    // within the tolerance leave two.
    const double tolerance = tolerances().samePoint;
    for (int i = 0; i < points.length() - 1; ++i)
        if (Distance(points[i], points[i + 1]) <= tolerance) points.removeAt(i);

    hasTraceRegion = region && acdbGetAdsName(traceRegion, region->objectId()) == Acad::eOk;
    // A span or a cover that cannot be decided would leave an area out or trace it twice.
    for (int j = 0; j < points.length() - 1; ++j) {
        // The span runs through the region or beside it all along: any point strictly inside
        // it tells which. The middle first; where that lies a rounding from the boundary (the
        // height of a vertex just beside the line), other heights.
        const double low = points[j].y, high = points[j + 1].y;
        PointPlace place = PointPlace::OnBoundary;
        bool unknown = false;
        double y = 0.0, leftRoom = 0.0, rightRoom = 0.0;
        for (const double fraction : kSpanFractions) {
            y = low + (high - low) * fraction;
            if (!(y > low && y < high)) continue;
            place = placeSpan(region, x, y, leftRoom, rightRoom);
            if (place == PointPlace::Inside || place == PointPlace::Outside) break;
            if (place == PointPlace::Unknown) unknown = true;
        }
        // On the boundary at every height: the span runs along an edge, with the region on
        // one side only; the area there is reached from the spans through it.
        if (place == PointPlace::OnBoundary && !unknown) continue;
        if (place != PointPlace::Inside && place != PointPlace::Outside) return false;
        if (place == PointPlace::Outside) continue;

        for (const bool left : {true, false}) {
            // The probe point lies on the line across the span at y, one pick-box step from
            // the scan line, or half-way to the region's nearest boundary on that side where
            // that is closer: the stretch between the span and the point crosses no boundary,
            // so the point lies in the face beside the span.
            const double room = left ? leftRoom : rightRoom;
            const double offset = std::min(probeStep, room * 0.5);
            const AcGePoint3d probe(x + (left ? -offset : offset), y, 0.0);
            Adesk::Int64* set = left ? leftSet : rightSet;
            bool covered = false;
            if (!testCovered(set, probe, covered)) return false;
            if (!covered && !captureBoundary(probe, set)) return false;
        }
    }
    return true;
}

PointPlace CRegionInfo::placeSpan(const AcDbEntity* region, double x, double y, double& leftRoom,
                                  double& rightRoom) {
    leftRoom = rightRoom = 0.0;
    if (!region) return PointPlace::Outside;
    const double tolerance = tolerances().samePoint;
    const double margin = (extentsMax.x - extentsMin.x) + tolerance;
    AcGePoint3dArray crossings(0, 8);
    AcDbLine* across = new AcDbLine(AcGePoint3d(std::min(x, extentsMin.x) - margin, y, 0.0),
                                    AcGePoint3d(std::max(x, extentsMax.x) + margin, y, 0.0));
    const bool crossed = region->intersectWith(across, AcDb::kOnBothOperands, AcGePlane::kXYPlane,
                                               crossings, 0, 0) == Acad::eOk;
    delete across;
    if (!crossed) return PointPlace::Unknown;

    std::vector<double> offsets;  // of the crossings from the scan line
    for (int i = 0; i < crossings.length(); ++i) offsets.push_back(crossings[i].x - x);
    std::sort(offsets.begin(), offsets.end());
    leftRoom = rightRoom = std::numeric_limits<double>::infinity();
    int leftCount = 0, rightCount = 0;
    bool leftClean = true, rightClean = true;
    for (size_t i = 0; i < offsets.size(); ++i) {
        if (std::fabs(offsets[i]) <= tolerance) return PointPlace::OnBoundary;
        const bool close = i > 0 && offsets[i] - offsets[i - 1] <= tolerance;
        if (offsets[i] < 0.0) {
            ++leftCount;
            leftRoom = -offsets[i];
            if (close) leftClean = false;
        } else {
            ++rightCount;
            rightRoom = std::min(rightRoom, offsets[i]);
            if (close) rightClean = false;
        }
    }
    // Parity on a side whose crossings all count cleanly; both sides must agree where both
    // do. Otherwise (a vertex, an edge along the line, a curve touching it) rays in other
    // directions decide.
    if (leftClean && rightClean && leftCount % 2 == rightCount % 2)
        return leftCount % 2 == 1 ? PointPlace::Inside : PointPlace::Outside;
    return classifyPoint(region, AcGePoint3d(x, y, 0.0));
}

bool CRegionInfo::isCovered(ads_name set, const AcGePoint3d& point) {
    bool covered = false;
    return testCovered(set, point, covered) && covered;
}

bool CRegionInfo::testCovered(ads_name set, const AcGePoint3d& point, bool& covered) {
    covered = false;
    Adesk::Int32 count = 0;
    if (acedSSLength(set, &count) != RTNORM) return false;

    // Only members whose extents hold the point can cover it.
    const double tolerance = tolerances().samePoint;
    std::vector<std::pair<Adesk::Int64, Adesk::Int64>> candidates;
    const auto known = capturedAreas.find(Key(set));
    if (known != capturedAreas.end() && known->second.size() == static_cast<size_t>(count)) {
        for (const CapturedArea& area : known->second) {
            const AcGePoint3d& low = area.extents.minPoint();
            const AcGePoint3d& high = area.extents.maxPoint();
            if (area.hasExtents && (point.x < low.x - tolerance || point.x > high.x + tolerance ||
                                    point.y < low.y - tolerance || point.y > high.y + tolerance))
                continue;
            candidates.push_back(area.name);
        }
    } else {
        // Members captured elsewhere: every one is asked.
        for (Adesk::Int32 i = 0; i < count; ++i) {
            ads_name member;
            if (acedSSName(set, i, member) != RTNORM) return false;
            candidates.push_back(Key(member));
        }
    }
    if (candidates.empty()) return true;

    double hatchArea = 0.0;
    if (hasEllipse) {
        // Hatch mode: a member covers the point when it has the area of a hatch made there
        // and holds the point; two pockets of equal area elsewhere are other pockets. Where no
        // hatch can be made the point is not covered; its capture runs next.
        const LastEntityMark mark = MarkLastEntity();
        if (runTrace(L".-hatch", point) != RTNORM) return true;
        ads_name hatch;
        if (!EntityMadeSince(mark, hatch)) return true;
        const bool measured = MeasureEntityArea(hatch, hatchArea);
        acdbEntDel(hatch);
        if (!measured) return false;
    }

    for (const auto& key : candidates) {
        ads_name member = {key.first, key.second};
        if (hasEllipse) {
            double memberArea = 0.0;
            if (!MeasureEntityArea(member, memberArea)) return false;
            if (std::fabs(memberArea - hatchArea) > tolerances().areaRounding) continue;
        }
        AcDbObjectId id;
        if (acdbGetObjectId(id, member) != Acad::eOk) return false;
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead, false) != Acad::eOk) return false;
        const PointPlace place = classifyPoint(entity, point);
        entity->close();
        if (place == PointPlace::Inside) {
            covered = true;
            return true;
        }
        if (place != PointPlace::Outside) return false;
    }
    return true;
}

int CRegionInfo::runTrace(const ACHAR* command, const AcGePoint3d& point) {
    // The command, its advanced options naming a new boundary set, the set's members, the
    // point, and the empty reply that ends the point picking.
    resbuf* list = nullptr;
    if (hasTraceRegion && hasTraceScanLine)
        list = acutBuildList(RTSTR, command, RTSTR, L"A", RTSTR, L"B", RTSTR, L"N", RTENAME,
                             traceRegion, RTENAME, traceScanLine, RTSTR, L"", RTSTR, L"", RT3DPOINT,
                             asDblArray(point), RTSTR, L"", 0);
    else if (hasTraceRegion)
        list = acutBuildList(RTSTR, command, RTSTR, L"A", RTSTR, L"B", RTSTR, L"N", RTENAME,
                             traceRegion, RTSTR, L"", RTSTR, L"", RT3DPOINT, asDblArray(point),
                             RTSTR, L"", 0);
    else
        list = acutBuildList(RTSTR, command, RT3DPOINT, asDblArray(point), RTSTR, L"", 0);
    if (!list) return RTERROR;
    const int status = acedCmd(list);
    acutRelRb(list);
    return status;
}

bool CRegionInfo::captureBoundary(const AcGePoint3d& point, ads_name set) {
    const ACHAR* command = hasEllipse ? L".-hatch" : L".-boundary";
    const LastEntityMark mark = MarkLastEntity();
    int status = RTERROR;
    for (int attempt = 0; attempt < kCaptureAttempts && status != RTNORM; ++attempt)
        status = runTrace(command, point);
    if (status != RTNORM) return false;

    // A point that no closed area surrounds makes nothing; the last entity is then an older
    // one, which must not be summed and erased as if it were traced here.
    ads_name made;
    if (!EntityMadeSince(mark, made)) return false;
    if (acedSSAdd(made, set, set) != RTNORM) {
        acdbEntDel(made);
        return false;
    }
    CapturedArea area{Key(made), false, AcDbExtents()};
    AcDbObjectId id;
    AcDbEntity* entity = nullptr;
    if (acdbGetObjectId(id, made) == Acad::eOk &&
        acdbOpenAcDbEntity(entity, id, AcDb::kForRead, false) == Acad::eOk) {
        area.hasExtents = entity->getGeomExtents(area.extents) == Acad::eOk;
        entity->close();
    }
    capturedAreas[Key(set)].push_back(area);
    return true;
}
