// Telling a region's faces from its loops, and building one region entity per face.
#include "divide/RegionFaces.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

struct Loop {
    ads_name name;
    double area;
    AcGePoint2d extentsMin, extentsMax;
    AcGePoint3d inner;  // a point inside the loop
    int depth;          // how many loops hold it
    int parent;         // the smallest loop that holds it, or -1
    int weight;         // +1: its inside is the region's; -1: a hole cut out; 0: neither
};

// Where across its extents a loop is cut in turn to find a point inside it.
constexpr double kCutFractions[] = {0.5, 0.382, 0.618, 0.25, 0.75, 0.125, 0.875};

// Whether an ellipse is among the curves the region explodes into; true where that cannot be
// told, so that the face is hatched as the whole region would be.
bool BoundedByEllipse(ads_name name) {
    AcDbObjectId id;
    AcDbEntity* entity = nullptr;
    if (acdbGetObjectId(id, name) != Acad::eOk ||
        acdbOpenAcDbEntity(entity, id, AcDb::kForRead, false) != Acad::eOk)
        return true;
    AcDbVoidPtrArray pieces;
    const bool exploded = entity->explode(pieces) == Acad::eOk;
    entity->close();
    bool ellipse = !exploded;
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbEntity* piece = static_cast<AcDbEntity*>(pieces[i]);
        if (IsOfClass(piece, AcDbEllipse::desc())) ellipse = true;
        delete piece;
    }
    return ellipse;
}

// The loop region's area and extents in world X and Y.
bool ReadLoop(ads_name name, Loop& loop) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return false;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead, false) != Acad::eOk) return false;
    bool read = false;
    if (IsOfClass(entity, AcDbRegion::desc())) {
        const AcDbRegion* region = static_cast<const AcDbRegion*>(entity);
        double perimeter = 0.0, product = 0.0;
        double moments[2], principal[2], radii[2];
        AcGePoint2d centroid;
        AcGeVector2d axes[2];
        read = region->getAreaProp(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                   perimeter, loop.area, centroid, moments, product, principal,
                                   axes, radii, loop.extentsMin, loop.extentsMax) == Acad::eOk;
    }
    entity->close();
    loop.name[0] = name[0];
    loop.name[1] = name[1];
    return read;
}

// The entity's crossings of the vertical line at x, reaching past the loop's extents.
bool VerticalCrossings(const AcDbEntity* entity, const Loop& loop, double x,
                       std::vector<double>& ys) {
    const double reach = loop.extentsMax.y - loop.extentsMin.y;
    AcGePoint3dArray cuts(0, 8);
    AcDbLine* cut = new AcDbLine(AcGePoint3d(x, loop.extentsMax.y + reach, 0.0),
                                 AcGePoint3d(x, loop.extentsMin.y - reach, 0.0));
    const bool crossed = entity->intersectWith(cut, AcDb::kOnBothOperands, AcGePlane::kXYPlane,
                                               cuts, 0, 0) == Acad::eOk;
    delete cut;
    for (int i = 0; i < cuts.length(); ++i) ys.push_back(cuts[i].y);
    return crossed;
}

bool OpenForRead(const ads_name name, AcDbEntity*& entity) {
    ads_name copy = {name[0], name[1]};
    AcDbObjectId id;
    return acdbGetObjectId(id, copy) == Acad::eOk &&
           acdbOpenAcDbEntity(entity, id, AcDb::kForRead, false) == Acad::eOk;
}

// A point inside the loop: the middle of the longest span of a vertical cut through it that
// the inside test confirms.
bool FindInnerPoint(const CRegionInfo& info, Loop& loop) {
    AcDbEntity* entity = nullptr;
    if (!OpenForRead(loop.name, entity)) return false;
    const double tolerance = info.tolerances().samePoint;
    bool found = false;
    for (const double fraction : kCutFractions) {
        const double x = loop.extentsMin.x + fraction * (loop.extentsMax.x - loop.extentsMin.x);
        std::vector<double> ys;
        if (!VerticalCrossings(entity, loop, x, ys)) break;
        std::sort(ys.begin(), ys.end());
        std::vector<std::pair<double, double>> spans;  // length, middle
        for (size_t i = 0; i + 1 < ys.size(); ++i)
            if (ys[i + 1] - ys[i] > tolerance)
                spans.emplace_back(ys[i + 1] - ys[i], (ys[i] + ys[i + 1]) * 0.5);
        std::sort(spans.rbegin(), spans.rend());
        for (const auto& span : spans) {
            const AcGePoint3d middle(x, span.second, 0.0);
            if (info.classifyPoint(entity, middle) == PointPlace::Inside) {
                loop.inner = middle;
                found = true;
                break;
            }
        }
        if (found) break;
    }
    entity->close();
    return found;
}

