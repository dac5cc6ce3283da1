// The geometry the region division leans on, timed against the number of edges of the region:
// tracing with -BOUNDARY and -HATCH beside a vertical scan line, AREA's area properties of the
// region and area of a polyline, and cutting a vertical line against the region.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "BenchDrawing.h"
#include "arx.h"
#include "editor/Application.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 10.0;

// A closed polyline of n sides around the origin: a regular polygon, or with every side an arc
// bulging outward (curved).
AcDbPolyline* makeOutline(int edges, bool curved) {
    auto* outline = new AcDbPolyline();
    for (int i = 0; i < edges; ++i) {
        const double a = 2.0 * kPi * i / edges;
        outline->addVertexAt(static_cast<unsigned int>(i),
                             AcGePoint2d(kRadius * std::cos(a), kRadius * std::sin(a)),
                             curved ? 0.2 : 0.0);
    }
    outline->setClosed(true);
    return outline;
}

// The region of that outline.
AcDbRegion* makeRegion(int edges, bool curved) {
    AcDbPolyline* outline = makeOutline(edges, curved);
    AcDbVoidPtrArray curves, regions;
    curves.append(outline);
    const Acad::ErrorStatus es = AcDbRegion::createFromCurves(curves, regions);
    delete outline;
    if (es != Acad::eOk || regions.length() != 1) {
        for (int i = 0; i < regions.length(); ++i) delete static_cast<AcDbRegion*>(regions[i]);
        return nullptr;
    }
    return static_cast<AcDbRegion*>(regions[0]);
}

// The region division's trial: the region, a scan line across it at x = 1, and the command
// run at a point one probe step left of the line; what it made is erased again.
void traceBesideScanLine(benchmark::State& state, const wchar_t* command) {
    const int edges = static_cast<int>(state.range(0));
    const bool curved = state.range(1) != 0;
    cadhost::Application app;
    app.newDocument();
    AcDbDatabase& db = *app.database();
    AcDbRegion* region = makeRegion(edges, curved);
    if (!region) {
        state.SkipWithError("the region could not be made");
        return;
    }
    bench::appendEntity(db, region);
    bench::appendEntity(db, new AcDbLine(AcGePoint3d(1.0, -kRadius - 1.0, 0.0),
                                         AcGePoint3d(1.0, kRadius + 1.0, 0.0)));
    const size_t drawn = bench::liveEntities(db).size();
    const std::wstring script = std::wstring(command) + L"\n0.5,0.25\n\n";
    for (auto _ : state) {
        if (!app.runScript(script, L"bench.scr")) {
            state.SkipWithError("the command failed");
            return;
        }
        const std::vector<AcDbObjectId> live = bench::liveEntities(db);
        if (live.size() != drawn + 1) {
            state.SkipWithError("the command made no entity");
            return;
        }
        bench::eraseEntity(live.back());
        app.clearTranscript();
    }
    state.SetComplexityN(edges);
}

void BM_Boundary(benchmark::State& state) {
    traceBesideScanLine(state, L"-BOUNDARY");
}
void BM_Hatch(benchmark::State& state) {
    traceBesideScanLine(state, L"-HATCH");
}

// With fresh (range 2) set, each iteration works on a new deep copy of the region, made
// outside the timing, so that nothing read from the region's shape before is reused.
class RegionUnderTest {
public:
    explicit RegionUnderTest(benchmark::State& state)
        : m_region(makeRegion(static_cast<int>(state.range(0)), state.range(1) != 0)),
          m_fresh(state.range(2) != 0) {
        if (!m_region) state.SkipWithError("the region could not be made");
    }
    explicit operator bool() const { return m_region != nullptr; }
    // The region for the next iteration.
    const AcDbRegion& next(benchmark::State& state) {
        if (m_fresh) {
            state.PauseTiming();
            m_copy.reset(static_cast<AcDbRegion*>(m_region->clone()));
            state.ResumeTiming();
            return *m_copy;
        }
        return *m_region;
    }

private:
    std::unique_ptr<AcDbRegion> m_region, m_copy;
    bool m_fresh;
};

void BM_RegionAreaProp(benchmark::State& state) {
    const int edges = static_cast<int>(state.range(0));
    RegionUnderTest region(state);
    if (!region) return;
    double perimeter, area, momInertia[2], prodInertia, prinMoments[2], radiiGyration[2];
    AcGePoint2d centroid, low, high;
    AcGeVector2d prinAxes[2];
    for (auto _ : state) {
        const Acad::ErrorStatus es = region.next(state).getAreaProp(
            AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, perimeter, area,
            centroid, momInertia, prodInertia, prinMoments, prinAxes, radiiGyration, low, high);
        if (es != Acad::eOk) {
            state.SkipWithError("getAreaProp failed");
            break;
        }
        benchmark::DoNotOptimize(area);
    }
    state.SetComplexityN(edges);
}

// What AREA measures of a polyline: its enclosed area.
void BM_PolylineArea(benchmark::State& state) {
    const int edges = static_cast<int>(state.range(0));
    AcDbPolyline* outline = makeOutline(edges, state.range(1) != 0);
    double area = 0.0;
    for (auto _ : state) {
        if (outline->getArea(area) != Acad::eOk) {
            state.SkipWithError("getArea failed");
            break;
        }
        benchmark::DoNotOptimize(area);
    }
    delete outline;
    state.SetComplexityN(edges);
}

void BM_RegionIntersectWith(benchmark::State& state) {
    const int edges = static_cast<int>(state.range(0));
    RegionUnderTest region(state);
    if (!region) return;
    AcDbLine line(AcGePoint3d(1.0, -kRadius - 1.0, 0.0), AcGePoint3d(1.0, kRadius + 1.0, 0.0));
    for (auto _ : state) {
        AcGePoint3dArray points(0, 8);
        const Acad::ErrorStatus es = region.next(state).intersectWith(&line, AcDb::kOnBothOperands,
                                                                      AcGePlane::kXYPlane, points);
        if (es != Acad::eOk || points.length() != 2) {
            state.SkipWithError("intersectWith did not find the two crossings");
            break;
        }
        benchmark::DoNotOptimize(points.asArrayPtr());
    }
    state.SetComplexityN(edges);
}

// Edge counts 8, 64, 512 and 2048; 0 for straight sides, 1 for arcs.
void edgeCounts(benchmark::internal::Benchmark* b) {
    for (int curved : {0, 1})
        for (int edges : {8, 64, 512, 2048}) b->Args({edges, curved});
    b->ArgNames({"edges", "curved"});
    b->Unit(benchmark::kMillisecond);
}

// The same for a region, once on the same region throughout and once on a fresh copy each time.
void regionCases(benchmark::internal::Benchmark* b) {
    for (int fresh : {0, 1})
        for (int curved : {0, 1})
            for (int edges : {8, 64, 512, 2048}) b->Args({edges, curved, fresh});
    b->ArgNames({"edges", "curved", "fresh"});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Boundary)->Apply(edgeCounts);
BENCHMARK(BM_Hatch)->Apply(edgeCounts);
BENCHMARK(BM_RegionAreaProp)->Apply(regionCases);
BENCHMARK(BM_PolylineArea)->Apply(edgeCounts);
BENCHMARK(BM_RegionIntersectWith)->Apply(regionCases);

}  // namespace

BENCHMARK_MAIN();
