// XLINE (through two points, or horizontal, vertical or at an angle through each point given)
// and RAY (from a start point through each point given), until Enter.
#include <cmath>

#include "commands/Ask.h"
#include "commands/PlaneGeometry.h"
#include "db/ModelSpace.h"
#include "editor/CommandContext.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

// Draws lines that are set up from a base point and a unit direction. The two commands ask for a
// first point or a direction, then hand over to a prompt loop: throughPoints keeps the base and
// takes a new direction from each point, while fixedDirection keeps the direction and takes a new
// base. Either loop adds its line through addInfinite before asking for the next point, and ends
// the command if that fails.
template <class Line>
bool addInfinite(CommandContext& context, const AcGePoint3d& base, const AcGeVector3d& direction) {
    auto line = std::make_unique<Line>();
    line->setBasePoint(base);
    // Callers may pass a vector of any length but zero: (3,4,0) is stored as (0.6,0.8,0).
    line->setUnitDir(direction.normal());
    if (appendOnCurrentLayer(context.database(), std::move(line)).isNull()) {
        context.message(L"The line could not be added to the drawing.");
        return false;
    }
    return true;
}

// Through points until Enter: each one fixes a line's direction from base.
template <class Line>
CommandResult throughPoints(CommandContext& context, const AcGePoint3d& base) {
    for (;;) {
        AcGePoint3d through;
        const PromptStatus status =
            context.getPoint(L"Specify through point: ", through, {}, nullptr, &base);
        if (status == PromptStatus::None) return RTNORM;
        if (status != PromptStatus::Ok) return RTCAN;
        // Two points this close give no usable direction to normalise, so the point is turned down
        // and asked for again without ending the command.
        if (through.distanceTo(base) <= kSamePoint) {
            context.message(L"The through point coincides with the first point; give another.");
            continue;
        }
        if (!addInfinite<Line>(context, base, through - base)) return RTERROR;
    }
}

// Lines of one direction through each point until Enter.
CommandResult fixedDirection(CommandContext& context, const AcGeVector3d& direction) {
    for (;;) {
        AcGePoint3d through;
        const PromptStatus status = context.getPoint(L"Specify through point: ", through);
        if (status == PromptStatus::None) return RTNORM;
        if (status != PromptStatus::Ok) return RTCAN;
        if (!addInfinite<AcDbXline>(context, through, direction)) return RTERROR;
    }
}

CommandResult xlineCommand(CommandContext& context) {
    AcGePoint3d base;
    std::wstring keyword;
    const PromptStatus status = askPointOrKeyword(context, L"Specify a point or [Hor/Ver/Ang]: ",
                                                  base, {L"Hor", L"Ver", L"Ang"}, keyword);
    if (status == PromptStatus::Ok) return throughPoints<AcDbXline>(context, base);
    // Enter at this first prompt ends the command normally with nothing drawn; other replies that
    // are neither a point nor a keyword count as a cancel.
    if (status != PromptStatus::Keyword) return status == PromptStatus::None ? RTNORM : RTCAN;
    if (keyword == L"Hor") return fixedDirection(context, AcGeVector3d::kXAxis);
    if (keyword == L"Ver") return fixedDirection(context, AcGeVector3d::kYAxis);
    double degrees = 0.0;
    if (!askReal(context, L"Enter angle of xline: ", degrees)) return RTCAN;
    const double angle = degreesToRadians(degrees);
    // Reached for Ang, the one keyword left. The angle is measured from the X axis in the XY
    // plane, so 30 degrees gives about (0.866,0.5,0).
    return fixedDirection(context, AcGeVector3d(std::cos(angle), std::sin(angle), 0.0));
}

CommandResult rayCommand(CommandContext& context) {
    AcGePoint3d start;
    if (!askPoint(context, L"Specify start point: ", start)) return RTCAN;
    return throughPoints<AcDbRay>(context, start);
}

}  // namespace

CADHOST_BUILTIN(L"XLINE", xlineCommand,
                {L"Draws construction lines, infinite both ways",
                 L"Specify a point or [Hor/Ver/Ang]:\nSpecify through point:   (Enter ends)\nAng: "
                 L"Enter angle of xline:"});
CADHOST_BUILTIN(L"RAY", rayCommand,
                {L"Draws rays from a start point",
                 L"Specify start point:\nSpecify through point:   (Enter ends)"});

}  // namespace cadhost
