// The Morvat command: the pick, the preparation of the entity to measure (copy, explode,
// classify the pieces, tell the faces from their loops, rebuild the region when splines bound
// it), the search and the result.
#include "divide/MorvatCommand.h"

#include <vector>

#include "divide/RegionFaces.h"
#include "divide/RegionInfo.h"
#include "divide/RegionPreparation.h"
#include "host/AutoVar.h"
#include "host/EntityHelpers.h"

namespace {

const ACHAR* const kFailureAlert = L"Can not decide divide-line.";

}  // namespace

bool PickEntity(const ACHAR* prompt, ads_name picked, ads_point pickPoint) {
    for (;;) {
        const int status = acedEntSel(prompt, picked, pickPoint);
        if (status == RTCAN) return false;
        if (status == RTERROR) {
            resbuf errorNumber{};
            if (acedGetVar(L"ERRNO", &errorNumber) == RTNORM && errorNumber.restype == RTSHORT &&
                errorNumber.resval.rint == 52)
                return false;
            continue;
        }
        if (status == RTNORM) return true;
    }
}

bool PickRegion(ads_name picked) {
    for (;;) {
        ads_point pickPoint;
        if (!PickEntity(L"\nSelect a region to divide area:", picked, pickPoint)) return false;

        AcDbObjectId id;
        if (acdbGetObjectId(id, picked) != Acad::eOk) continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead, false) != Acad::eOk) continue;
        const bool isRegion = IsOfClass(entity, AcDbRegion::desc()) != nullptr;
        entity->close();
        if (isRegion) return true;
    }
}

namespace {

// Opens for write tried before a hide or show gives up.
constexpr int kVisibilityAttempts = 3;

}  // namespace

bool SetEntityVisible(ads_name name, bool visible) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return false;
    for (int attempt = 0; attempt < kVisibilityAttempts; ++attempt) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite, false) != Acad::eOk) continue;
        entity->setVisibility(visible ? AcDb::kVisible : AcDb::kInvisible, Adesk::kTrue);
        entity->close();
        return true;
    }
    return false;
}

namespace {

// Deletes an entity unless it is erased already: the host's delete of an erased entity would
// bring it back.
void DeleteIfLive(ads_name name) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) == Acad::eOk && !id.isErased()) acdbEntDel(name);
}

}  // namespace

void DeleteEntitiesAfter(ads_name first) {
    ads_name cursor = {first[0], first[1]};
    ads_name next;
    while (acdbEntNext(cursor, next) == RTNORM) {
        acdbEntDel(next);
        cursor[0] = next[0];
        cursor[1] = next[1];
    }
}

namespace {

// Tests every piece of the exploded copy; turns each spline into a polyline. The region
// input set receives the pieces that are not splines and the polylines made from splines.
// False when a piece could not be tested or taken: a region rebuilt without it, or a search
// without its ellipse, would measure the wrong area.
bool ClassifyPieces(ads_name pieceSet, Adesk::Int32 count, ads_name inputSet, Preparation& prep) {
    for (Adesk::Int32 i = 0; i < count; ++i) {
        ads_name piece;
        if (acedSSName(pieceSet, i, piece) != RTNORM) return false;
        AcDbObjectId id;
        if (acdbGetObjectId(id, piece) != Acad::eOk) return false;
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead, false) != Acad::eOk) return false;

        if (IsOfClass(entity, AcDbEllipse::desc())) prep.hasEllipse = true;
        if (IsOfClass(entity, AcDbSpline::desc())) {
            prep.hasSpline = true;
            entity->close();
            const LastEntityMark mark = MarkLastEntity();
            ads_name polyline;
            if (acedCommand(RTSTR, L".PEDIT", RTENAME, piece, RTSTR, L"", RTSTR, L"", RTSTR, L"",
                            0) != RTNORM ||
                !EntityMadeSince(mark, polyline) ||
                acedSSAdd(polyline, inputSet, inputSet) != RTNORM)
                return false;
        } else {
            entity->close();
            if (acedSSAdd(piece, inputSet, inputSet) != RTNORM) return false;
        }
    }
    return true;
}

}  // namespace

