// CIRCLE (centre and radius or diameter, 2P, 3P) and ARC (three points, or centre, start and
// end or included angle).
#include <cmath>

#include "commands/Ask.h"
#include "commands/PlaneGeometry.h"
#include "db/ModelSpace.h"
#include "editor/CommandContext.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

// Draws circles and arcs by reducing every way of input to a centre, a radius and, for arcs, two
// angles in radians. The two commands ask the questions, and addCircle and addArc refuse shapes
// without size and append the rest on the current layer. Both Center routes of ARC meet in
// arcFromCenter. Arcs run counter-clockwise from the first angle to the second, so input that runs
// clockwise has its ends swapped before addArc is called. A prompt left without an answer returns
// RTCAN, and refused geometry returns RTERROR.
CommandResult addCircle(CommandContext& context, const AcGePoint3d& center, double radius) {
    // Written as a negated comparison so that a NaN radius is refused too. This is also the check
    // that stops 2P with two equal points.
    if (!(radius > kSamePoint)) {
        context.message(L"A circle needs a radius greater than zero; nothing was drawn.");
        return RTERROR;
    }
    auto circle = std::make_unique<AcDbCircle>(center, AcGeVector3d::kZAxis, radius);
    if (appendOnCurrentLayer(context.database(), std::move(circle)).isNull()) return RTERROR;
    return RTNORM;
}

// The first reply picks the route: 2P, 3P or a centre point. Each route ends in addCircle, so the
// radius check there holds for all of them.
CommandResult circleCommand(CommandContext& context) {
    AcGePoint3d center;
    std::wstring keyword;
    PromptStatus status = askPointOrKeyword(
        context, L"Specify center point for circle or [3P/2P]: ", center, {L"3P", L"2P"}, keyword);
    if (status == PromptStatus::Keyword && keyword == L"2P") {
        AcGePoint3d a, b;
        if (!askPoint(context, L"Specify first end point of circle's diameter: ", a) ||
            !askPoint(context, L"Specify second end point of circle's diameter: ", b, &a))
            return RTCAN;
        // The centre is halfway between the points at the height of the first: (0,0) and (6,8)
        // give centre (3,4) and radius 5.
        return addCircle(context, AcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, a.z),
                         a.distanceTo(b) / 2);
    }
    if (status == PromptStatus::Keyword) {  // 3P
        AcGePoint3d a, b, c;
        if (!askPoint(context, L"Specify first point on circle: ", a) ||
            !askPoint(context, L"Specify second point on circle: ", b, &a) ||
            !askPoint(context, L"Specify third point on circle: ", c, &b))
            return RTCAN;
        // On success center is filled in, and the distance to any of the three points is the
        // radius; a is used.
        if (!circleThrough(a, b, c, center)) {
            context.message(L"The three points are collinear; no circle was drawn.");
            return RTERROR;
        }
        return addCircle(context, center, center.distanceTo(a));
    }
    // There is no default centre, so Enter ends the command just as a cancel does.
    if (status != PromptStatus::Ok) return RTCAN;

    double radius = 0.0;
    // Only a radius that is too small comes round again. The Diameter branch leaves the loop at
    // once, as askPositiveDistance has already repeated its own prompt until the value passed.
    for (;;) {
        status = context.getDistance(L"Specify radius of circle or [Diameter]: ", radius, &center,
                                     {L"Diameter"}, &keyword);
        if (status == PromptStatus::Keyword) {
            double diameter = 0.0;
            if (!askPositiveDistance(context, L"Specify diameter of circle: ", diameter, &center,
                                     kSamePoint))
                return RTCAN;
            // Half of a diameter just above kSamePoint can fall below it; addCircle then refuses
            // the circle.
            radius = diameter / 2;
            break;
        }
        if (status != PromptStatus::Ok) return RTCAN;
        if (radius > kSamePoint) break;
        context.message(L"Value must be positive and nonzero.");
    }
    return addCircle(context, center, radius);
}

// The end angle may be smaller than the start angle: from 270 to 90 degrees is the half circle
// through 0.
CommandResult addArc(CommandContext& context, const AcGePoint3d& center, double radius,
                     double startAngle, double endAngle) {
    // Only the size of the difference is tested, since a negative one still describes a valid arc.
    if (!(radius > kSamePoint) || std::fabs(endAngle - startAngle) <= kNoSweep) {
        context.message(L"The arc has no length; nothing was drawn.");
        return RTERROR;
    }
    auto arc = std::make_unique<AcDbArc>(center, radius, startAngle, endAngle);
    if (appendOnCurrentLayer(context.database(), std::move(arc)).isNull()) return RTERROR;
    return RTNORM;
}

