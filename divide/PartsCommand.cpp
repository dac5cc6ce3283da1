// The MORVATPARTS command: the pick, the prompts for the parts and the direction, and the
// search for each cut line in a copy of the region turned so that the lines run vertical,
// measured by the same search and probing as Morvat; the lines are turned back and drawn.
#include "divide/PartsCommand.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "divide/RegionInfo.h"
#include "divide/RegionPreparation.h"
#include "divide/Settings.h"
#include "host/AutoVar.h"
#include "host/EntityHelpers.h"

namespace {

const ACHAR* const kFailureAlert = L"Can not decide divide-line.";
constexpr double kPi = 3.14159265358979323846;
constexpr int kDefaultParts = 2;
// Room for a reply text of the host's prompts, terminator included.
constexpr size_t kInputRoom = 133;

// The division asked for: the share of the region's area left of each line, increasing and
// between 0 and 1. A cut-off area gets its share once its side is known.
struct PartsRequest {
    std::vector<double> shares;
    bool byArea;
    double cutArea;
};

// The keyword the last prompt answered with; empty when it cannot be had.
std::wstring LastKeyword() {
    ACHAR keyword[kInputRoom] = {};
    if (acedGetInput(keyword) != RTNORM) return std::wstring();
    return keyword;
}

// Two or more numbers above 0 joined by ':'. Their running sums, as shares of their total,
// are the shares left of each line.
bool ParseRatio(const ACHAR* text, std::vector<double>& shares) {
    std::vector<double> terms;
    const ACHAR* cursor = text;
    for (;;) {
        ACHAR* end = nullptr;
        const double term = std::wcstod(cursor, &end);
        if (end == cursor || !std::isfinite(term) || !(term > 0.0)) return false;
        terms.push_back(term);
        if (*end == L'\0') break;
        if (*end != L':') return false;
        cursor = end + 1;
    }
    double total = 0.0;
    for (double term : terms) total += term;
    if (terms.size() < 2 || !std::isfinite(total)) return false;
    shares.clear();
    double sum = 0.0;
    for (size_t i = 0; i + 1 < terms.size(); ++i) {
        sum += terms[i];
        shares.push_back(sum / total);
    }
    return true;
}

// Asks for the area to cut off until it lies above 0 and below the region's area by more than
// areas are told apart: the region's own area, measured, may lie a rounding above the one
// typed. False on a cancel or an empty reply.
bool AskArea(const CRegionInfo& region, PartsRequest& request) {
    const double regionArea = region.area;
    for (;;) {
        double area = 0.0;
        if (acedGetReal(L"\nEnter area to cut off: ", &area) != RTNORM) return false;
        if (area > 0.0 && area < regionArea - region.tolerances().areaRounding) {
            request.byArea = true;
            request.cutArea = area;
            return true;
        }
        acutPrintf(L"\nThe area must be more than 0 and less than the region's area, %f.",
                   regionArea);
    }
}

// Asks for a ratio until one parses. False on a cancel or an empty reply.
bool AskRatio(PartsRequest& request) {
    for (;;) {
        ACHAR text[kInputRoom] = {};
        if (acedGetString(0, L"\nEnter ratio of the parts (a:b): ", text) != RTNORM ||
            text[0] == L'\0')
            return false;
        if (ParseRatio(text, request.shares)) return true;
        acutPrintf(L"\nThe ratio must be two or more numbers above 0, as in 1:2.");
    }
}

// Asks for the number of parts, or the area to cut off, or the ratio. False on a cancel.
bool AskParts(const CRegionInfo& region, PartsRequest& request) {
    request.byArea = false;
    request.cutArea = 0.0;
    for (;;) {
        if (acedInitGet(0, L"Area Ratio") != RTNORM) return false;
        int count = kDefaultParts;
        const int status = acedGetInt(L"\nEnter number of parts or [Area/Ratio] <2>: ", &count);
        if (status == RTNORM || status == RTNONE) {
            if (status == RTNONE) count = kDefaultParts;
            if (count < 2) {
                acutPrintf(L"\nThe number of parts must be 2 or more.");
                continue;
            }
            request.shares.clear();
            for (int k = 1; k < count; ++k) request.shares.push_back(double(k) / count);
            return true;
        }
        if (status != RTKWORD) return false;
        const std::wstring keyword = LastKeyword();
        if (keyword == L"Area") return AskArea(region, request);
        if (keyword == L"Ratio") return AskRatio(request);
        return false;
    }
}

// The unit direction of an angle in degrees from X, counter-clockwise; exact at the quarters,
// so that vertical cut lines measure the region without turning it at all.
AcGeVector3d DirectionOfDegrees(double degrees) {
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0.0) turn += 360.0;
    if (turn == 0.0) return AcGeVector3d(1.0, 0.0, 0.0);
    if (turn == 90.0) return AcGeVector3d(0.0, 1.0, 0.0);
    if (turn == 180.0) return AcGeVector3d(-1.0, 0.0, 0.0);
    if (turn == 270.0) return AcGeVector3d(0.0, -1.0, 0.0);
    const double radians = turn * kPi / 180.0;
    return AcGeVector3d(std::cos(radians), std::sin(radians), 0.0);
}

