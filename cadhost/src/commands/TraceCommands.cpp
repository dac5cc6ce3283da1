// -BOUNDARY and -HATCH: the smallest closed area of model space's visible curves around each
// internal point, islands as holes, made into polylines and regions, or into one hatch.
#include <cwctype>
#include <memory>
#include <optional>
#include <vector>

#include "commands/Format.h"
#include "commands/ModelSpace.h"
#include "editor/CommandContext.h"
#include "geometry/ShapeTools.h"
#include "geometry/TraceAreas.h"
#include "geometry/TraceCurves.h"
#include "geometry/TraceEntities.h"

namespace cadhost {
namespace {

const wchar_t* const kNotFound = L"Valid hatch boundary not found.";

// The areas among the curves as they are at the command's first internal point, split then
// and kept for the points after it: what the command makes is not traced against.
class PointTracer {
public:
    explicit PointTracer(AcDbDatabase& database) : m_database(database) {}

    // The index of the area around the point, or -1 after telling the user why there is none.
    int trace(CommandContext& context, const AcGePoint3d& point) {
        if (!m_areas) m_areas.emplace(gatherTraceCurves(m_database));
        if (m_areas->failed()) {
            context.message(L"The curves could not be split into areas; nothing traced.");
            return -1;
        }
        const int area = m_areas->areaAt(point);
        if (area < 0) {
            context.message(kNotFound);
            return -1;
        }
        for (int picked : m_picked) {
            if (picked == area) {
                context.message(L"That area is already selected.");
                return -1;
            }
        }
        m_picked.push_back(area);
        return area;
    }