bool Holds(const Loop& outer, const Loop& inner, double tolerance) {
    return outer.area > inner.area && outer.extentsMin.x <= inner.extentsMin.x + tolerance &&
           outer.extentsMin.y <= inner.extentsMin.y + tolerance &&
           outer.extentsMax.x >= inner.extentsMax.x - tolerance &&
           outer.extentsMax.y >= inner.extentsMax.y - tolerance;
}

// Depth and parent of every loop: loops do not cross, so a loop holds another exactly when it
// holds a point inside it and is the larger.
bool NestLoops(const CRegionInfo& info, std::vector<Loop>& loops) {
    const double tolerance = info.tolerances().samePoint;
    for (Loop& loop : loops)
        if (!FindInnerPoint(info, loop)) return false;
    for (size_t k = 0; k < loops.size(); ++k) {
        AcDbEntity* holder = nullptr;
        bool open = false;
        for (size_t i = 0; i < loops.size(); ++i) {
            if (i == k || !Holds(loops[k], loops[i], tolerance)) continue;
            if (!open && !(open = OpenForRead(loops[k].name, holder))) return false;
            const PointPlace place = info.classifyPoint(holder, loops[i].inner);
            if (place == PointPlace::Outside) continue;
            if (place != PointPlace::Inside) {
                holder->close();
                return false;
            }
            ++loops[i].depth;
            const int parent = loops[i].parent;
            if (parent < 0 || loops[static_cast<size_t>(parent)].area > loops[k].area)
                loops[i].parent = static_cast<int>(k);
        }
        if (open) holder->close();
    }
    return true;
}

// The loops' crossings of the vertical line at x, for the loops that reach across it
// between low and high.
bool CrossingsAt(const std::vector<Loop>& loops, double x, double low, double high,
                 std::vector<double>& ys) {
    for (const Loop& loop : loops) {
        if (loop.extentsMin.x > x || loop.extentsMax.x < x || loop.extentsMin.y > high ||
            loop.extentsMax.y < low)
            continue;
        AcDbEntity* entity = nullptr;
        if (!OpenForRead(loop.name, entity)) return false;
        const bool crossed = VerticalCrossings(entity, loop, x, ys);
        entity->close();
        if (!crossed) return false;
    }
    return true;
}

// A point just inside the loop above its lowest crossing of a vertical line, below every
// other loop's crossing there: the loops that hold it are exactly those around the loop.
bool FindPointAboveBottom(const CRegionInfo& info, const std::vector<Loop>& loops, size_t i,
                          AcGePoint3d& point) {
    const Loop& loop = loops[i];
    const double tolerance = info.tolerances().samePoint;
    for (const double fraction : kCutFractions) {
        const double x = loop.extentsMin.x + fraction * (loop.extentsMax.x - loop.extentsMin.x);
        std::vector<double> own;
        if (!CrossingsAt({loop}, x, loop.extentsMin.y, loop.extentsMax.y, own)) return false;
        if (own.size() < 2) continue;
        std::sort(own.begin(), own.end());
        std::vector<double> all;
        if (!CrossingsAt(loops, x, own.front(), own.back(), all)) return false;
        double above = own.back();
        for (const double y : all)
            if (y > own.front() + tolerance && y < above) above = y;
        point = AcGePoint3d(x, (own.front() + above) * 0.5, 0.0);
        AcDbEntity* entity = nullptr;
        if (!OpenForRead(loop.name, entity)) return false;
        const PointPlace place = info.classifyPoint(entity, point);
        entity->close();
        if (place == PointPlace::Inside) return true;
    }
    return false;
}

// Weights for loops that lie side by side (faces of one connected piece of the boundary that
// share curves), where nesting alone does not tell holes: each loop's weight is whether the
// region holds a point just inside it, less the weights of the loops around it. Larger loops
// are weighed first, so the weights of those around a loop are known.
bool WeighLoops(const CRegionInfo& info, const AcDbEntity* region, std::vector<Loop>& loops) {
    const double tolerance = info.tolerances().samePoint;
    std::vector<size_t> order(loops.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return loops[a].area > loops[b].area; });
    for (const size_t i : order) {
        AcGePoint3d point;
        if (!FindPointAboveBottom(info, loops, i, point)) return false;
        const PointPlace inRegion = info.classifyPoint(region, point);
        if (inRegion != PointPlace::Inside && inRegion != PointPlace::Outside) return false;
        int weight = inRegion == PointPlace::Inside ? 1 : 0;
        loops[i].parent = -1;
        for (const size_t k : order) {
            if (k == i || !Holds(loops[k], loops[i], tolerance)) continue;
            AcDbEntity* holder = nullptr;
            if (!OpenForRead(loops[k].name, holder)) return false;
            const PointPlace place = info.classifyPoint(holder, point);
            holder->close();
            if (place == PointPlace::Outside) continue;
            if (place != PointPlace::Inside) return false;
            weight -= loops[k].weight;
            // A hole belongs to the smallest face loop around it.
            const int parent = loops[i].parent;
            if (loops[k].weight == 1 &&
                (parent < 0 || loops[static_cast<size_t>(parent)].area > loops[k].area))
                loops[i].parent = static_cast<int>(k);
        }
        if (weight < -1 || weight > 1) return false;
        loops[i].weight = weight;
    }
    return true;
}

