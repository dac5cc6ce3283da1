// One benchmark case run inside this process: a copy of the module with its own settings in a
// temporary folder, a drawing holding one region, and Morvat run on it as a script.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "BenchShapes.h"
#include "PeerBisection.h"

namespace cadhost {
class Application;
}
class AcDbDatabaseReactor;

namespace bench {

// The settings file the case gives the module, and the peers' bisection settings.
constexpr BisectionSettings kBenchSettings{1e-6, 60};

// What one run of the command did.
struct RunFigures {
    double seconds = 0.0;   // the script line's run, from the command to its end
    int trials = 0;         // scan lines the search put into the drawing
    int traceCommands = 0;  // acedCmd calls: the tracing commands (-BOUNDARY, -HATCH)
    int otherCommands = 0;  // acedCommand calls: AREA for each traced area, COPY, EXPLODE
    bool printed = false;   // the three result lines were printed
    double printedX = 0.0;  // X as printed (six decimals)
    bool haveLine = false;  // a construction line was left in the drawing
    double lineX = 0.0;     // its X, at full precision
    int leftovers = 0;      // other entities the run left beside the region
};

class MorvatCase {
public:
    // progress hears every trial as its scan line appears: the trial's number and its X.
    MorvatCase(BenchShape shape, std::function<void(int, double)> progress);
    ~MorvatCase();
    MorvatCase(const MorvatCase&) = delete;
    MorvatCase& operator=(const MorvatCase&) = delete;

    // Copies moduleFile into a new temporary folder beside its own settings (kBenchSettings),
    // makes the drawing (the region and the shape's unrelated entities) and loads the copy.
    // False with a reason on failure.
    bool prepare(const std::filesystem::path& moduleFile, std::string& error);
    // Leaves the temporary folder behind at the end, for a profiler that reads the module
    // file after the process has ended.
    void keepFolder() { m_keepFolder = true; }
    const std::filesystem::path& folder() const { return m_folder; }
    // Runs Morvat once, then takes the construction line and anything else it left out of the
    // drawing again, so that the next run starts from the same drawing.
    RunFigures run();

private:
    BenchShape m_shape;
    std::function<void(int, double)> m_progress;
    std::filesystem::path m_folder;
    bool m_keepFolder = false;
    std::unique_ptr<cadhost::Application> m_app;
    std::unique_ptr<AcDbDatabaseReactor> m_scanLines;
};

}  // namespace bench
