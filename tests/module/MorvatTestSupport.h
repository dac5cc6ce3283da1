// Shared pieces of the Morvat end-to-end tests: the shapes with their hand-worked dividing
// lines, reading the printed results, and the construction lines a run leaves.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ModuleSession.h"

namespace moduletest {

// A region to divide, where to pick it, and the answer worked out by hand.
struct Shape {
    const char* name;
    std::function<AcDbObjectId(Session&)> make;
    const wchar_t* pick;  // a point on the region's edge
    double x;             // the dividing X
    double half;          // half of the region's area
    double tolerance;     // on X and on each half area, and why, per shape
};

std::vector<Shape> Shapes();
const Shape& ShapeNamed(const std::string& name);

// The three printed results of a successful run, if they are on the transcript.
struct Printed {
    double left, right, x;
};
std::optional<Printed> PrintedResult(const std::wstring& transcript);

// Construction lines in model space (live ones), with base point and direction.
struct Xline {
    AcGePoint3d base;
    AcGeVector3d dir;
    std::wstring layer;
};
std::vector<Xline> Xlines(Session& session);

// How many entities of a class model space has held, erased ones included.
int EverHeld(Session& session, const wchar_t* className);

// The script that zooms to the drawing's extents, as a user does to see it, then runs Morvat
// and picks at the point. The zoom sets the probe step: three pixels of that view.
std::wstring MorvatScript(const wchar_t* pick);

// The scan lines the search has drawn, erased ones included: the lines that reach above the
// region's top. Each trial draws one.
int ScanLines(Session& session, double top);

constexpr const wchar_t* kAlert = L"Can not decide divide-line.";

// The x in [lo, hi] where the increasing f crosses 0, to the last bit.
double Solve(const std::function<double(double)>& f, double lo, double hi);

}  // namespace moduletest