// Centre, start, then end point (its direction only) or included angle.
CommandResult arcFromCenter(CommandContext& context, const AcGePoint3d& center,
                            const AcGePoint3d& start) {
    // The start point alone fixes the radius; an end point given later adds no more than a
    // direction.
    const double radius = center.distanceTo(start);
    if (!(radius > kSamePoint)) {
        context.message(L"The start point lies on the centre; nothing was drawn.");
        return RTERROR;
    }
    const double startAngle = angleTo(center, start);
    for (;;) {
        AcGePoint3d end;
        std::wstring keyword;
        const PromptStatus status = context.getPoint(L"Specify end point of arc or [Angle]: ", end,
                                                     {L"Angle"}, &keyword, &center);
        if (status == PromptStatus::Ok) {
            // A point on the centre has no direction to take an angle from, so the prompt is
            // repeated before angleTo is called.
            if (end.distanceTo(center) <= kSamePoint) {
                context.message(L"The end point lies on the centre; give another.");
                continue;
            }
            return addArc(context, center, radius, startAngle, angleTo(center, end));
        }
        if (status != PromptStatus::Keyword) return RTCAN;
        double degrees = 0.0;
        const PromptStatus angleStatus = context.getReal(L"Specify included angle: ", degrees);
        if (angleStatus != PromptStatus::Ok) return RTCAN;
        const double sweep = degreesToRadians(degrees);
        // Zero would leave no arc, and a full turn would bring both ends together. With the start
        // at 90 degrees, an angle of -30 passes and gives the arc from 60 to 90.
        if (std::fabs(sweep) <= kNoSweep || std::fabs(sweep) >= 2 * kPi) {
            context.message(
                L"The included angle must lie strictly between -360 and 360 and not be 0.");
            // This goes back to the end point prompt, not the angle prompt, so a point can be
            // given instead.
            continue;
        }
        // A negative angle runs clockwise: the arc is the same one from end to start.
        return sweep > 0 ? addArc(context, center, radius, startAngle, startAngle + sweep)
                         : addArc(context, center, radius, startAngle + sweep, startAngle);
    }
}

// Center can be chosen at the first prompt or the second. Either way arcFromCenter takes over once
// centre and start are known; otherwise three points define the arc.
CommandResult arcCommand(CommandContext& context) {
    AcGePoint3d start, center;
    std::wstring keyword;
    PromptStatus status = askPointOrKeyword(context, L"Specify start point of arc or [Center]: ",
                                            start, {L"Center"}, keyword);
    if (status == PromptStatus::Keyword) {
        if (!askPoint(context, L"Specify center point of arc: ", center) ||
            !askPoint(context, L"Specify start point of arc: ", start, &center))
            return RTCAN;
        return arcFromCenter(context, center, start);
    }
    if (status != PromptStatus::Ok) return RTCAN;

    AcGePoint3d second, end;
    status = askPointOrKeyword(context, L"Specify second point of arc or [Center]: ", second,
                               {L"Center"}, keyword, &start);
    // The start point already given is kept, so only the centre is still needed.
    if (status == PromptStatus::Keyword) {
        if (!askPoint(context, L"Specify center point of arc: ", center, &start)) return RTCAN;
        return arcFromCenter(context, center, start);
    }
    if (status != PromptStatus::Ok) return RTCAN;
    if (!askPoint(context, L"Specify end point of arc: ", end, &second)) return RTCAN;
    if (!circleThrough(start, second, end, center)) {
        context.message(L"The three points are collinear or coincide; no arc was drawn.");
        return RTERROR;
    }
    // The turn at the second point decides the order of the ends. From (1,0) through (0,1) to
    // (-1,0) turns left, giving 0 to 180 degrees; through (0,-1) it turns right, and the swapped
    // ends give 180 to 0, the lower half.
    const double radius = center.distanceTo(start);
    // Counter-clockwise through the second point, or the same arc from the end point.
    return turn(start, second, end) > 0
               ? addArc(context, center, radius, angleTo(center, start), angleTo(center, end))
               : addArc(context, center, radius, angleTo(center, end), angleTo(center, start));
}

}  // namespace

// These prompts are separate literals, so a change to a prompt in circleCommand has to be made
// here as well.
CADHOST_BUILTIN(L"CIRCLE", circleCommand,
                {L"Draws a circle: centre and radius or diameter, two or three points",
                 L"Specify center point for circle or [3P/2P]:\nSpecify radius of circle or "
                 L"[Diameter]:\nSpecify diameter of circle:\n3P: Specify first/second/third point "
                 L"on circle:\n2P: Specify first/second end point of circle's diameter:"});
CADHOST_BUILTIN(
    L"ARC", arcCommand,
    {L"Draws an arc through three points, or from centre, start and end or angle",
     L"Specify start point of arc or [Center]:\nSpecify second point of arc or [Center]:\nSpecify "
     L"end point of arc:\nCenter: Specify center point of arc:, Specify start point of "
     L"arc:\nSpecify end point of arc or [Angle]:\nAngle: Specify included angle:"});

}  // namespace cadhost
