// Morvat under host faults: for each region and each kind of host call, a clean run counts the
// calls, then every one of them in turn is made to fail, and after each run the drawing, the
// picked region, the system variables, open objects, selection sets and the output are checked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "MorvatTestSupport.h"
#include "editor/Editor.h"
#include "editor/EntityNames.h"
#include "os/FaultInjection.h"
#include "support/Narrow.h"

namespace {

using namespace moduletest;
using cadhost::FaultKind;

using testsupport::Narrow;

// A region of the sweep, with a tolerance EPS that a clean run meets within MAXLOOP 8 (nine
// trials), and what a decided line may be off by then.
struct SweepRegion {
    const char* shape;    // a row of Shapes()
    double eps;           // 2% of the area: the sums differ by at most this on success
    double xTolerance;    // EPS / (2 h), h the least chord height near X, plus the shape's own
    double sumTolerance;  // on left + right against the region's area, and why
};

const SweepRegion kRegions[] = {
    // Area 36; the post is 10 high left of x = 2: 0.72 / 20.
    {"LShape", 0.72, 0.036, 1e-6},
    // Area 100 - 4 pi; 10 high left of the hole: 1.75 / 20.
    {"SquareWithHole", 1.75, 0.0875, 1e-6},
    // Area 4 pi, traced by hatches; the chord is at least 3.6 high for X below 1.4: 0.25 / 7.2.
    {"HalfEllipse", 0.25, 0.035, 1e-6},
    // Area about 26.7; the chord is about 4 high near x = 5, and the rebuilt region follows
    // the host's polyline fit of the spline, so its area is the picked one's within 0.05.
    {"SplineArch", 0.5, 0.0625 + 1e-3, 0.05},
};

struct KindSweep {
    const char* name;
    FaultKind kind;
    bool cancel;
};

const KindSweep kKinds[] = {
    {"CommandError", FaultKind::Command, false},
    {"CommandCancel", FaultKind::Command, true},
    {"Open", FaultKind::Open, false},
    {"SelectionSet", FaultKind::SelectionSet, false},
    {"GetVar", FaultKind::GetVar, false},
    {"Append", FaultKind::Append, false},
    {"Intersect", FaultKind::Intersect, false},
};

// Every call up to this many is made to fail; beyond it every kSampleStride-th one.
constexpr int kFullSweep = 300;
constexpr int kSampleStride = 7;

std::string Settings(double eps) {
    std::ostringstream text;
    text << "[Region]\nEPS=" << eps << "\nMAXLOOP=8\n";
    return text.str();
}

// What identifies an entity and its geometry.
struct EntityState {
    std::wstring handle, className, layer;
    AcDb::Visibility visibility;
    AcGePoint3d low, high;
    double area;
    bool operator==(const EntityState& o) const {
        return handle == o.handle && className == o.className && layer == o.layer &&
               visibility == o.visibility && low == o.low && high == o.high && area == o.area;
    }
};

EntityState StateOf(AcDbObjectId id) {
    EntityState state{};
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) {
        state.className = L"(cannot open)";
        return state;
    }
    ACHAR handle[17] = L"";
    entity->objectHandle().getIntoAsciiBuffer(handle, 17);
    state.handle = handle;
    state.className = entity->isA()->name();
    state.layer = entity->layer();
    state.visibility = entity->visibility();
    AcDbExtents extents;
    if (entity->getGeomExtents(extents) == Acad::eOk) {
        state.low = extents.minPoint();
        state.high = extents.maxPoint();
    }
    if (const AcDbRegion* region = AcDbRegion::cast(entity))
        region->getArea(state.area);
    else if (const AcDbCurve* curve = AcDbCurve::cast(entity))
        curve->getArea(state.area);
    entity->close();
    return state;
}

std::vector<EntityState> LiveStates(Session& session) {
    std::vector<EntityState> states;
    for (const AcDbObjectId& id : session.liveEntities()) states.push_back(StateOf(id));
    return states;
}