struct Segment {
    AcGePoint3d start;
    AcGePoint3d end;
};

// The straight segments of a line or a lightweight polyline; nothing of other curves.
void AddStraightSegments(const AcDbEntity* entity, std::vector<Segment>& segments) {
    if (IsOfClass(entity, AcDbLine::desc())) {
        const AcDbLine* line = static_cast<const AcDbLine*>(entity);
        segments.push_back({line->startPoint(), line->endPoint()});
        return;
    }
    if (!IsOfClass(entity, AcDbPolyline::desc())) return;
    const AcDbPolyline* polyline = static_cast<const AcDbPolyline*>(entity);
    const unsigned int count = polyline->numVerts();
    const unsigned int last = polyline->isClosed() ? count : count - 1;
    for (unsigned int i = 0; count > 1 && i < last; ++i) {
        AcGePoint2d from, to;
        double bulge = 0.0;
        if (polyline->getBulgeAt(i, bulge) != Acad::eOk || bulge != 0.0 ||
            polyline->getPointAt(i, from) != Acad::eOk ||
            polyline->getPointAt((i + 1) % count, to) != Acad::eOk)
            continue;
        const double z = polyline->elevation();
        segments.push_back({AcGePoint3d(from.x, from.y, z), AcGePoint3d(to.x, to.y, z)});
    }
}

double DistanceToSegment(const Segment& segment, const AcGePoint3d& point) {
    const double dx = segment.end.x - segment.start.x, dy = segment.end.y - segment.start.y;
    const double px = point.x - segment.start.x, py = point.y - segment.start.y;
    double t = (px * dx + py * dy) / (dx * dx + dy * dy);
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    return std::hypot(px - t * dx, py - t * dy);
}

// The direction, from its start to its end, of the straight edge nearest the pick point of a
// picked line, polyline or region. False when the entity has no straight edge.
bool StraightEdgeDirection(ads_name picked, const AcGePoint3d& at, AcGeVector3d& direction) {
    AcDbObjectId id;
    AcDbEntity* entity = nullptr;
    if (acdbGetObjectId(id, picked) != Acad::eOk ||
        acdbOpenAcDbEntity(entity, id, AcDb::kForRead, false) != Acad::eOk)
        return false;
    std::vector<Segment> segments;
    if (IsOfClass(entity, AcDbRegion::desc())) {
        // A region's edges are the curves it explodes into; they are not in the drawing.
        AcDbVoidPtrArray pieces;
        if (entity->explode(pieces) == Acad::eOk) {
            for (int i = 0; i < pieces.length(); ++i) {
                AcDbEntity* piece = static_cast<AcDbEntity*>(pieces[i]);
                AddStraightSegments(piece, segments);
                delete piece;
            }
        }
    } else {
        AddStraightSegments(entity, segments);
    }
    entity->close();

    const Segment* nearest = nullptr;
    double nearestDistance = 0.0;
    for (const Segment& segment : segments) {
        if (segment.start.x == segment.end.x && segment.start.y == segment.end.y) continue;
        const double distance = DistanceToSegment(segment, at);
        if (!nearest || distance < nearestDistance) nearest = &segment, nearestDistance = distance;
    }
    if (!nearest) return false;
    direction =
        AcGeVector3d(nearest->end.x - nearest->start.x, nearest->end.y - nearest->start.y, 0.0)
            .normal();
    return true;
}

// Prompts until a straight edge is picked. Silent on a missed pick; false on a cancel or an
// empty reply.
bool PickEdgeDirection(AcGeVector3d& direction) {
    for (;;) {
        ads_name picked;
        ads_point at;
        if (!PickEntity(L"\nSelect an edge of the region to cut parallel to:", picked, at))
            return false;
        if (StraightEdgeDirection(picked, asPnt3d(at), direction)) return true;
        acutPrintf(L"\nThe object has no straight edge: pick a line, a polyline or a region.");
    }
}