bool PrepareMeasuredRegion(ads_name picked, const CRegionInfo& info, Preparation& prep) {
    prep.hasEllipse = false;
    prep.hasSpline = false;

    // A copy in place: base and second point are both the centroid.
    ads_point base = {info.centroid.x, info.centroid.y, 0.0};
    ads_point second = {info.centroid.x, info.centroid.y, 0.0};
    const LastEntityMark beforeCopy = MarkLastEntity();
    if (acedCommand(RTSTR, L".COPY", RTENAME, picked, RTSTR, L"", RTPOINT, base, RTPOINT, second,
                    0) != RTNORM)
        return false;
    ads_name& copy = prep.copy;
    if (!EntityMadeSince(beforeCopy, copy)) return false;

    ads_name pieceSet = {0, 0};
    ads_name inputSet = {0, 0};
    const bool havePieces = acedSSAdd(nullptr, nullptr, pieceSet) == RTNORM;
    const bool haveInput = acedSSAdd(nullptr, nullptr, inputSet) == RTNORM;
    if (!havePieces || !haveInput || acedCommand(RTSTR, L".EXPLODE", RTENAME, copy, 0) != RTNORM) {
        DeleteEntitiesAfter(copy);
        DeleteIfLive(copy);
        if (haveInput) acedSSFree(inputSet);
        if (havePieces) acedSSFree(pieceSet);
        return false;
    }

    // The pieces follow the copy, which the explode erased, in the drawing's order.
    ads_name cursor = {copy[0], copy[1]};
    bool collected = true;
    while (acdbEntNext(cursor, cursor) == RTNORM)
        if (acedSSAdd(cursor, pieceSet, pieceSet) != RTNORM) collected = false;

    bool prepared = false;
    Adesk::Int32 count = 0;
    if (collected && acedSSLength(pieceSet, &count) == RTNORM &&
        ClassifyPieces(pieceSet, count, inputSet, prep)) {
        // One region per closed loop of the pieces tells the faces. A region with splines is
        // rebuilt from polylines and measured alone, face by face: the picked one must not be
        // seen meanwhile. Without splines the picked region is measured itself when it has one
        // face; a region of several faces is measured face by face.
        const bool hidden = prep.hasSpline && SetEntityVisible(picked, false);
        const LastEntityMark beforeLoops = MarkLastEntity();
        FaceSplit split = FaceSplit::Failed;
        AcDbObjectId pickedId;
        AcDbEntity* region = nullptr;
        if ((hidden || !prep.hasSpline) &&
            acedCommand(RTSTR, L".REGION", RTPICKS, inputSet, RTSTR, L"", 0) == RTNORM &&
            acdbGetObjectId(pickedId, picked) == Acad::eOk &&
            acdbOpenAcDbEntity(region, pickedId, AcDb::kForRead, false) == Acad::eOk) {
            split = SplitIntoFaces(beforeLoops, info, region, prep.hasSpline,
                                   prep.hasSpline ? -1.0 : info.area, prep.faces);
            region->close();
        }
        if (split == FaceSplit::Faces && !prep.faces.empty()) {
            prep.measured[0] = prep.faces.front().name[0];
            prep.measured[1] = prep.faces.front().name[1];
            prepared = true;
        } else if (split == FaceSplit::OneFace || !prep.hasSpline) {
            // One face, or faces that could not be told apart: the picked region is measured
            // as a whole. Should it have several faces, a trial line that misses one of them
            // measures less than the region's area, and the search ends without a line.
            prep.faces.clear();
            prep.measured[0] = picked[0];
            prep.measured[1] = picked[1];
            prepared = true;
            DeleteEntitiesAfter(copy);
        } else {
            acutPrintf(L"\nThe faces of the region could not be told apart.");
        }
        if (!prepared && hidden) SetEntityVisible(picked, true);
    }
    // A failed preparation takes back all it made after the copy.
    if (!prepared) DeleteEntitiesAfter(copy);

    acedSSFree(inputSet);
    acedSSFree(pieceSet);
    return prepared;
}

void MorvatCommand() {
    ads_name picked;
    if (!PickRegion(picked)) return;

    CRegionInfo info;
    // Without the region's extents and centroid there is nothing to search between.
    if (!info.load(picked)) {
        acedAlert(kFailureAlert);
        return;
    }

    CAutoVar echo(L"CMDECHO", 0);
    Preparation prep{};
    if (!PrepareMeasuredRegion(picked, info, prep)) {
        acedAlert(kFailureAlert);
        return;
    }

    double x = 0.0;
    bool found = false;
    {
        CAutoVar fill(L"FILLMODE", 0);
        info.hasEllipse = prep.hasEllipse;
        info.faces = prep.faces;
        info.rebuilt = prep.hasSpline;
        found = info.decideDivideLine(prep.measured, x);
        if (!prep.faces.empty()) {
            // The built faces and whatever the region command left of the pieces.
            DeleteEntitiesAfter(prep.copy);
        }
        if (prep.hasSpline) SetEntityVisible(picked, true);
    }

    if (!found) {
        acedAlert(kFailureAlert);
        return;
    }
    AcDbXline* line = new AcDbXline();
    line->setBasePoint(AcGePoint3d(x, 0.0, 0.0));
    line->setUnitDir(AcGeVector3d(0.0, 1.0, 0.0));
    AcDbObjectId lineId;
    AppendToModelSpace(lineId, line, L"0");
    acutPrintf(L"\nLeft area = %f", info.leftArea);
    acutPrintf(L"\nRight area = %f", info.rightArea);
    acutPrintf(L"\nX axis of divide-line = %f", x);
    if (info.reachedOnly > 0.0) PrintReachedOnly(L"The halves agree", info.reachedOnly);
}

void PrintReachedOnly(const ACHAR* what, double bound) {
    acutPrintf(
        L"\n%s to within %g square units, not to EPS: this region's size and place "
        L"allow no finer.",
        what, bound);
}
