// Runs Morvat on one benchmark region through the editor's application interface and reads
// back what it did: the time, the scan lines, the host commands, the result lines and the line.
#include "MorvatCase.h"

#include "BenchDrawing.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "arx.h"
#include "editor/Application.h"
#include "os/HostCalls.h"

namespace bench {
namespace {

// Counts the search's scan lines as they are appended: vertical lines that start above the
// region's top, where no edge of the region reaches.
class ScanLineCounter : public AcDbDatabaseReactor {
public:
    ScanLineCounter(double regionTop, std::function<void(int, double)> progress)
        : m_top(regionTop), m_progress(std::move(progress)) {}
    // The X values are compared exactly, and the start point alone decides the height. With a top
    // of 10, a line from (3, 12) down to (3, -12) counts, while the same line drawn upward does
    // not. The progress call comes from within the append, so its cost is part of the timed run.
    void objectAppended(const AcDbDatabase*, const AcDbObject* object) override {
        const AcDbLine* line = AcDbLine::cast(object);
        if (!line) return;
        const AcGePoint3d start = line->startPoint();
        if (start.x != line->endPoint().x || start.y <= m_top) return;
        ++m_count;
        if (m_progress) m_progress(m_count, start.x);
    }
    int count() const { return m_count; }
    void reset() { m_count = 0; }

private:
    double m_top;
    std::function<void(int, double)> m_progress;
    int m_count = 0;
};

// The caller owns the region until it is appended to a drawing. An empty bulges list means
// straight edges; otherwise it needs one entry per outline point. The polyline lives on the stack
// and is only lent to the curves array.
AcDbRegion* makeRegion(const BenchShape& shape) {
    AcDbPolyline outlineCurve;
    const std::vector<Point>& outline = shape.outline;
    for (size_t i = 0; i < outline.size(); ++i)
        outlineCurve.addVertexAt(static_cast<unsigned int>(i),
                                 AcGePoint2d(outline[i].x, outline[i].y),
                                 shape.bulges.empty() ? 0.0 : shape.bulges[i]);
    outlineCurve.setClosed(true);
    AcDbVoidPtrArray curves, regions;
    curves.append(&outlineCurve);
    const Acad::ErrorStatus es = AcDbRegion::createFromCurves(curves, regions);
    // Anything other than exactly one region counts as failure, and whatever was made is deleted
    // below.
    if (es == Acad::eOk && regions.length() == 1) return static_cast<AcDbRegion*>(regions[0]);
    for (int i = 0; i < regions.length(); ++i) delete static_cast<AcDbRegion*>(regions[i]);
    return nullptr;
}

// count lines and circles in rows of cells 2.5 units apart, the rows from 30 units above and
// below the origin outward; the regions reach 17 from it at most, so nothing touches the region
// or its scan lines.
bool appendUnrelated(AcDbDatabase& db, int count) {
    constexpr double kCell = 2.5, kKeepOut = 30.0;
    int made = 0;
    for (int row = 0; made < count; ++row) {
        // Rows alternate below and above: -30, 30, -32.5, 32.5 and so on. A row holds 401
        // entities, so 10,000 of them need 25 rows, the outermost at -60.
        const double y = (row % 2 ? 1 : -1) * (kKeepOut + kCell * (row / 2));
        for (int column = -200; column <= 200 && made < count; ++column, ++made) {
            const double x = column * kCell;
            AcDbEntity* entity = nullptr;
            // Lines and circles alternate. Each reaches 1 unit from its centre, which leaves a gap
            // of 0.5 between neighbours in cells of 2.5.
            if (made % 2)
                entity = new AcDbCircle(AcGePoint3d(x, y, 0.0), AcGeVector3d::kZAxis, 1.0);
            else
                entity = new AcDbLine(AcGePoint3d(x - 1.0, y - 1.0, 0.0),
                                      AcGePoint3d(x + 1.0, y + 1.0, 0.0));
            if (appendEntity(db, entity).isNull()) return false;
        }
    }
    return true;
}

// The number printed after label on a line of the transcript; false when no line has it.
bool printedValue(const std::wstring& transcript, const std::wstring& label, double& value) {
    // Takes the first match, so the transcript must hold one run only; run clears it beforehand.
    // wcstod leaves end at text when no number follows the label, and that counts as not found.
    const size_t at = transcript.find(label);
    if (at == std::wstring::npos) return false;
    const wchar_t* text = transcript.c_str() + at + label.size();
    wchar_t* end = nullptr;
    value = std::wcstod(text, &end);
    return end != text;
}

// Twelve significant digits, with no space around the comma, since a space would end the input in
// a script.
std::wstring scriptPoint(const Point& p) {
    wchar_t text[96];
    std::swprintf(text, 96, L"%.12g,%.12g", p.x, p.y);
    return text;
}

}  // namespace

MorvatCase::MorvatCase(BenchShape shape, std::function<void(int, double)> progress)
    : m_shape(std::move(shape)), m_progress(std::move(progress)) {}

// The order matters: the reactor is detached while both it and the database still exist, then the
// application goes, then the folder. Each step allows for a prepare that failed early or was never
// called.
MorvatCase::~MorvatCase() {
    if (m_app && m_scanLines && m_app->database())
        m_app->database()->removeReactor(m_scanLines.get());
    m_app.reset();  // unloads the module before its file goes
    std::error_code ignored;
    if (!m_folder.empty() && !m_keepFolder) std::filesystem::remove_all(m_folder, ignored);
}

// Must have returned true before run is called. After a failure the destructor clears up whatever
// had been made by then.
bool MorvatCase::prepare(const std::filesystem::path& moduleFile, std::string& error) {
    std::string pattern = (std::filesystem::temp_directory_path() / "morvat_bench.XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        error = "no temporary folder";
        return false;
    }
    m_folder = pattern;
    std::error_code ec;
    const std::filesystem::path module = m_folder / "ZOR4Morvat.arx";
    if (!std::filesystem::copy_file(moduleFile, module, ec)) {
        error = "cannot copy " + moduleFile.string() + ": " + ec.message();
        return false;
    }
    {
        // The peers are given the same kBenchSettings, so all the searches stop at the same
        // tolerance and loop limit. The block closes the file before the module is loaded.
        std::ofstream settings(m_folder / "ZOR4Morvat.ini");
        settings << "[Region]\nEPS=" << kBenchSettings.eps << "\nMAXLOOP=" << kBenchSettings.maxLoop
                 << "\n";
        if (!settings) {
            error = "cannot write the settings file";
            return false;
        }
    }

    m_app = std::make_unique<cadhost::Application>();
    m_app->newDocument();
    AcDbDatabase& db = *m_app->database();
    // The region goes in first and the unrelated entities directly after it. run relies on this
    // order to tell what the command added.
    AcDbRegion* region = makeRegion(m_shape);
    if (!region || appendEntity(db, region).isNull()) {
        error = "the region could not be made";
        return false;
    }
    if (!appendUnrelated(db, m_shape.unrelated)) {
        error = "the other entities could not be drawn";
        return false;
    }
    std::wstring loadError;
    if (!m_app->loadModule(module.wstring(), loadError)) {
        error = "the module was refused";
        return false;
    }
    double top = m_shape.outline[0].y;
    for (const Point& p : m_shape.outline) top = std::max(top, p.y);
    // Attached last, so that drawing the region and the other entities is not reported to it.
    m_scanLines = std::make_unique<ScanLineCounter>(top, m_progress);
    db.addReactor(m_scanLines.get());
    return true;
}

// Can be called again and again: the counters and the transcript are reset first, and what the
// command drew is erased at the end, so the next run meets the same live entities.
RunFigures MorvatCase::run() {
    RunFigures figures;
    auto& counter = static_cast<ScanLineCounter&>(*m_scanLines);
    counter.reset();
    m_app->clearTranscript();
    cadhost::resetHostCallCounts();

    // The first line starts the command, the second answers its request for a point.
    const std::wstring script = L"Morvat\n" + scriptPoint(m_shape.pick) + L"\n";
    const auto start = std::chrono::steady_clock::now();
    m_app->runScript(script, L"morvat.scr");
    const auto end = std::chrono::steady_clock::now();
    figures.seconds = std::chrono::duration<double>(end - start).count();
    figures.trials = counter.count();
    figures.traceCommands = cadhost::hostCallCount("acedCmd");
    figures.otherCommands = cadhost::hostCallCount("acedCommand");

    const std::wstring transcript = m_app->transcriptText();
    double left = 0.0, right = 0.0;
    // The first missing label ends the chain, so printedX is read only when both areas were
    // printed. The areas themselves are not kept.
    figures.printed = printedValue(transcript, L"Left area = ", left) &&
                      printedValue(transcript, L"Right area = ", right) &&
                      printedValue(transcript, L"X axis of divide-line = ", figures.printedX);

    // Everything after the region and the other entities drawn with it was left by the run.
    const std::vector<AcDbObjectId> live = liveEntities(*m_app->database());
    // Skips the region and the unrelated entities by position: with 10,000 of them the first index
    // is 10,001. This needs liveEntities to list them in the order they were drawn.
    for (size_t i = 1 + static_cast<size_t>(m_shape.unrelated); i < live.size(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, live[i], AcDb::kForWrite) != Acad::eOk) continue;
        // The first construction line is taken as the result. A second one counts as a leftover,
        // like any other entity.
        if (const AcDbXline* line = AcDbXline::cast(entity); line && !figures.haveLine) {
            figures.haveLine = true;
            figures.lineX = line->basePoint().x;
        } else {
            ++figures.leftovers;
        }
        // The result line is erased too, or the next run would find it at the first index and take
        // it for its own.
        entity->erase();
        entity->close();
    }
    return figures;
}

}  // namespace bench
