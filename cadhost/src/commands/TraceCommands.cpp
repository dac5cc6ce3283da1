// -BOUNDARY and -HATCH: the smallest closed area around each internal point formed by the
// boundary set's curves (model space's visible curves, or the entities chosen with Advanced
// options, Boundary set, New), islands as holes, made into polylines and regions, or one hatch.
#include <cwctype>
#include <memory>
#include <vector>

#include "commands/Format.h"
#include "db/ModelSpace.h"
#include "editor/CommandContext.h"
#include "geometry/ShapeTools.h"
#include "trace/PointTracer.h"
#include "trace/TraceCurves.h"
#include "trace/TraceEntities.h"

namespace cadhost {
namespace {

// Both commands loop over a point prompt and hand each point to one PointTracer, which holds the
// boundary set and the areas picked so far. Options asked for between points change either that
// tracer or local variables of the command, and the loop then carries on with the earlier picks
// kept. The commands append to the drawing only after Enter ends the loop, so a cancel at a prompt
// returns RTCAN before they add anything. -BOUNDARY then appends one entity per area, while -HATCH
// gathers the faces of all areas into a single hatch.
const wchar_t* const kNotFound = L"Valid hatch boundary not found.";

// Asks which candidate set to trace against. New with nothing selected keeps the set there was.
// False on cancel.
bool askBoundarySet(CommandContext& context, BoundarySet& set) {
    std::wstring option;
    const PromptStatus status = context.getKeyword(
        L"Specify candidate set for boundary [New/Current viewport] <Current viewport>: ",
        {L"New", L"Current"}, option);
    if (status == PromptStatus::Cancel) return false;
    // Enter takes the default. A default-constructed set stands for Current viewport and drops ids
    // chosen earlier.
    if (status == PromptStatus::None || option == L"Current") {
        set = BoundarySet();
        return true;
    }
    // Other statuses are not a cancel: the set stays as the caller passed it in.
    if (status != PromptStatus::Keyword && status != PromptStatus::Ok) return true;
    std::vector<AcDbObjectId> ids;
    const PromptStatus selected = context.selectObjects(ids);
    if (selected == PromptStatus::Cancel) return false;
    // Only Cancel was ruled out above, so every other way of ending up without ids arrives here
    // and leaves the set alone.
    if (ids.empty()) {
        context.message(L"Nothing selected; the boundary set is unchanged.");
        return true;
    }
    // The flag and the ids change together, and only with at least one id in hand, so New never
    // yields a chosen set that is empty.
    set.chosen = true;
    set.ids = std::move(ids);
    return true;
}

// Traces the point against the tracer's set; false after telling the user why nothing was
// picked.
bool traceAt(CommandContext& context, PointTracer& tracer, const AcGePoint3d& point) {
    // A failed trace is not an error of the command: the message is the whole effect, and the
    // calling loops ask for the next point.
    switch (tracer.trace(point)) {
        case PointTracer::Result::Picked: return true;
        case PointTracer::Result::NotFound: context.message(kNotFound); return false;
        case PointTracer::Result::AlreadyPicked:
            context.message(L"That area is already selected.");
            return false;
        case PointTracer::Result::Failed:
            context.message(L"The curves could not be split into areas; nothing traced.");
            return false;
    }
    // Reached only for a value outside the cases above, each of which returns.
    return false;
}

// The Boundary set option: the tracer traces against the set the user chooses. False on cancel.
bool chooseBoundarySet(CommandContext& context, PointTracer& tracer) {
    // Starts from a copy of the current set, because askBoundarySet may return true without
    // touching it. With two objects chosen before and nothing selected now, the same two are set
    // again.
    BoundarySet set = tracer.boundarySet();
    if (!askBoundarySet(context, set)) return false;
    tracer.setBoundarySet(set);
    return true;
}

// Asks whether islands are holes; false on cancel.
bool askIslandDetection(CommandContext& context, bool& islands) {
    std::wstring answer;
    const PromptStatus status =
        context.getKeyword(islands ? L"Do you want island detection? [Yes/No] <Y>: "
                                   : L"Do you want island detection? [Yes/No] <N>: ",
                           {L"Yes", L"No"}, answer);
    if (status == PromptStatus::Cancel) return false;
    if (status == PromptStatus::Keyword || status == PromptStatus::Ok) islands = answer == L"Yes";
    return true;
}

// --- -BOUNDARY ----------------------------------------------------------------------------

struct BoundaryOptions {
    // Read when the entities are built, not when a point is traced, so the last answer also
    // applies to areas picked before it.
    bool islands = true;
    bool regionsOnly = false;  // object type Region; otherwise polylines where they fit
};

// The advanced options; false on cancel.
bool boundaryAdvanced(CommandContext& context, PointTracer& tracer, BoundaryOptions& options) {
    // Each option comes back to this prompt and Enter leaves it. A new boundary set reaches the
    // tracer at once, so it governs the points traced from then on.
    for (;;) {
        std::wstring option;
        const PromptStatus status =
            context.getKeyword(L"Enter an option [Boundary set/Island detection/Object type]: ",
                               {L"Boundary", L"Island", L"Object"}, option);
        if (status == PromptStatus::None) return true;
        if (status == PromptStatus::Cancel) return false;
        if (status != PromptStatus::Keyword && status != PromptStatus::Ok) continue;
        if (option == L"Boundary") {
            if (!chooseBoundarySet(context, tracer)) return false;
        } else if (option == L"Island") {
            if (!askIslandDetection(context, options.islands)) return false;
        } else {
            // Boundary and Island are handled above, which leaves Object type.
            std::wstring answer;
            const PromptStatus s = context.getKeyword(
                options.regionsOnly
                    ? L"Enter type of boundary object [Region/Polyline] <Region>: "
                    : L"Enter type of boundary object [Region/Polyline] <Polyline>: ",
                {L"Region", L"Polyline"}, answer);
            if (s == PromptStatus::Cancel) return false;
            // Enter skips this and keeps the type shown as the default.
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
        if (status == PromptStatus::Keyword) {
            if (!boundaryAdvanced(context, tracer, options)) return RTCAN;
            continue;
        }
        // The result can be ignored: traceAt has already told the user of a failure, and the
        // tracer itself keeps the areas picked.
        traceAt(context, tracer, point);
    }

    size_t polylines = 0, regions = 0;
    for (size_t i = 0; i < tracer.pickedCount(); ++i) {
        std::unique_ptr<AcDbEntity> entity;
        // A null polyline is no failure yet: the area then falls through to a region, as it does
        // straight away when only regions are wanted.
        if (!options.regionsOnly) entity = tracer.pickedPolyline(i, options.islands);
        // Noted now because entity is overwritten by the region and later emptied by the move, yet
        // the count below needs to know which kind was made.
        const bool polyline = entity != nullptr;
        if (!entity) entity = regionOfArea(tracer.pickedFace(i, options.islands));
        if (!entity) {
            context.message(L"The traced area could not be made into a boundary.");
            // Only this area is skipped; it is not counted and the others still get their turn.
            continue;
        }
        if (appendOnCurrentLayer(database, std::move(entity)).isNull()) {
            context.message(L"The boundary could not be added to the drawing.");
            // Stops at once, without the summary. Boundaries appended in earlier turns are not
            // taken back here.
            return RTERROR;
        }
        // The conditional picks the counter itself, not a copy. Three areas of which one has no
        // polyline end as polylines 2 and regions 1, and the message joins both counts with "and".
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
    // Enter or an empty name keeps the current pattern, which the prompt shows.
    if (status == PromptStatus::Ok && !name.empty()) {
        // Names are held in capitals, so "ansi31" becomes "ANSI31". Whether such a pattern exists
        // is not checked here.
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
    // Faces are added to those of earlier selections, so Select objects can be used repeatedly.
    // The nesting is settled here, and the island detection option has no effect on it.
    for (const TopoDS_Face& face : shapeFaces(shapeFromNestedWires(loops))) faces.push_back(face);
    return true;
}

// The advanced options: the boundary set, and island detection for the areas traced at
// internal points. False on cancel.
bool hatchAdvanced(CommandContext& context, PointTracer& tracer, bool& islands) {
    // Same pattern as boundaryAdvanced: Enter leaves, a cancel further down is passed up and ends
    // the command.
    for (;;) {
        std::wstring option;
        const PromptStatus status = context.getKeyword(
            L"Enter an option [Boundary set/Island detection]: ", {L"Boundary", L"Island"}, option);
        if (status == PromptStatus::None) return true;
        if (status == PromptStatus::Cancel) return false;
        if (status != PromptStatus::Keyword && status != PromptStatus::Ok) continue;
        if (option == L"Boundary") {
            if (!chooseBoundarySet(context, tracer)) return false;
        } else if (!askIslandDetection(context, islands)) {
            return false;
        }
    }
}

CommandResult hatchCommand(CommandContext& context) {
    AcDbDatabase& database = context.database();
    PointTracer tracer(database);
    std::wstring pattern = L"SOLID";
    bool islands = true;
    // Kept apart from the tracer's areas, which become faces only after the loop.
    std::vector<TopoDS_Face> selected;
    for (;;) {
        AcGePoint3d point;
        std::wstring keyword;
        const PromptStatus status = context.getPoint(
            L"Specify internal point or [Properties/Select objects/Advanced options]: ", point,
            {L"Properties", L"Select", L"Advanced"}, &keyword);
        if (status == PromptStatus::None) break;
        if (status == PromptStatus::Cancel) return RTCAN;
        if (status == PromptStatus::Keyword) {
            bool going = true;
            if (keyword == L"Select")
                going = hatchSelected(context, selected);
            else if (keyword == L"Properties")
                going = hatchProperties(context, pattern);
            else
                going = hatchAdvanced(context, tracer, islands);
            // In all three option helpers false means cancel, which drops the areas gathered so
            // far along with the command.
            if (!going) return RTCAN;
            continue;
        }
        traceAt(context, tracer, point);
    }
    std::vector<TopoDS_Face> faces = selected;
    // Asked for only now, so that the final islands value holds for every traced area.
    for (const TopoDS_Face& face : tracer.pickedFaces(islands)) faces.push_back(face);
    // Enter without any area is a normal end and prints nothing.
    if (faces.empty()) return RTNORM;
    std::unique_ptr<AcDbHatch> hatch = hatchOfAreas(faces, pattern);
    if (!hatch) {
        context.message(L"The traced areas could not be made into a hatch.");
        // Ends normally after the message, as nothing was added; only a failed append returns
        // RTERROR.
        return RTNORM;
    }
    if (appendOnCurrentLayer(database, std::move(hatch)).isNull()) {
        context.message(L"The hatch could not be added to the drawing.");
        return RTERROR;
    }
    return RTNORM;
}

}  // namespace

// The defaults quoted in this help, <Y> and <Polyline>, repeat the initial values in
// BoundaryOptions and have to change with them.
CADHOST_BUILTIN(
    L"-BOUNDARY", boundaryCommand,
    {L"Makes a polyline or region of the closed area around each internal point",
     L"Specify internal point or [Advanced options]:   (Enter ends)\nAdvanced options: Enter an "
     L"option [Boundary set/Island detection/Object type]:\nBoundary set: Specify candidate set "
     L"for boundary [New/Current viewport] <Current viewport>:\nIsland detection: Do you want "
     L"island detection? [Yes/No] <Y>:\nObject type: Enter type of boundary object "
     L"[Region/Polyline] <Polyline>:"});
// <SOLID> repeats the initial pattern in hatchCommand.
CADHOST_BUILTIN(L"-HATCH", hatchCommand,
                {L"Hatches the closed area around internal points",
                 L"Specify internal point or [Properties/Select objects/Advanced options]:   "
                 L"(Enter ends)\nProperties: Enter a pattern name <SOLID>:\nAdvanced options: "
                 L"Enter an option [Boundary set/Island detection]:"});

}  // namespace cadhost