// The region the loops weigh up to.
double NetArea(const std::vector<Loop>& loops) {
    double net = 0.0;
    for (const Loop& loop : loops) net += loop.weight * loop.area;
    return net;
}

// Subtracts the holes from the outer loop; the outer loop's region becomes the face.
bool SubtractHoles(const Loop& outer, const std::vector<const Loop*>& holes) {
    if (holes.empty()) return true;
    ads_name set = {0, 0};
    if (acedSSAdd(nullptr, nullptr, set) != RTNORM) return false;
    bool added = true;
    for (const Loop* hole : holes) {
        ads_name name = {hole->name[0], hole->name[1]};
        if (acedSSAdd(name, set, set) != RTNORM) added = false;
    }
    ads_name target = {outer.name[0], outer.name[1]};
    const bool done = added && acedCommand(RTSTR, L".SUBTRACT", RTENAME, target, RTSTR, L"",
                                           RTPICKS, set, RTSTR, L"", 0) == RTNORM;
    acedSSFree(set);
    return done;
}

}  // namespace

FaceSplit SplitIntoFaces(const LastEntityMark& beforeLoops, const CRegionInfo& info,
                         const AcDbEntity* region, bool buildAlways, double expectedArea,
                         std::vector<RegionFace>& faces) {
    faces.clear();
    std::vector<Loop> loops;
    ads_name cursor = {0, 0};
    if (beforeLoops.present) {
        cursor[0] = beforeLoops.name[0];
        cursor[1] = beforeLoops.name[1];
    }
    while (acdbEntNext(cursor, cursor) == RTNORM) {
        Loop loop{{0, 0}, 0.0, AcGePoint2d(), AcGePoint2d(), AcGePoint3d(), 0, -1, 1};
        if (!ReadLoop(cursor, loop)) return FaceSplit::Failed;
        loops.push_back(loop);
    }
    if (loops.empty()) return FaceSplit::Failed;
    if (loops.size() > 1 && !NestLoops(info, loops)) return FaceSplit::Failed;
    for (Loop& loop : loops) loop.weight = loop.depth % 2 == 0 ? 1 : -1;

    // The faces' loops must make up the region: a loop left out or placed wrong would leave
    // part of it unmeasured. Where they do not by nesting alone, some loops lie side by side.
    // Without an area to check against (a region rebuilt from other curves), the loops are
    // always weighed.
    const double tolerance = info.tolerances(expectedArea).sumLimit;
    const bool checked = expectedArea >= 0.0;
    if (loops.size() > 1 &&
        (!checked || !(std::fabs(NetArea(loops) - expectedArea) <= tolerance))) {
        if (!region || !WeighLoops(info, region, loops)) return FaceSplit::Failed;
    }
    if (checked && !(std::fabs(NetArea(loops) - expectedArea) <= tolerance))
        return FaceSplit::Failed;
    int faceCount = 0;
    for (const Loop& loop : loops)
        if (loop.weight == 1) ++faceCount;
    if (faceCount == 1 && !buildAlways) return FaceSplit::OneFace;

    for (size_t o = 0; o < loops.size(); ++o) {
        if (loops[o].weight != 1) continue;
        std::vector<const Loop*> holes;
        for (const Loop& loop : loops)
            if (loop.weight == -1 && loop.parent == static_cast<int>(o)) holes.push_back(&loop);
        if (!SubtractHoles(loops[o], holes)) return FaceSplit::Failed;
        Loop face = loops[o];
        if (!ReadLoop(face.name, face)) return FaceSplit::Failed;
        faces.push_back({{face.name[0], face.name[1]},
                         face.area,
                         face.extentsMin,
                         face.extentsMax,
                         BoundedByEllipse(face.name)});
    }
    return FaceSplit::Faces;
}