// Asks for the direction of the cut lines: an angle in degrees, Vertical (the default),
// Horizontal or Edge. False on a cancel.
bool AskDirection(AcGeVector3d& direction) {
    if (acedInitGet(0, L"Vertical Horizontal Edge") != RTNORM) return false;
    double degrees = 90.0;
    const int status = acedGetReal(
        L"\nSpecify direction of the cut lines or [Vertical/Horizontal/Edge] <Vertical>: ",
        &degrees);
    if (status == RTNONE) degrees = 90.0;
    if (status == RTNORM || status == RTNONE) {
        direction = DirectionOfDegrees(degrees);
        return true;
    }
    if (status != RTKWORD) return false;
    const std::wstring keyword = LastKeyword();
    if (keyword == L"Vertical")
        direction = DirectionOfDegrees(90.0);
    else if (keyword == L"Horizontal")
        direction = DirectionOfDegrees(0.0);
    else if (keyword == L"Edge")
        return PickEdgeDirection(direction);
    else
        return false;
    return true;
}

// Asks on which side of the cut line, seen along its direction, the area to cut off lies: Left
// (the default), Right, or the side of a point against the line through the region's centroid.
// Sets the request's one share. False on a cancel.
bool AskSide(const CRegionInfo& region, const AcGeVector3d& direction, PartsRequest& request) {
    if (acedInitGet(0, L"Left Right") != RTNORM) return false;
    ads_point at;
    const int status = acedGetPoint(
        nullptr, L"\nSpecify side of the area to cut off or [Left/Right] <Left>: ", at);
    bool left = true;
    if (status == RTNORM) {
        left =
            direction.x * (at[1] - region.centroid.y) - direction.y * (at[0] - region.centroid.x) >=
            0.0;
    } else if (status == RTKWORD) {
        const std::wstring keyword = LastKeyword();
        if (keyword != L"Left" && keyword != L"Right") return false;
        left = keyword == L"Left";
    } else if (status != RTNONE) {
        return false;
    }
    const double share = request.cutArea / region.area;
    request.shares.assign(1, left ? share : 1.0 - share);
    return true;
}

// The turn about the centroid that makes the direction vertical: (d.y, -d.x; d.x, d.y). Its
// turned X runs to the right of the direction, so parts come left to right along it.
AcGeMatrix3d TurnToVertical(const AcGeVector3d& d, const AcGePoint2d& centre) {
    AcGeMatrix3d turn;
    turn.entry[0][0] = d.y;
    turn.entry[0][1] = -d.x;
    turn.entry[1][0] = d.x;
    turn.entry[1][1] = d.y;
    turn.entry[0][3] = centre.x - (d.y * centre.x - d.x * centre.y);
    turn.entry[1][3] = centre.y - (d.x * centre.x + d.y * centre.y);
    return turn;
}

bool TransformEntity(ads_name name, const AcGeMatrix3d& transform) {
    AcDbObjectId id;
    AcDbEntity* entity = nullptr;
    if (acdbGetObjectId(id, name) != Acad::eOk ||
        acdbOpenAcDbEntity(entity, id, AcDb::kForWrite, false) != Acad::eOk)
        return false;
    const bool moved = entity->transformBy(transform) == Acad::eOk;
    entity->close();
    return moved;
}

// The cut lines' X in the turned frame and the parts' areas, left to right.
struct PartsResult {
    std::vector<double> lineX;
    std::vector<double> areas;
    double measuredArea;  // the picked region's area; the rebuilt faces' where splines bound it
    int failedPart;       // the part whose end line was not found; 0 for none
    // The bound every line was found within where the search tolerance lay below what the
    // region's rounding lets a trial reach; 0 where each met the tolerance.
    double reachedOnly;
};