    const std::vector<int>& picked() const { return m_picked; }
    const TraceAreas& areas() const { return *m_areas; }

private:
    AcDbDatabase& m_database;
    std::optional<TraceAreas> m_areas;
    std::vector<int> m_picked;
};

// --- -BOUNDARY ----------------------------------------------------------------------------

struct BoundaryOptions {
    bool islands = true;
    bool regionsOnly = false;  // object type Region; otherwise polylines where they fit
};

// The advanced options; false on cancel.
bool boundaryAdvanced(CommandContext& context, BoundaryOptions& options) {
    for (;;) {
        std::wstring option;
        const PromptStatus status = context.getKeyword(
            L"Enter an option [Island detection/Object type]: ", {L"Island", L"Object"}, option);
        if (status == PromptStatus::None) return true;
        if (status == PromptStatus::Cancel) return false;
        if (status != PromptStatus::Keyword && status != PromptStatus::Ok) continue;
        std::wstring answer;
        if (option == L"Island") {
            const PromptStatus s = context.getKeyword(
                options.islands ? L"Do you want island detection? [Yes/No] <Y>: "
                                : L"Do you want island detection? [Yes/No] <N>: ",
                {L"Yes", L"No"}, answer);
            if (s == PromptStatus::Cancel) return false;
            if (s == PromptStatus::Keyword || s == PromptStatus::Ok)
                options.islands = answer == L"Yes";
        } else {
            const PromptStatus s = context.getKeyword(
                options.regionsOnly
                    ? L"Enter type of boundary object [Region/Polyline] <Region>: "
                    : L"Enter type of boundary object [Region/Polyline] <Polyline>: ",
                {L"Region", L"Polyline"}, answer);
            if (s == PromptStatus::Cancel) return false;
            if (s == PromptStatus::Keyword || s == PromptStatus::Ok)
                options.regionsOnly = answer == L"Region";
        }
    }
}

CommandResult boundaryCommand(CommandContext& context) {
    AcDbDatabase& database = context.database();
    PointTracer tracer(database);
    BoundaryOptions options;
    for (;;) {
        AcGePoint3d point;
        std::wstring keyword;
        const PromptStatus status = context.getPoint(
            L"Specify internal point or [Advanced options]: ", point, {L"Advanced"}, &keyword);
        if (status == PromptStatus::None) break;
        if (status == PromptStatus::Cancel) return RTCAN;
        if (status == PromptStatus::Error) continue;
        if (status == PromptStatus::Keyword) {
            if (!boundaryAdvanced(context, options)) return RTCAN;
            continue;
        }
        tracer.trace(context, point);
    }

    size_t polylines = 0, regions = 0;
    for (int area : tracer.picked()) {
        const TopoDS_Face face =
            options.islands ? tracer.areas().face(area) : tracer.areas().outline(area);
        std::unique_ptr<AcDbEntity> entity;
        if (!options.regionsOnly) entity = polylineOfArea(face);
        const bool polyline = entity != nullptr;
        if (!entity) entity = regionOfArea(face);
        if (!entity) {
            context.message(L"The traced area could not be made into a boundary.");
            continue;
        }
        if (appendOnCurrentLayer(database, std::move(entity)).isNull()) {
            context.message(L"The boundary could not be added to the drawing.");
            return RTERROR;
        }
        ++(polyline ? polylines : regions);
    }
    if (polylines || regions) {
        std::wstring made = L"BOUNDARY created ";
        if (polylines) made += countOf(polylines, L"polyline", L"polylines");
        if (polylines && regions) made += L" and ";
        if (regions) made += countOf(regions, L"region", L"regions");
        context.message(made);
    }
    return RTNORM;
}

// --- -HATCH -------------------------------------------------------------------------------

// The pattern's name; false on cancel.
bool hatchProperties(CommandContext& context, std::wstring& pattern) {
    std::wstring name;
    const PromptStatus status =
        context.getString(L"Enter a pattern name <" + pattern + L">: ", name);
    if (status == PromptStatus::Cancel) return false;
    if (status == PromptStatus::Ok && !name.empty()) {
        for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
        pattern = name;
    }
    return true;
}

// The area inside the selected objects' closed loops, islands alternating: a loop inside
// another is a hole, a loop inside that is hatched again. False on cancel.
bool hatchSelected(CommandContext& context, std::vector<TopoDS_Face>& faces) {
    std::vector<AcDbObjectId> ids;
    const PromptStatus status = context.selectObjects(ids);
    if (status == PromptStatus::Cancel) return false;
    size_t leftOut = 0;
    const std::vector<TopoDS_Wire> loops = closedLoopsOf(ids, leftOut);
    if (leftOut)
        context.message(countOf(leftOut, L"object", L"objects") + L" closing no area left out.");
    for (const TopoDS_Face& face : shapeFaces(shapeFromNestedWires(loops))) faces.push_back(face);
    return true;
}

CommandResult hatchCommand(CommandContext& context) {
    AcDbDatabase& database = context.database();
    PointTracer tracer(database);
    std::wstring pattern = L"SOLID";
    std::vector<TopoDS_Face> selected;
    for (;;) {
        AcGePoint3d point;
        std::wstring keyword;
        const PromptStatus status =
            context.getPoint(L"Specify internal point or [Properties/Select objects]: ", point,
                             {L"Properties", L"Select"}, &keyword);
        if (status == PromptStatus::None) break;
        if (status == PromptStatus::Cancel) return RTCAN;
        if (status == PromptStatus::Error) continue;
        if (status == PromptStatus::Keyword) {
            const bool going = keyword == L"Select" ? hatchSelected(context, selected)
                                                    : hatchProperties(context, pattern);
            if (!going) return RTCAN;
            continue;
        }
        tracer.trace(context, point);
    }
    if (tracer.picked().empty() && selected.empty()) return RTNORM;

    std::vector<TopoDS_Face> faces = selected;
    for (int area : tracer.picked()) faces.push_back(tracer.areas().face(area));
    std::unique_ptr<AcDbHatch> hatch = hatchOfAreas(faces, pattern);
    if (!hatch) {
        context.message(L"The traced areas could not be made into a hatch.");
        return RTNORM;
    }
    if (appendOnCurrentLayer(database, std::move(hatch)).isNull()) {
        context.message(L"The hatch could not be added to the drawing.");
        return RTERROR;
    }
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(L"-BOUNDARY", boundaryCommand);
CADHOST_BUILTIN(L"-HATCH", hatchCommand);

}  // namespace cadhost
