// ELLIPSE: axis end points and the other axis's half length (or a rotation), or a centre
// first; Arc adds start and end angles measured counter-clockwise from the major axis.
#include <cmath>

#include "commands/Ask.h"
#include "commands/PlaneGeometry.h"
#include "db/ModelSpace.h"
#include "editor/CommandContext.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

// Builds an ellipse, or a piece of one, from prompts. The command has askAxes fill an
// EllipseShape, and calls it a second time with arc set when Arc was chosen at the first prompt.
// For an arc it then reads two angles in degrees, which parameterAt turns into ellipse parameters,
// since the entity is given parameters and not angles seen from the centre. The result goes on the
// current layer.
struct EllipseShape {
    AcGePoint3d center;
    // Runs from the centre to one end of the longer axis, so its length is half that axis.
    AcGeVector3d majorAxis;
    // Shorter half length divided by the longer one: above 0 and at most 1.
    double ratio = 1.0;
};

// Ended covers cancel, Enter and an axis without length. The shape is filled in only with Given.
enum class Axes { Given, ArcChosen, Ended };

// The centre, the half axis from it to the axis end point, and the other half length.
Axes askAxes(CommandContext& context, bool arc, EllipseShape& shape) {
    AcGePoint3d first;
    std::wstring keyword;
    const std::wstring prompt = arc ? L"Specify axis endpoint of elliptical arc or [Center]: "
                                    : L"Specify axis endpoint of ellipse or [Arc/Center]: ";
    PromptStatus status = askPointOrKeyword(
        context, prompt, first,
        arc ? std::vector<std::wstring>{L"Center"} : std::vector<std::wstring>{L"Arc", L"Center"},
        keyword);
    if (status == PromptStatus::Keyword && keyword == L"Arc") return Axes::ArcChosen;
    AcGePoint3d center;
    AcGeVector3d halfAxis;
    if (status == PromptStatus::Keyword) {
        AcGePoint3d end;
        if (!askPoint(context, L"Specify center of ellipse: ", center) ||
            !askPoint(context, L"Specify endpoint of axis: ", end, &center))
            return Axes::Ended;
        halfAxis = end - center;
    } else if (status == PromptStatus::Ok) {
        AcGePoint3d other;
        if (!askPoint(context, L"Specify other endpoint of axis: ", other, &first))
            return Axes::Ended;
        center = AcGePoint3d((first.x + other.x) / 2, (first.y + other.y) / 2, first.z);
        // The half axis points to the first end point, so arc angles count from there unless the
        // other axis proves longer.
        halfAxis = first - center;
    } else {
        return Axes::Ended;
    }
    // Flattening comes before measuring: the major axis must be perpendicular to the Z normal, and
    // two points that differ only in height count as no axis.
    halfAxis.z = 0.0;
    const double a = halfAxis.length();
    if (a <= kSamePoint) {
        context.message(L"The axis has no length; nothing was drawn.");
        return Axes::Ended;
    }
    double b = 0.0;
    for (;;) {
        status = context.getDistance(L"Specify distance to other axis or [Rotation]: ", b, &center,
                                     {L"Rotation"}, &keyword);
        if (status == PromptStatus::Keyword) {
            double degrees = 0.0;
            if (!askReal(context, L"Specify rotation around major axis: ", degrees))
                return Axes::Ended;
            // Near 90 degrees the cosine goes to zero and the ellipse would collapse to a line; at
            // this limit the ratio is still about 0.01.
            if (!(std::fabs(degrees) < 89.4)) {
                context.message(L"The rotation must lie between -89.4 and 89.4 degrees.");
                continue;
            }
            // This is a circle of radius a tilted about its axis: 60 degrees gives b as half of a.
            b = a * std::cos(degreesToRadians(degrees));
        } else if (status != PromptStatus::Ok) {
            return Axes::Ended;
        }
        if (b > kSamePoint) break;
        context.message(L"The other axis has no length; give a distance greater than zero.");
    }
    shape.center = center;
    // The longer half length has to be the major one. With a half axis of (2,0) and b = 5, the
    // major axis becomes (0,5) and the ratio 0.4.
    if (a >= b) {
        shape.majorAxis = halfAxis;
        shape.ratio = b / a;
    } else {  // the other axis is the major one, a quarter turn on
        shape.majorAxis = AcGeVector3d(-halfAxis.y, halfAxis.x, 0.0) * (b / a);
        shape.ratio = a / b;
    }
    return Axes::Given;
}

// The parameter of the ellipse point seen from the centre at the angle from the major axis.
double parameterAt(double angle, double ratio) {
    // A point at parameter t lies at (cos t, ratio * sin t) in units of the major half axis, and
    // this solves for t. With ratio 0.5, an angle of 45 degrees gives about 63.4; atan2 keeps the
    // quadrant.
    double t = std::atan2(std::sin(angle), ratio * std::cos(angle));
    if (t < 0.0) t += 2.0 * kPi;
    return t;
}

CommandResult ellipseCommand(CommandContext& context) {
    EllipseShape shape;
    bool arc = false;
    Axes axes = askAxes(context, false, shape);
    if (axes == Axes::ArcChosen) {
        arc = true;
        // Arc is not among the keywords this time, so ArcChosen cannot come back again.
        axes = askAxes(context, true, shape);
    }
    if (axes != Axes::Given) return RTCAN;
    // One full turn of the parameter, which stays as it is for a whole ellipse.
    double start = 0.0, end = 2.0 * kPi;
    if (arc) {
        double startDegrees = 0.0, endDegrees = 0.0;
        if (!askReal(context, L"Specify start angle: ", startDegrees) ||
            !askReal(context, L"Specify end angle: ", endDegrees))
            return RTCAN;
        start = parameterAt(degreesToRadians(startDegrees), shape.ratio);
        end = parameterAt(degreesToRadians(endDegrees), shape.ratio);
        if (std::fabs(end - start) <= kNoSweep) {
            context.message(L"The start and end angles coincide; nothing was drawn.");
            return RTERROR;
        }
        // Keeps the arc counter-clockwise: from 270 to 90 degrees, the end becomes 450 and the arc
        // passes through the major axis end.
        if (end < start) end += 2.0 * kPi;
    }
    auto ellipse = std::make_unique<AcDbEllipse>(shape.center, AcGeVector3d::kZAxis,
                                                 shape.majorAxis, shape.ratio, start, end);
    if (appendOnCurrentLayer(context.database(), std::move(ellipse)).isNull()) return RTERROR;
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(
    L"ELLIPSE", ellipseCommand,
    {L"Draws an ellipse or an elliptical arc",
     L"Specify axis endpoint of ellipse or [Arc/Center]:\nSpecify other endpoint of axis:\nSpecify "
     L"distance to other axis or [Rotation]:\nCenter: Specify center of ellipse:, Specify endpoint "
     L"of axis:\nArc: ..., Specify start angle:, Specify end angle:"});

}  // namespace cadhost