size_t Occurrences(const std::wstring& text, const std::wstring& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// One run of Morvat on a fresh drawing with the region; the fault armed unless n is 0.
// Appends every broken invariant to failures. The clean run leaves the call counts behind.
struct RunResult {
    bool succeeded = false;
    bool faultFired = false;
    int calls[cadhost::kFaultKindCount] = {};  // calls of each kind the run made
    size_t lines = 0;                          // construction lines it left
};

RunResult RunOnce(const ModuleFolder& folder, const SweepRegion& row, const KindSweep* kind, int n,
                  std::vector<std::string>& failures, int times = 1) {
    RunResult result;
    const Shape& shape = ShapeNamed(row.shape);
    Session session(folder);
    if (!session.loaded()) {
        failures.push_back("module not loaded: " + Narrow(session.loadError()));
        return result;
    }
    const AcDbObjectId region = shape.make(session);
    // Non-zero values that the run must give back; the run switches all three to 0.
    session.setShortVar(L"CMDECHO", 1);
    session.setShortVar(L"FILLMODE", 1);
    session.setShortVar(L"SNAPMODE", 1);
    session.run(L"ZOOM\nE\n");
    session.clearTranscript();
    const std::vector<EntityState> before = LiveStates(session);
    const EntityState regionBefore = StateOf(region);
    const int setsBefore = session.app().editor().selectionSets().openCount();

    if (kind)
        cadhost::armFault(kind->kind, n, kind->cancel, times);
    else
        cadhost::disarmFaults();
    session.run(std::wstring(L"Morvat\n") + shape.pick + L"\n");
    result.faultFired = cadhost::faultFired();
    // The counts go with the session's application: read them while it lives.
    for (int k = 0; k < cadhost::kFaultKindCount; ++k)
        result.calls[k] = cadhost::faultCallCount(static_cast<FaultKind>(k));
    if (kind) cadhost::disarmFaults();

    std::ostringstream where;
    where << row.shape << " " << (kind ? kind->name : "clean") << " N=" << n << ": ";
    auto fail = [&](const std::string& what) { failures.push_back(where.str() + what); };
    const std::wstring transcript = session.transcript();
    if (const char* trace = std::getenv("FAULT_SWEEP_TRACE"))
        if (where.str() == std::string(trace) + ": ") std::cout << Narrow(transcript) << "\n";

    const std::optional<Printed> printed = PrintedResult(transcript);
    const bool alerted = transcript.find(kAlert) != std::wstring::npos;
    const bool askedAgain = Occurrences(transcript, L"Select a region to divide area:") > 1;
    result.succeeded = printed.has_value();
    if (printed && alerted) fail("both the results and the alert");
    if (!printed && !alerted && !askedAgain) fail("neither the results nor the alert");
    if (transcript.find(L"***") != std::wstring::npos) fail("host report: " + Narrow(transcript));

    // The drawing: what it held, plus on success one construction line at the printed X
    // (none when the line's own append failed).
    std::vector<EntityState> after = LiveStates(session);
    std::vector<Xline> lines = Xlines(session);
    result.lines = lines.size();
    if (printed) {
        // The result line's own append, or an open it makes, may be what failed.
        const bool lineMayBeMissing =
            kind && (kind->kind == FaultKind::Append || kind->kind == FaultKind::Open);
        if (lines.size() > 1 || (lines.empty() && !lineMayBeMissing))
            fail("construction lines: " + std::to_string(lines.size()));
        if (!lines.empty()) {
            if (std::fabs(lines[0].base.x - printed->x) > 5e-7) fail("line not at the printed X");
            if (!(lines[0].dir == AcGeVector3d(0, 1, 0)) || lines[0].layer != L"0")
                fail("line not vertical on layer 0");
            if (!after.empty() && after.back().className == L"AcDbXline") after.pop_back();
        }
        if (std::fabs(printed->x - shape.x) > row.xTolerance)
            fail("wrong line: X = " + std::to_string(printed->x));
        if (std::fabs(printed->left - printed->right) > row.eps + 2e-6)
            fail("halves differ by more than EPS");
        if (std::fabs(printed->left + printed->right - regionBefore.area) > row.sumTolerance + 2e-6)
            fail("halves do not add up to the area: " + std::to_string(printed->left) + " + " +
                 std::to_string(printed->right));
    } else if (!lines.empty()) {
        fail("a construction line without a reported success");
    }
    if (!(after == before)) {
        std::ostringstream what;
        what << "drawing changed: " << before.size() << " entities before, " << after.size()
             << " after:";
        for (const EntityState& s : after) what << " " << Narrow(s.className);
        fail(what.str());
    }
    if (!(StateOf(region) == regionBefore)) fail("picked region changed or hidden");
    for (const wchar_t* name : {L"CMDECHO", L"FILLMODE", L"SNAPMODE"})
        if (session.shortVar(name) != 1) fail(Narrow(name) + " not restored");
    const int setsAfter = session.app().editor().selectionSets().openCount();
    if (setsAfter != setsBefore) fail("selection sets left: " + std::to_string(setsAfter));
    return result;
}

void PrintTo(const SweepRegion& row, std::ostream* out) {
    *out << row.shape;
}

class MorvatFaultSweep : public ::testing::TestWithParam<SweepRegion> {
protected:
    ~MorvatFaultSweep() override { cadhost::disarmFaults(); }
};

TEST_P(MorvatFaultSweep, EveryFailingHostCallLeavesTheDrawingAsItWas) {
    const SweepRegion& row = GetParam();
    const ModuleFolder folder(std::string("fault-sweep-") + row.shape, Settings(row.eps).c_str());
    std::vector<std::string> failures;

    // The clean run: it succeeds, and it counts the calls of every kind.
    const RunResult clean = RunOnce(folder, row, nullptr, 0, failures);
    ASSERT_TRUE(clean.succeeded) << (failures.empty() ? "" : failures[0]);
    ASSERT_TRUE(failures.empty()) << failures[0];
    const int* calls = clean.calls;

    int runs = 0, successes = 0;
    std::ostringstream summary;
    for (const KindSweep& kind : kKinds) {
        const int count = calls[static_cast<int>(kind.kind)];
        int kindRuns = 0, kindSuccesses = 0;
        for (int n = 1; n <= count; n += n < kFullSweep ? 1 : kSampleStride) {
            const RunResult r = RunOnce(folder, row, &kind, n, failures);
            if (!r.faultFired)
                failures.push_back(std::string(kind.name) + " N=" + std::to_string(n) +
                                   ": the fault never fired");
            ++kindRuns;
            if (r.succeeded) ++kindSuccesses;
        }
        summary << " " << kind.name << " " << count << " calls, " << kindRuns << " runs ("
                << kindSuccesses << " decided);";
        runs += kindRuns;
        successes += kindSuccesses;
    }
    std::cout << "[ sweep    ] " << row.shape << ": " << runs << " faulted runs, " << successes
              << " decided a line;" << summary.str() << std::endl;
    std::ostringstream all;
    const size_t shown = std::getenv("FAULT_SWEEP_ALL") ? failures.size() : 40;
    for (size_t i = 0; i < failures.size() && i < shown; ++i) all << failures[i] << "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " broken invariants:\n" << all.str();
}

INSTANTIATE_TEST_SUITE_P(Regions, MorvatFaultSweep, ::testing::ValuesIn(kRegions),
                         [](const ::testing::TestParamInfo<SweepRegion>& info) {
                             return std::string(info.param.shape);
                         });

// The paths a failing host call opens in the module, each reached by failing one call of the
// clean run's order (the calls of a kind are counted from the start of Morvat).
struct PathCase {
    const char* name;
    const char* region;
    KindSweep kind;
    int n;         // the call that fails first; 0 for the clean run's last call of the kind
    int times;     // how many calls in a row fail
    bool decided;  // whether the run still decides the line
    int calls;     // calls of the kind the run makes: beyond the clean run's when relative
    bool relative;
    size_t lines;  // construction lines left
};

const SweepRegion& RegionRow(const std::string& shape) {
    for (const SweepRegion& row : kRegions)
        if (shape == row.shape) return row;
    throw std::invalid_argument("no sweep region " + shape);
}

class MorvatFaultPath : public ::testing::TestWithParam<PathCase> {
protected:
    ~MorvatFaultPath() override { cadhost::disarmFaults(); }
};

TEST_P(MorvatFaultPath, FailsCleanlyOrDecidesTheRightLine) {
    const PathCase& c = GetParam();
    const SweepRegion& row = RegionRow(c.region);
    const ModuleFolder folder(std::string("fault-path-") + c.name, Settings(row.eps).c_str());
    std::vector<std::string> failures;
    const RunResult clean = RunOnce(folder, row, nullptr, 0, failures);
    ASSERT_TRUE(clean.succeeded);
    const int cleanCalls = clean.calls[static_cast<int>(c.kind.kind)];
    const int n = c.n > 0 ? c.n : cleanCalls;
    const RunResult r = RunOnce(folder, row, &c.kind, n, failures, c.times);
    EXPECT_TRUE(r.faultFired);
    EXPECT_EQ(r.succeeded, c.decided);
    EXPECT_EQ(r.calls[static_cast<int>(c.kind.kind)], c.relative ? cleanCalls + c.calls : c.calls);
    EXPECT_EQ(r.lines, c.lines);
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

const KindSweep kCommandError = {"CommandError", FaultKind::Command, false};
const KindSweep kCommandCancel = {"CommandCancel", FaultKind::Command, true};
const KindSweep kAppend = {"Append", FaultKind::Append, false};

INSTANTIATE_TEST_SUITE_P(
    Paths, MorvatFaultPath,
    ::testing::Values(
        // The first command is the copy: nothing is made, the alert, no further command.
        PathCase{"CopyFails", "LShape", kCommandError, 1, 1, false, 1, false, 0},
        PathCase{"CopyCancelled", "LShape", kCommandCancel, 1, 1, false, 1, false, 0},
        // The second is the explode: the copy is deleted again.
        PathCase{"ExplodeFails", "LShape", kCommandError, 2, 1, false, 2, false, 0},
        // The third makes regions of the pieces' loops, to tell the faces: without them the
        // region is measured as a whole, which for one face is as right, one command fewer.
        PathCase{"LoopRegionsFail", "LShape", kCommandError, 3, 1, true, 0, true, 1},
        // Copy, explode, the spline's PEDIT, then REGION: the arch shows again, the polyline
        // and the base line are deleted.
        PathCase{"RegionFailsOnTheSplinePath", "SplineArch", kCommandError, 4, 1, false, 4, false,
                 0},
        // The fourth is the first capture: tried again, it succeeds, one command more.
        PathCase{"CaptureSucceedsOnTheRetry", "LShape", kCommandError, 4, 1, true, 1, true, 1},
        // Three refusals in a row end the capture and the search: the alert.
        PathCase{"CaptureKeepsFailing", "LShape", kCommandError, 4, 3, false, 6, false, 0},
        // The result line's append is the last one: the three lines print, nothing is added.
        PathCase{"ResultLineAppendFails", "LShape", kAppend, 0, 1, true, 0, true, 0}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using namespace moduletest;

// Two faces whose loops cannot be had (the region command fails): the region is measured as a
// whole. The first trial line, x = 16.5, passes between the faces and traces nothing, which
// is less than the region holds: no line, the alert.
TEST(MorvatFaces, UntoldFacesEndWithoutALineRatherThanAWrongOne) {
    Session session("faces-untold", ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(L"CIRCLE\n0,0\n5\nCIRCLE\n30,0\n8\nREGION\nALL\n\nUNION\nALL\n\n"));
    session.clearTranscript();
    // Copy, explode, then the region command of the pieces' loops.
    cadhost::armFault(FaultKind::Command, 3, false, 1);
    session.run(L"Morvat\n5,0\n");
    EXPECT_TRUE(cadhost::faultFired());
    cadhost::disarmFaults();
    EXPECT_NE(session.transcript().find(kAlert), std::wstring::npos)
        << Narrow(session.transcript());
    EXPECT_FALSE(PrintedResult(session.transcript()).has_value());
    EXPECT_EQ(session.liveClassNames(), std::vector<std::wstring>{L"AcDbRegion"});
}

}  // namespace
