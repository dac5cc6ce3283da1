// PLINE (line and arc segments with bulges, Close, Undo) and RECTANG (a closed four-sided
// polyline from two corners).
#include <cmath>
#include <vector>

#include "db/ModelSpace.h"
#include "editor/CommandContext.h"
#include "geometry/Tolerances.h"

namespace cadhost {
namespace {

// PLINE gathers points and bulges in memory and RECTANG works out four corners; both pass their
// vertex list to finish, which alone builds the AcDbPolyline and adds it to the drawing, so a
// cancel before that draws nothing. A bulge is the tangent of a quarter of an arc's sweep,
// positive for counter-clockwise and 0 for a straight segment. Because it belongs to the vertex
// where its segment starts, the last vertex keeps bulge 0 until the next point or Close gives it a
// segment. The geometry is done in XY, with the first point's Z as the elevation.
struct Vertex {
    AcGePoint2d point;
    double bulge = 0.0;  // of the segment that starts here
};

// Drops Z, so points given later at other heights still land on the first point's elevation.
AcGePoint2d flat(const AcGePoint3d& p) {
    return {p.x, p.y};
}

AcGeVector2d rotated(const AcGeVector2d& v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The direction the polyline runs at its last vertex; east before any segment.
AcGeVector2d endDirection(const std::vector<Vertex>& vertices) {
    if (vertices.size() < 2) return {1.0, 0.0};
    // The last segment's bulge is on the vertex before the last. With bulge 1, a half circle, the
    // turn is 2 * atan(1) = 90 degrees, so an arc whose chord runs east ends heading north. The
    // result keeps the chord's length and is not a unit vector.
    const Vertex& from = vertices[vertices.size() - 2];
    const AcGeVector2d chord = vertices.back().point - from.point;
    // An arc leaves its chord at half its sweep, on the side it turns to.
    return rotated(chord, 2.0 * std::atan(from.bulge));
}

// The bulge of the arc that leaves from start along direction and ends at end; false when end
// lies straight behind start, where no arc leaving that way ends.
bool tangentBulge(const AcGePoint2d& start, const AcGeVector2d& direction, const AcGePoint2d& end,
                  double& bulge) {
    const AcGeVector2d chord = end - start;
    // These are the sine and cosine of the angle from direction to chord, both multiplied by the
    // two lengths, so atan2 needs no unit vectors.
    const double cross = direction.x * chord.y - direction.y * chord.x;
    const double dot = direction.x * chord.x + direction.y * chord.y;
    // Straight behind, that angle is 180 degrees and the tangent of its half has no finite value.
    // Scaling the limit by both lengths makes the test independent of drawing size. On refusal
    // bulge is left as it was, which matters because callers pass a vertex's own bulge.
    if (dot < 0.0 && std::fabs(cross) <= 1e-12 * direction.length() * chord.length()) return false;
    // The angle is half the sweep, so its half is the quarter sweep. Leaving (0,0) eastward for
    // (0,2) gives cross 2, dot 0, an angle of 90 degrees and bulge 1, a half circle.
    bulge = std::tan(std::atan2(cross, dot) / 2.0);
    return true;
}

const wchar_t* const kBehind =
    L"The point lies straight behind the arc's start direction; no arc ends there.";

// The bulge of the arc from p0 through p1 to p2; false when the points are collinear.
bool threePointBulge(const AcGePoint2d& p0, const AcGePoint2d& p1, const AcGePoint2d& p2,
                     double& bulge) {
    const AcGeVector2d u = p0 - p1, v = p2 - p1;
    const double turn = v.x * u.y - v.y * u.x;
    const double lengths = u.length() * v.length();
    // A zero length means p1 coincides with an end point. When p0 and p2 coincide, turn is 0, so
    // that case is refused too, before the division.
    if (lengths == 0.0 || std::fabs(turn) <= kRelativeRounding * lengths) return false;
    // This is (1 + cos) / sin of the angle at p1, the cotangent of its half, which equals the
    // tangent of a quarter of the sweep. For (1,0), (0,1), (-1,0) lengths is 2, the dot product 0
    // and turn 2, giving bulge 1: a counter-clockwise half circle.
    bulge = (lengths + u.x * v.x + u.y * v.y) / turn;
    return true;
}

CommandResult finish(CommandContext& context, const std::vector<Vertex>& vertices, bool closed,
                     double elevation) {
    // Enter straight after PLINE's start point arrives here with one vertex; it counts as a normal
    // end, not an error.
    if (vertices.size() < 2) {
        context.message(L"A polyline needs at least two points; nothing was drawn.");
        return RTNORM;
    }
    auto polyline = std::make_unique<AcDbPolyline>();
    // The order of the list is the order of drawing. In a closed polyline the last vertex's bulge
    // shapes the segment back to the first.
    for (size_t i = 0; i < vertices.size(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), vertices[i].point, vertices[i].bulge);
    polyline->setClosed(closed);
    polyline->setElevation(elevation);
    if (appendOnCurrentLayer(context.database(), std::move(polyline)).isNull()) {
        context.message(L"The polyline could not be added to the drawing.");
        return RTERROR;
    }
    return RTNORM;
}

CommandResult plineCommand(CommandContext& context) {
    AcGePoint3d start;
    for (;;) {
        const PromptStatus status = context.getPoint(L"Specify start point: ", start);
        if (status == PromptStatus::Ok) break;
        return status == PromptStatus::None ? RTNORM : RTCAN;
    }
    context.message(L"Current line-width is 0.0000");
    // From here on the list has at least one vertex, as Undo stops at the start point; the back()
    // calls below depend on that.
    std::vector<Vertex> vertices{{flat(start), 0.0}};
    bool arcMode = false;
    for (;;) {
        const bool canClose = vertices.size() >= 2;
        std::wstring prompt;
        std::vector<std::wstring> keywords;
        if (arcMode) {
            prompt = canClose ? L"Specify endpoint of arc or [Close/Line/Second pt/Undo]: "
                              : L"Specify endpoint of arc or [Line/Second pt/Undo]: ";
            keywords = {L"Line", L"Second", L"Undo"};
        } else {
            prompt = canClose ? L"Specify next point or [Arc/Close/Undo]: "
                              : L"Specify next point or [Arc/Undo]: ";
            keywords = {L"Arc", L"Undo"};
        }
        if (canClose) keywords.push_back(L"Close");
        const AcGePoint3d last(vertices.back().point.x, vertices.back().point.y, start.z);
        AcGePoint3d next;
        std::wstring keyword;
        const PromptStatus status = context.getPoint(prompt, next, keywords, &keyword, &last);
        if (status == PromptStatus::None) return finish(context, vertices, false, start.z);
        if (status == PromptStatus::Cancel) return RTCAN;
        if (status == PromptStatus::Keyword) {
            if (keyword == L"Arc" || keyword == L"Line") {
                arcMode = keyword == L"Arc";
                continue;
            }
            if (keyword == L"Undo") {
                if (vertices.size() < 2) {
                    context.message(L"All segments already undone.");
                    continue;
                }
                vertices.pop_back();
                // The removed segment's bulge sits on the vertex that is now last. Left there, it
                // would bend the next straight segment, because line mode writes no bulge.
                vertices.back().bulge = 0.0;
                continue;
            }
            if (keyword == L"Close") {
                // In arc mode the closing arc leaves tangent to the previous segment. In line mode
                // the last bulge is still 0, so the closing side is straight.
                if (arcMode && !tangentBulge(vertices.back().point, endDirection(vertices),
                                             vertices.front().point, vertices.back().bulge)) {
                    context.message(kBehind);
                    continue;
                }
                return finish(context, vertices, true, start.z);
            }
            // Second pt: an arc through a second point to an end point.
            AcGePoint3d second, end;
            // Anything but a point at either prompt, a cancel included, gives up this arc only and
            // returns to the main prompt with the vertices unchanged.
            if (context.getPoint(L"Specify second point on arc: ", second, {}, nullptr, &last) !=
                    PromptStatus::Ok ||
                context.getPoint(L"Specify end point of arc: ", end, {}, nullptr, &second) !=
                    PromptStatus::Ok)
                continue;
            double bulge = 0.0;
            if (!threePointBulge(vertices.back().point, flat(second), flat(end), bulge)) {
                context.message(L"The three points are collinear; no arc was added.");
                continue;
            }
            vertices.back().bulge = bulge;
            vertices.push_back({flat(end), 0.0});
            continue;
        }
        // Has to precede tangentBulge, which accepts a zero chord and gives it bulge 0.
        if (flat(next).distanceTo(vertices.back().point) <= kSamePoint) {
            context.message(L"Zero-length segment refused: the points coincide.");
            continue;
        }
        // Writing the last vertex's bulge does not disturb endDirection, which reads the one
        // before it. It must happen before push_back makes another vertex the last.
        if (arcMode && !tangentBulge(vertices.back().point, endDirection(vertices), flat(next),
                                     vertices.back().bulge)) {
            context.message(kBehind);
            continue;
        }
        vertices.push_back({flat(next), 0.0});
    }
}

CommandResult rectangCommand(CommandContext& context) {
    AcGePoint3d first, other;
    for (;;) {
        const PromptStatus status = context.getPoint(L"Specify first corner point: ", first);
        if (status == PromptStatus::Ok) break;
        return RTCAN;
    }
    for (;;) {
        const PromptStatus status =
            context.getPoint(L"Specify other corner point: ", other, {}, nullptr, &first);
        if (status != PromptStatus::Ok) return RTCAN;
        // Both differences must exceed the tolerance, or two sides would collapse: (0,0) with
        // (5,0) is asked again.
        if (std::fabs(other.x - first.x) > kSamePoint && std::fabs(other.y - first.y) > kSamePoint)
            break;
        context.message(L"A rectangle needs corners that differ in X and in Y.");
    }
    // Goes round the outline, changing one coordinate at a time: (0,0) and (4,3) give (0,0),
    // (4,0), (4,3), (0,3). The omitted bulges default to 0, so the sides are straight.
    const std::vector<Vertex> corners{
        {{first.x, first.y}}, {{other.x, first.y}}, {{other.x, other.y}}, {{first.x, other.y}}};
    return finish(context, corners, true, first.z);
}

}  // namespace

// The help repeats the prompts by hand, so a prompt changed in plineCommand has to be changed here
// as well.
CADHOST_BUILTIN(L"PLINE", plineCommand,
                {L"Draws a polyline of line and arc segments",
                 L"Specify start point:\nSpecify next point or [Arc/Close/Undo]:   (Enter "
                 L"ends)\nArc: Specify endpoint of arc or [Close/Line/Second pt/Undo]:"});
CADHOST_BUILTIN(L"RECTANG", rectangCommand,
                {L"Draws a closed rectangular polyline from two corners",
                 L"Specify first corner point:\nSpecify other corner point:"});

}  // namespace cadhost
