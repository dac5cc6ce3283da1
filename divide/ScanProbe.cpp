// Scan-line probing: which spans of the scan line run through the region, and tracing the
// areas beside each such span with the host's boundary or hatch command, each area once.
#include <cmath>

#include "divide/RegionInfo.h"
#include "host/EntityHelpers.h"

namespace {

// Cut points and probe-ray crossings closer than this are one point.
constexpr double kPointTolerance = 0.0001;
// Areas that differ by no more than this are the same traced area.
constexpr double kAreaTolerance = 0.0001;
// Attempts of one tracing command before the capture gives up.
constexpr int kCaptureAttempts = 3;

double Distance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return acutDistance(asDblArray(a), asDblArray(b));
}

// Runs a tracing command at one point: the command, the point, and the empty reply that
// ends the point picking.
int RunTraceCommand(const ACHAR* command, const AcGePoint3d& point) {
    resbuf* list = acutBuildList(RTSTR, command, RT3DPOINT, asDblArray(point), RTSTR, L"", 0);
    if (!list) return RTERROR;
    const int status = acedCmd(list);
    acutRelRb(list);
    return status;
}

}  // namespace

bool CRegionInfo::probeSpans(const AcDbEntity* region, double x, AcGePoint3dArray& points,
                             ads_name leftSet, ads_name rightSet) {
    // A point that moves down after a removal is not compared again, so three points within
    // the tolerance leave two.
    for (int i = 0; i < points.length() - 1; ++i)
        if (Distance(points[i], points[i + 1]) <= kPointTolerance) points.removeAt(i);

    // A span or a cover that cannot be decided would leave an area out or trace it twice.
    for (int j = 0; j < points.length() - 1; ++j) {
        const AcGePoint3d middle(x, (points[j].y + points[j + 1].y) * 0.5, 0.0);
        if (Distance(middle, points[j]) < probeStep) continue;
        bool inside = false;
        if (!testInside(region, middle, inside)) return false;
        if (!inside) continue;

        for (const bool left : {true, false}) {
            const AcGePoint3d probe(x + (left ? -probeStep : probeStep), middle.y, 0.0);
            Adesk::Int64* set = left ? leftSet : rightSet;
            // A probe point off the region (in a hole, or past a corner within one step of
            // the line) would trace an area that is not the region's: no sum could be right.
            bool probeInside = false;
            if (!testInside(region, probe, probeInside) || !probeInside) return false;
            bool covered = false;
            if (!testCovered(set, probe, covered)) return false;
            if (!covered && !captureBoundary(probe, set)) return false;
        }
    }
    return true;
}

bool CRegionInfo::isInside(const AcDbEntity* entity, const AcGePoint3d& point) {
    bool inside = false;
    return testInside(entity, point, inside) && inside;
}

bool CRegionInfo::isCovered(ads_name set, const AcGePoint3d& point) {
    bool covered = false;
    return testCovered(set, point, covered) && covered;
}

bool CRegionInfo::testInside(const AcDbEntity* entity, const AcGePoint3d& point, bool& inside) {
    inside = false;
    if (!entity) return true;
    AcGePoint3dArray crossings(0, 8);
    AcDbLine* ray = new AcDbLine(AcGePoint3d(point.x, point.y, 0.0),
                                 AcGePoint3d(extentsMax.x + probeStep, point.y, 0.0));
    const bool crossed = entity->intersectWith(ray, AcDb::kOnBothOperands, AcGePlane::kXYPlane,
                                               crossings, 0, 0) == Acad::eOk;
    if (crossed) {
        // A vertex the host reports twice in a row is one crossing.
        for (int i = 0; i < crossings.length() - 1; ++i)
            if (Distance(crossings[i], crossings[i + 1]) < kPointTolerance) crossings.removeAt(i);
        inside = crossings.length() % 2 == 1;
    }
    delete ray;
    return crossed;
}

bool CRegionInfo::testCovered(ads_name set, const AcGePoint3d& point, bool& covered) {
    covered = false;
    Adesk::Int32 count = 0;
    if (acedSSLength(set, &count) != RTNORM) return false;

    if (count != 0 && hasEllipse) {
        // Hatch mode: a member covers the point when it has the area of a hatch made there.
        // Where no hatch can be made the point is not covered; its capture runs next.
        const LastEntityMark mark = MarkLastEntity();
        if (RunTraceCommand(L".-hatch", point) != RTNORM) return true;
        ads_name hatch;
        if (!EntityMadeSince(mark, hatch)) return true;
        double hatchArea = 0.0;
        const bool measured = MeasureEntityArea(hatch, hatchArea);
        acdbEntDel(hatch);
        if (!measured) return false;
        for (Adesk::Int32 i = 0; i < count; ++i) {
            ads_name member;
            double memberArea = 0.0;
            if (acedSSName(set, i, member) != RTNORM || !MeasureEntityArea(member, memberArea))
                return false;
            if (std::fabs(memberArea - hatchArea) <= kAreaTolerance) {
                covered = true;
                return true;
            }
        }
        return true;
    }

    for (Adesk::Int32 i = 0; i < count; ++i) {
        ads_name member;
        if (acedSSName(set, i, member) != RTNORM) return false;
        AcDbObjectId id;
        if (acdbGetObjectId(id, member) != Acad::eOk) return false;
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead, false) != Acad::eOk) return false;
        bool inside = false;
        const bool decided = testInside(entity, point, inside);
        entity->close();
        if (!decided) return false;
        if (inside) {
            covered = true;
            return true;
        }
    }
    return true;
}

bool CRegionInfo::captureBoundary(const AcGePoint3d& point, ads_name set) {
    const ACHAR* command = hasEllipse ? L".-hatch" : L".-boundary";
    const LastEntityMark mark = MarkLastEntity();
    int status = RTERROR;
    for (int attempt = 0; attempt < kCaptureAttempts && status != RTNORM; ++attempt)
        status = RunTraceCommand(command, point);
    if (status != RTNORM) return false;

    // A point that no closed area surrounds makes nothing; the last entity is then an older
    // one, which must not be summed and erased as if it were traced here.
    ads_name made;
    if (!EntityMadeSince(mark, made)) return false;
    if (acedSSAdd(made, set, set) != RTNORM) {
        acdbEntDel(made);
        return false;
    }
    return true;
}
