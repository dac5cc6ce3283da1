// How the host's cost grows with a drawing: reading a DXF file with many layers, a hatch or a
// region with many boundary vertices, and making such a hatch or region, timed against the
// count. Each file is written by cadhost itself once, outside the timing.
// Run: build/bin/growth_bench (figures in README.md).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchDrawing.h"
#include "arx.h"
#include "dxf/DrawingFile.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The n corners of a regular polygon of radius 10 around the origin.
AcGePoint2dArray polygonPoints(int n) {
    AcGePoint2dArray points(n, 8);
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * kPi * i / n;
        points.append(AcGePoint2d(10.0 * std::cos(a), 10.0 * std::sin(a)));
    }
    return points;
}

AcDbHatch* makeHatch(int vertices) {
    auto* hatch = new AcDbHatch();
    hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
    if (hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, polygonPoints(vertices),
                          AcGeDoubleArray()) != Acad::eOk) {
        delete hatch;
        return nullptr;
    }
    return hatch;
}

AcDbRegion* makeRegion(int vertices) {
    AcDbPolyline outline;
    const AcGePoint2dArray points = polygonPoints(vertices);
    for (int i = 0; i < vertices; ++i) outline.addVertexAt(static_cast<unsigned int>(i), points[i]);
    outline.setClosed(true);
    AcDbVoidPtrArray curves, regions;
    curves.append(&outline);
    if (AcDbRegion::createFromCurves(curves, regions) == Acad::eOk && regions.length() == 1)
        return static_cast<AcDbRegion*>(regions[0]);
    for (int i = 0; i < regions.length(); ++i) delete static_cast<AcDbRegion*>(regions[i]);
    return nullptr;
}

bool addLayers(AcDbDatabase& db, int count) {
    AcDbLayerTable* layers = nullptr;
    if (db.getLayerTable(layers, AcDb::kForWrite) != Acad::eOk) return false;
    bool added = true;
    for (int i = 0; i < count && added; ++i) {
        auto* layer = new AcDbLayerTableRecord();
        layer->setName((L"Layer" + std::to_wstring(i)).c_str());
        AcDbObjectId id;
        added = layers->add(id, layer) == Acad::eOk;
        if (added)
            layer->close();
        else
            delete layer;
    }
    layers->close();
    return added;
}

// A DXF file written by cadhost in a temporary folder, removed at the end.
class DrawingOnDisk {
public:
    DrawingOnDisk() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "growth_bench.XXXXXX").string();
        if (mkdtemp(pattern.data())) m_folder = pattern;
    }
    ~DrawingOnDisk() {
        std::error_code ignored;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    }
    // Saves db; false when it cannot.
    bool save(AcDbDatabase& db) {
        if (m_folder.empty()) return false;
        m_path = (std::filesystem::path(m_folder) / "drawing.dxf").string();
        std::wstring error;
        return cadhost::writeDrawing(m_path, db, error);
    }
    // Reads the file into a new drawing; false when it cannot.
    bool read() const {
        AcDbDatabase db;
        std::wstring error, note;
        return cadhost::readDrawing(m_path, db, error, note);
    }

private:
    std::string m_folder, m_path;
};

// Times reading the file that fill wrote; n is the count the row grows with.
template <typename Fill>
void timeReading(benchmark::State& state, Fill fill) {
    const int n = static_cast<int>(state.range(0));
    DrawingOnDisk file;
    {
        AcDbDatabase db;
        if (!fill(db, n) || !file.save(db)) {
            state.SkipWithError("the drawing could not be made and saved");
            return;
        }
    }
    for (auto _ : state)
        if (!file.read()) {
            state.SkipWithError("the drawing could not be read");
            return;
        }
    state.SetComplexityN(n);
}

void BM_ReadLayers(benchmark::State& state) {
    timeReading(state, [](AcDbDatabase& db, int n) { return addLayers(db, n); });
}

void BM_ReadHatch(benchmark::State& state) {
    timeReading(state, [](AcDbDatabase& db, int n) {
        AcDbHatch* hatch = makeHatch(n);
        return hatch && !bench::appendEntity(db, hatch).isNull();
    });
}

void BM_ReadRegion(benchmark::State& state) {
    timeReading(state, [](AcDbDatabase& db, int n) {
        AcDbRegion* region = makeRegion(n);
        return region && !bench::appendEntity(db, region).isNull();
    });
}

// Times make(n), which returns a new entity or null; n is the count the row grows with.
template <typename Make>
void timeMaking(benchmark::State& state, Make make) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::unique_ptr<AcDbEntity> made(make(n));
        if (!made) {
            state.SkipWithError("the entity could not be made");
            return;
        }
    }
    state.SetComplexityN(n);
}

// A hatch of one polygon loop of n vertices (AcDbHatch::appendLoop).
void BM_MakeHatch(benchmark::State& state) {
    timeMaking(state, makeHatch);
}

// A region of a closed polyline of n vertices (AcDbRegion::createFromCurves).
void BM_MakeRegion(benchmark::State& state) {
    timeMaking(state, makeRegion);
}

void counts(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 4000, 16000, 100000}) b->Arg(n);
    b->ArgName("n");
    b->Unit(benchmark::kMillisecond);
    b->Complexity();
}

BENCHMARK(BM_ReadLayers)->Apply(counts);
BENCHMARK(BM_ReadHatch)->Apply(counts);
BENCHMARK(BM_ReadRegion)->Apply(counts);
BENCHMARK(BM_MakeHatch)->Apply(counts);
BENCHMARK(BM_MakeRegion)->Apply(counts);

}  // namespace

BENCHMARK_MAIN();
