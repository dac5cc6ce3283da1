// The shapely peer: the bisection script run by Debian's Python in a process of its own, the
// polygon handed over in a file, each run timed by the script.
#include <cstdio>
#include <fstream>
#include <string>

#include "PeerBisection.h"

namespace bench {
namespace {

// Builds one shell command around the script and reads its standard output through a pipe, making
// a PeerRun from each line that starts with "run ". Standard error goes to a second file, read
// back only when the exit status is nonzero or no run arrived. Both files stay in the caller's
// folder.
constexpr const char* kPython = "/usr/bin/python3";

// Single-quotes text for the shell; a quote inside closes the string, adds an escaped quote and
// reopens it, so it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The leading space stops a key from matching the tail of a longer one; the 2 skips that space and
// the '='. A missing key reads as 0.
double field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? 0.0 : std::atof(line.c_str() + at + key.size() + 2);
}

}  // namespace

bool shapelyBisection(const std::vector<Point>& polygon, const BisectionSettings& settings,
                      int repeat, const std::filesystem::path& folder, std::vector<PeerRun>& runs,
                      std::string& error) {
    runs.clear();
    const std::filesystem::path points = folder / "outline.txt";
    const std::filesystem::path messages = folder / "shapely.err";
    {
        // The inner block closes the stream, so the points are flushed before the script opens the
        // file.
        std::ofstream out(points);
        // 17 significant digits carry a double through text unchanged.
        out.precision(17);
        for (const Point& p : polygon) out << p.x << ' ' << p.y << '\n';
        if (!out) {
            error = "cannot write the polygon";
            return false;
        }
    }
    char eps[64];
    std::snprintf(eps, sizeof eps, "%.17g", settings.eps);
    const std::string command = std::string(kPython) + " " + quoted(MORVAT_SHAPELY_SCRIPT) + " " +
                                quoted(points.string()) + " " + eps + " " +
                                std::to_string(settings.maxLoop) + " " + std::to_string(repeat) +
                                " 2>" + quoted(messages.string());
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        error = "cannot start Python";
        return false;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const std::string line = buffer;
        if (line.rfind("run ", 0) != 0) continue;
        PeerRun run;
        run.seconds = field(line, "seconds");
        run.trials = static_cast<int>(field(line, "trials"));
        run.found = field(line, "found") != 0.0;
        run.x = field(line, "x");
        runs.push_back(run);
    }
    const int status = pclose(pipe);
    // Runs parsed before a nonzero exit stay in runs although the call returns false.
    if (status == 0 && !runs.empty()) return true;
    // The script's last message says why (for example, no module named shapely).
    std::ifstream reasons(messages);
    std::string last;
    for (std::string line; std::getline(reasons, line);)
        if (!line.empty()) last = line;
    error = last.empty() ? "the script did not run" : last;
    return false;
}

}  // namespace bench
