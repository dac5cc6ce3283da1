// What one host command costs around its geometry when a module runs it: `.AREA` through
// acedCommand and `.-boundary` with a boundary set through acedCmd, from inside a registered
// command as the module calls them, on a drawing of one 10 by 10 square.
#include <benchmark/benchmark.h>

#include <functional>

#include "BenchDrawing.h"
#include "arx.h"
#include "editor/Application.h"

namespace {

constexpr const wchar_t* kGroup = L"BENCH_COMMAND_PATH";

// The body the registered command runs: the benchmark's timing loop. A command handler is a
// plain function, so it reaches the body through this one slot.
std::function<void()>& commandBody() {
    static std::function<void()> body;
    return body;
}

void runBody() {
    commandBody()();
}

// A drawing of one closed 10 by 10 polyline square, echo off as the module runs its commands,
// and a command that runs body.
class SquareDrawing {
public:
    // others: lines drawn far from the square before it; erased: as many again, erased.
    SquareDrawing(std::function<void()> body, int others, int erased) {
        m_app.newDocument();
        for (int i = 0; i < others + erased; ++i) {
            const double y = 100.0 + i;
            const AcDbObjectId id = bench::appendEntity(
                *m_app.database(),
                new AcDbLine(AcGePoint3d(100.0, y, 0.0), AcGePoint3d(101.0, y, 0.0)));
            if (i >= others) bench::eraseEntity(id);
        }
        auto* square = new AcDbPolyline();
        const double corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        for (unsigned int i = 0; i < 4; ++i)
            square->addVertexAt(i, AcGePoint2d(corners[i][0], corners[i][1]));
        square->setClosed(true);
        m_squareId = bench::appendEntity(*m_app.database(), square);
        acdbGetAdsName(m_square, m_squareId);
        commandBody() = std::move(body);
        acedRegCmds->addCommand(kGroup, L"BENCHPATH", L"BENCHPATH", ACRX_CMD_MODAL, runBody);
    }
    ~SquareDrawing() {
        acedRegCmds->removeGroup(kGroup);
        commandBody() = nullptr;
    }
    bool ok() const { return !m_squareId.isNull(); }
    ads_name& square() { return m_square; }
    AcDbDatabase& db() { return *m_app.database(); }
    // Runs the registered command once, with echo off inside it.
    bool run() { return m_app.runScript(L"SETVAR\nCMDECHO\n0\nBENCHPATH\n", L"bench.scr"); }

private:
    cadhost::Application m_app;
    AcDbObjectId m_squareId;
    ads_name m_square = {0, 0};
};

// `.AREA` of the square by object, and the AREA variable read back: MeasureEntityArea's calls.
void BM_CommandArea(benchmark::State& state) {
    bool failed = false;
    SquareDrawing* drawing = nullptr;
    SquareDrawing square(
        [&] {
            for (auto _ : state) {
                resbuf value{};
                if (acedCommand(RTSTR, L".AREA", RTSTR, L"O", RTENAME, drawing->square(), 0) !=
                        RTNORM ||
                    acedGetVar(L"AREA", &value) != RTNORM || value.resval.rreal != 100.0) {
                    failed = true;
                    break;
                }
            }
        },
        static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    drawing = &square;
    if (!square.ok() || !square.run() || failed) state.SkipWithError("AREA did not measure 100");
}

// `.-boundary` inside the square with the square as the boundary set, as the module traces,
// and the polyline it made erased again.
void BM_CommandBoundary(benchmark::State& state) {
    bool failed = false;
    SquareDrawing* drawing = nullptr;
    SquareDrawing square(
        [&] {
            const ads_point inside = {5.0, 5.0, 0.0};
            for (auto _ : state) {
                resbuf* list = acutBuildList(RTSTR, L".-boundary", RTSTR, L"A", RTSTR, L"B", RTSTR,
                                             L"N", RTENAME, drawing->square(), RTSTR, L"", RTSTR,
                                             L"", RT3DPOINT, inside, RTSTR, L"", 0);
                const int status = acedCmd(list);
                acutRelRb(list);
                ads_name made;
                if (status != RTNORM || acdbEntLast(made) != RTNORM ||
                    (made[0] == drawing->square()[0] && made[1] == drawing->square()[1])) {
                    failed = true;
                    break;
                }
                acdbEntDel(made);
            }
        },
        static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    drawing = &square;
    if (!square.ok() || !square.run() || failed) state.SkipWithError("-BOUNDARY made no boundary");
}

// The square alone, beside 10,000 other lines, and beside 10,000 erased ones.
void drawingSizes(benchmark::internal::Benchmark* b) {
    b->Args({0, 0})->Args({10000, 0})->Args({0, 10000});
    b->ArgNames({"others", "erased"});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_CommandArea)->Apply(drawingSizes);
BENCHMARK(BM_CommandBoundary)->Apply(drawingSizes);

}  // namespace