// Searches every share's line in a turned copy of the region, which is gone again afterwards
// with all its preparation made. False when the copy could not be made or measured, or a
// line was not found (failedPart then names its part).
bool FindCutLines(ads_name picked, const CRegionInfo& region, const AcGeVector3d& direction,
                  const std::vector<double>& shares, PartsResult& result) {
    result.failedPart = 0;
    result.measuredArea = 0.0;
    result.reachedOnly = 0.0;
    ads_point base = {region.centroid.x, region.centroid.y, 0.0};
    ads_point second = {region.centroid.x, region.centroid.y, 0.0};
    const LastEntityMark beforeTurn = MarkLastEntity();
    ads_name turned;
    if (acedCommand(RTSTR, L".COPY", RTENAME, picked, RTSTR, L"", RTPOINT, base, RTPOINT, second,
                    0) != RTNORM ||
        !EntityMadeSince(beforeTurn, turned)) {
        EraseEntitiesAfter(beforeTurn);
        return false;
    }
    CRegionInfo info;
    Preparation prep{};
    bool found = TransformEntity(turned, TurnToVertical(direction, region.centroid)) &&
                 info.load(turned) && PrepareMeasuredRegion(turned, info, prep);
    if (found) {
        CAutoVar fill(L"FILLMODE", 0);
        info.hasEllipse = prep.hasEllipse;
        info.faces = prep.faces;
        info.rebuilt = prep.hasSpline;
        result.measuredArea = info.area;
        if (info.rebuilt) {
            result.measuredArea = 0.0;
            for (const RegionFace& face : prep.faces) result.measuredArea += face.area;
        }
        double leftOfPrevious = 0.0;
        for (size_t k = 0; k < shares.size(); ++k) {
            double x = 0.0;
            if (!info.decideCutLine(prep.measured, shares[k], x)) {
                result.failedPart = static_cast<int>(k) + 1;
                found = false;
                break;
            }
            result.lineX.push_back(x);
            result.reachedOnly = std::max(result.reachedOnly, info.reachedOnly);
            result.areas.push_back(info.leftArea - leftOfPrevious);
            leftOfPrevious = info.leftArea;
        }
        if (found) result.areas.push_back(info.rightArea);
    }
    // The turned copy, its pieces and faces, and whatever else the searches left.
    EraseEntitiesAfter(beforeTurn);
    return found;
}

// The first part, counted from 1, that does not hold its share of the measured area, or whose
// lines are out of order: each line lies within half the tolerance (or of the reachable bound,
// where that was all the search could reach) of its share of what its trial measured, which may
// miss the measured area by the sum limit. 0 when every part holds its share.
int PartMissingItsShare(const CRegionInfo& region, const std::vector<double>& shares,
                        const PartsResult& result) {
    const double eps = ReadDivideSettings().tolerance;
    const double area = result.measuredArea;
    const double limit = std::max(eps, result.reachedOnly) + 3.0 * region.tolerances(eps).sumLimit;
    for (size_t k = 0; k < result.areas.size(); ++k) {
        const double upTo = k < shares.size() ? shares[k] : 1.0;
        const double from = k > 0 ? shares[k - 1] : 0.0;
        const bool ordered =
            k == 0 || k >= result.lineX.size() || result.lineX[k] > result.lineX[k - 1];
        if (!ordered || !(result.areas[k] > 0.0) ||
            !(std::fabs(result.areas[k] - (upTo - from) * area) <= limit))
            return static_cast<int>(k) + 1;
    }
    return 0;
}

void AlertPartFailed(int part) {
    ACHAR text[96];
    std::swprintf(text, 96, L"Can not decide divide-line of part %d.", part);
    acedAlert(text);
}

}  // namespace

void PartsCommand() {
    ads_name picked;
    if (!PickRegion(picked)) return;

    CRegionInfo region;
    if (!region.load(picked)) {
        acedAlert(kFailureAlert);
        return;
    }
    PartsRequest request;
    AcGeVector3d direction;
    if (!AskParts(region, request) || !AskDirection(direction)) return;
    if (request.byArea && !AskSide(region, direction, request)) return;

    CAutoVar echo(L"CMDECHO", 0);
    PartsResult result;
    if (!FindCutLines(picked, region, direction, request.shares, result)) {
        if (result.failedPart > 0)
            AlertPartFailed(result.failedPart);
        else
            acedAlert(kFailureAlert);
        return;
    }
    if (const int part = PartMissingItsShare(region, request.shares, result)) {
        AlertPartFailed(part);
        return;
    }

    // Each line turned back: through the centroid's height of the turned frame at its X.
    const AcGePoint2d& c = region.centroid;
    for (double x : result.lineX) {
        AcDbXline* line = new AcDbXline();
        line->setBasePoint(
            AcGePoint3d(c.x + direction.y * (x - c.x), c.y - direction.x * (x - c.x), 0.0));
        line->setUnitDir(direction);
        AcDbObjectId lineId;
        AppendToModelSpace(lineId, line, L"0");
    }
    for (size_t k = 0; k < result.areas.size(); ++k)
        acutPrintf(L"\nPart %d area = %f", static_cast<int>(k) + 1, result.areas[k]);
    if (result.reachedOnly > 0.0)
        PrintReachedOnly(L"The parts hold their shares", result.reachedOnly);
}
