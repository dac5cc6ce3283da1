// The whole-command benchmark: Morvat on regular, stretched, arc-sided, comb and star regions
// of 8 to 2048 edges (and a stretched one among 10,000 other entities), each case in a process
// of its own so that its peak memory is its own, beside the same bisection on GEOS and shapely.
// Run: build/bin/morvat_bench [--shapes regular,comb] [--edges 8,64] [--repeat 3] [--timeout 900]
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BenchShapes.h"
#include "MorvatCase.h"
#include "PeerBisection.h"

namespace {

// The peers take arcs as this many straight segments each.
constexpr int kSegmentsPerArc = 16;

// The defaults make up the full table. The driver hands repeat, budget and module on to each case
// process, while timeout stays with the driver, which does the stopping.
struct Options {
    std::vector<std::string> shapes = bench::shapeNames();
    std::vector<int> edges{8, 64, 512, 2048};
    int repeat = 3;        // runs per case at most
    double budget = 30.0;  // no further run once a case has taken this long (seconds)
    double timeout = 900;  // a case still running after this long is stopped (seconds)
    std::string module = MORVAT_MODULE_FILE;
    bool keep = false;  // the case leaves its temporary folder behind (for profilers)
};

// Empty parts are dropped, so "8,,64" gives 8 and 64, and an empty text gives an empty list, which
// leaves the table without rows.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark: it never falls while the process
// lives. That is why one process cannot measure two cases.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// --- The case process: runs one case and reports on standard output, line by line. ----------

int runCase(const std::string& shapeName, int edges, const Options& options) {
    bench::BenchShape shape;
    if (!bench::makeShape(shapeName, edges, shape)) {
        std::printf("error no %s of %d edges\n", shapeName.c_str(), edges);
        return 1;
    }
    // The progress callback holds this variable by reference. The loop below sets it again before
    // each run, so a trial's time counts from the start of its own run and not from here.
    auto runStart = std::chrono::steady_clock::now();
    bench::MorvatCase benchCase(shape, [&runStart](int trial, double x) {
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
        // The 17 significant digits let a double survive the trip through text unchanged.
        std::printf("progress %d %.3f %.17g\n", trial, t, x);
        // Standard output is a pipe here and therefore fully buffered. Without the flush, a case
        // killed in the middle of a trial would take its last progress lines with it.
        std::fflush(stdout);
    });
    std::string error;
    // This has to come before the peers, because it makes the folder that shapelyBisection is
    // given below.
    if (!benchCase.prepare(options.module, error)) {
        std::printf("error %s\n", error.c_str());
        return 1;
    }
    if (options.keep) benchCase.keepFolder();
    // A case stopped from outside cannot clean up; the driver removes the folder then.
    std::printf("folder %s\n", benchCase.folder().c_str());

    // The peers first, so that a case stopped in Morvat still has them.
    const std::vector<bench::Point> polygon = bench::polygonOf(shape, kSegmentsPerArc);
    // A failure ends the GEOS runs but not the case. The runs already reported stay valid, and
    // Morvat is still measured.
    for (int i = 0; i < options.repeat; ++i) {
        bench::PeerRun peer;
        if (!bench::geosBisection(polygon, bench::kBenchSettings, peer, error)) {
            std::printf("geos_error %s\n", error.c_str());
            break;
        }
        std::printf("geos seconds=%.6f trials=%d found=%d x=%.17g\n", peer.seconds, peer.trials,
                    peer.found ? 1 : 0, peer.x);
    }
    std::vector<bench::PeerRun> shapelyRuns;
    if (bench::shapelyBisection(polygon, bench::kBenchSettings, options.repeat, benchCase.folder(),
                                shapelyRuns, error)) {
        for (const bench::PeerRun& peer : shapelyRuns)
            std::printf("shapely seconds=%.6f trials=%d found=%d x=%.17g\n", peer.seconds,
                        peer.trials, peer.found ? 1 : 0, peer.x);
    } else {
        std::printf("shapely_error %s\n", error.c_str());
    }
    // The driver starts its stopped-at clock when this line arrives. The memory figure is the peak
    // so far, with the drawing, the module and the peers' work included, so it is the level from
    // which Morvat's own growth is read.
    std::printf("ready rss_kb=%ld exact=%.17g\n", peakKilobytes(), shape.exactX);
    std::fflush(stdout);

    double spent = 0.0;
    // The first run is made whatever it costs. Later ones start only while the time spent is below
    // the budget: with a budget of 30, runs of 20 seconds stop after the second (20, then 40),
    // while runs of 12 seconds reach a third (24 is still below 30).
    for (int i = 0; i < options.repeat && (i == 0 || spent < options.budget); ++i) {
        runStart = std::chrono::steady_clock::now();
        const bench::RunFigures f = benchCase.run();
        spent += f.seconds;
        std::printf(
            "run seconds=%.6f trials=%d trace=%d other=%d printed=%d printedX=%.6f line=%d "
            "lineX=%.17g leftovers=%d peak_kb=%ld\n",
            f.seconds, f.trials, f.traceCommands, f.otherCommands, f.printed ? 1 : 0, f.printedX,
            f.haveLine ? 1 : 0, f.lineX, f.leftovers, peakKilobytes());
        std::fflush(stdout);
    }
    // The driver's reader has no branch for this line and passes over it; it serves someone
    // running a single case by hand.
    std::printf("done peak_kb=%ld\n", peakKilobytes());
    return 0;
}

// --- The driver: one case process after another, and the table of their reports. -----------

// What a peer's runs gave: the median time, the trials and X of the runs, or why it did not run.
struct PeerReport {
    // One entry per run, whereas the fields below keep the values of the last run read. An empty
    // list means that the peer gave no result, and error may then say why.
    std::vector<double> seconds;
    int trials = 0;
    bool found = false;
    double x = 0.0;
    std::string error;
};

// readReportLine fills this from the case's output, runCaseProcess adds what only the driver can
// know (the stop, the exit usage), and printRow turns it into a row. A non-empty error makes the
// whole row a failure, and a peakKb of 0 means that no run has reported a peak yet.
struct CaseReport {
    std::string shape;
    int edges = 0;
    std::string error;
    long readyKb = 0, peakKb = 0;
    double exactX = 0.0;
    std::string folder;  // the case's temporary folder
    std::vector<double> seconds;
    std::vector<int> trials;
    int trace = 0, other = 0;
    bool printed = false, line = false;
    double lineX = 0.0;
    int leftovers = 0;
    bool timedOut = false;
    int lastTrial = 0;         // the trial running when the case was stopped
    double lastTrialAt = 0.0;  // when that trial began, seconds into the run
    double stoppedAt = 0.0;    // seconds from the case's readiness to its stop
    PeerReport geos, shapely;
};

// The space before the key and the equals sign after it make the match exact: "line" does not
// match "lineX=", and "x" does not match the end of a longer key. In "run seconds=1.5" the match
// is at 3, and 3 + 7 + 2 = 12 is where the number starts. A missing key reads as 0.
double field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? 0.0 : std::atof(line.c_str() + at + key.size() + 2);
}

// Called once per run of the peer: the time is added to the list, the other figures replace those
// of the run before.
void readPeerLine(const std::string& line, PeerReport& peer) {
    peer.seconds.push_back(field(line, "seconds"));
    peer.trials = static_cast<int>(field(line, "trials"));
    peer.found = field(line, "found") != 0.0;
    peer.x = field(line, "x");
}

// The first word, with its space, decides what a line is, so "geos " and "geos_error " stay apart.
// The numbers given to substr are the lengths of these prefixes and must change with them. Lines
// with another first word are ignored, so stray output on the pipe does no harm.
void readReportLine(const std::string& line, CaseReport& report) {
    if (line.rfind("geos ", 0) == 0) {
        readPeerLine(line, report.geos);
    } else if (line.rfind("shapely ", 0) == 0) {
        readPeerLine(line, report.shapely);
    } else if (line.rfind("geos_error ", 0) == 0) {
        report.geos.error = line.substr(11);
    } else if (line.rfind("shapely_error ", 0) == 0) {
        report.shapely.error = line.substr(14);
    } else if (line.rfind("progress ", 0) == 0) {
        // The line is sent when a trial's scan line is drawn, so it names a trial that has begun
        // and not one that has finished. The X at its end is not read.
        std::sscanf(line.c_str(), "progress %d %lf", &report.lastTrial, &report.lastTrialAt);
    } else if (line.rfind("ready ", 0) == 0) {
        report.readyKb = static_cast<long>(field(line, "rss_kb"));
        report.exactX = field(line, "exact");
    } else if (line.rfind("run ", 0) == 0) {
        report.seconds.push_back(field(line, "seconds"));
        report.trials.push_back(static_cast<int>(field(line, "trials")));
        report.trace = static_cast<int>(field(line, "trace"));
        report.other = static_cast<int>(field(line, "other"));
        report.printed = field(line, "printed") != 0.0;
        report.line = field(line, "line") != 0.0;
        report.lineX = field(line, "lineX");
        // Leftovers add up over the runs, unlike the figures above, so that one untidy run is
        // enough to spoil the result column.
        report.leftovers += static_cast<int>(field(line, "leftovers"));
        // The first run's peak: later runs add the erased entities of the runs before.
        if (report.seconds.size() == 1) report.peakKb = static_cast<long>(field(line, "peak_kb"));
    } else if (line.rfind("folder ", 0) == 0) {
        report.folder = line.substr(7);
    } else if (line.rfind("error ", 0) == 0) {
        report.error = line.substr(6);
    }
}

// Starts this program again with --case, reads its report through a pipe until the pipe ends or
// the time is up, then reaps it. A failure comes back in the report's error, so that the driver
// can go on with the next case.
CaseReport runCaseProcess(const char* self, const std::string& shape, int edges,
                          const Options& options) {
    CaseReport report;
    report.shape = shape;
    report.edges = edges;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        report.error = "no pipe";
        return report;
    }
    const std::string edgeText = std::to_string(edges);
    const std::string repeatText = std::to_string(options.repeat);
    const std::string budgetText = std::to_string(options.budget);
    const pid_t child = fork();
    if (child == 0) {
        // The report goes through standard output, so the pipe's write end takes its place. Both
        // original descriptors can then be closed; the copy made by dup2 stays open across execl.
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(self, self, "--case", shape.c_str(), edgeText.c_str(), "--repeat", repeatText.c_str(),
              "--budget", budgetText.c_str(), "--module", options.module.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and the stdio buffers
        // inherited from the driver. The driver then sees the pipe end without a run and reports
        // that the case ended early.
        _exit(127);
    }
    // As long as the driver held its own copy of the write end, read would never report the end of
    // the pipe, even after the case had exited.
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        report.error = "no process";
        return report;
    }

    // The limit counts from the start of the process, so preparing the drawing and running the
    // peers use it up too. stoppedAt counts from the ready line instead.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(options.timeout);
    // Holds the start of a line whose end has not arrived yet.
    std::string pending;
    auto ready = std::chrono::steady_clock::now();
    for (;;) {
        const double left =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        // SIGKILL cannot be caught, so the case runs no destructors, and its folder is left for
        // the removal below.
        if (left <= 0.0) {
            kill(child, SIGKILL);
            report.timedOut = true;
            report.stoppedAt =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - ready).count();
            break;
        }
        pollfd wait{pipeEnds[0], POLLIN, 0};
        // Waits at most about a second, so that the deadline is checked again even when the case
        // is silent: 50 seconds left gives 1001 ms, 0.25 left gives 251 ms. The added 1 keeps a
        // tiny remainder from becoming a wait of 0 that spins. A timeout and an interrupted call
        // both just go round again.
        if (poll(&wait, 1, static_cast<int>(std::min(left, 1.0) * 1000) + 1) <= 0) continue;
        char buffer[4096];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        // 0 means that the write end is closed, normally because the case has exited.
        if (got <= 0) break;
        pending.append(buffer, static_cast<size_t>(got));
        // One read may bring several lines or only part of one. Complete lines are taken off the
        // front, and a rest such as "run seco" waits for the next read.
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            if (line.rfind("ready ", 0) == 0) ready = std::chrono::steady_clock::now();
            readReportLine(line, report);
            pending.erase(0, end + 1);
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // Reaps the case, so that no zombie stays behind, and gets the usage of this one child.
    // getrusage with RUSAGE_CHILDREN would give the largest peak among all the cases so far.
    wait4(child, &status, 0, &usage);
    // No run was completed, so the peak of the whole process stands in for that of the first run.
    if (report.peakKb == 0) report.peakKb = usage.ru_maxrss;
    // Done after wait4, when the killed process is gone and can no longer write into the folder.
    if (report.timedOut && !options.keep && !report.folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(report.folder, ignored);
    }
    if (!report.timedOut && report.error.empty() && report.seconds.empty())
        report.error = "the case process ended early";
    return report;
}

// Takes a copy, because it sorts. The list must not be empty: n = 0 would index before its start,
// and the callers check for that first. 3, 1, 2 gives 2, and 1, 2, 4, 8 gives (2 + 4) / 2 = 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

// These are 20 columns. printRow fills the first 14 and printPeers the last 6, so a column added
// here needs a cell at the same place in each of their branches.
void printHeader() {
    std::printf(
        "| shape | edges | runs | s per run | trials | ms per trial | tracing cmds | other cmds "
        "| MB before | MB peak | result | X | exact X | X error | GEOS ms | Morvat / GEOS "
        "| GEOS trials | GEOS X error | shapely ms | Morvat / shapely |\n"
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|---:"
        "|---:|---:|\n");
}

// The peer columns: its time, and Morvat's time over it (at least, for a stopped case).
void printPeer(const PeerReport& peer, double morvatSeconds, bool stopped) {
    // Both branches print exactly two cells, which keeps the columns after them in line.
    if (peer.seconds.empty()) {
        std::printf(" %s | |", peer.error.empty() ? "not run" : peer.error.c_str());
        return;
    }
    // Both times are in seconds: 3 s of Morvat over a median of 0.002 s prints 1500.0. For a
    // stopped case Morvat's time is only a lower bound, hence the "> " before the ratio.
    const double seconds = median(peer.seconds);
    std::printf(" %.3g | %s%.1f |", seconds * 1000, stopped ? "> " : "", morvatSeconds / seconds);
}

// Ends the row that printRow began, with the line break included.
void printPeers(const CaseReport& r, double morvatSeconds, bool stopped) {
    printPeer(r.geos, morvatSeconds, stopped);
    // GEOS's trials and how far its X lies from the exact one (the arcs' segments move it).
    if (r.geos.seconds.empty())
        std::printf(" | |");
    else
        std::printf(" %d%s | %.1e |", r.geos.trials, r.geos.found ? "" : " (not found)",
                    std::fabs(r.geos.x - r.exactX));
    printPeer(r.shapely, morvatSeconds, stopped);
    std::printf("\n");
}

// There are three kinds of row: a failed case with its error, a case stopped before its first run
// was complete, and a measured case. A case stopped in a later run counts as measured and shows
// the runs it completed.
void printRow(const CaseReport& r) {
    std::printf("| %s | %d | ", r.shape.c_str(), r.edges);
    if (!r.error.empty()) {
        std::printf("failed: %s |\n", r.error.c_str());
        return;
    }
    if (r.timedOut && r.seconds.empty()) {
        // Trials before the one running at the stop were complete.
        const int done = std::max(r.lastTrial - 1, 0);
        // lastTrialAt is when the running trial began, so it is also the time the finished ones
        // took: trial 5 begun at 2.0 s gives 4 done at 500 ms each. With none done there is
        // nothing to divide by.
        const std::string perTrial =
            done ? std::to_string(static_cast<int>(r.lastTrialAt * 1000 / done)) : std::string("?");
        std::printf(
            "0 | > %.0f | %d done | %s | | | %.0f | %.0f | stopped in trial %d |"
            " | %.9f | |",
            r.stoppedAt, done, perTrial.c_str(), r.readyKb / 1024.0, r.peakKb / 1024.0, r.lastTrial,
            r.exactX);
        printPeers(r, r.stoppedAt, true);
        return;
    }
    // The list cannot be empty here: a case without runs has either an error or a stop, and both
    // have returned above.
    const double seconds = median(r.seconds);
    const int trials = r.trials.front();
    const bool same =
        std::all_of(r.trials.begin(), r.trials.end(), [trials](int t) { return t == trials; });
    // All three must hold: the printed figures, the dividing line in the drawing, and nothing else
    // left behind by any run.
    const bool ok = r.printed && r.line && r.leftovers == 0;
    std::printf("%zu | %.3f | %d%s | %.1f | %d | %d | %.0f | %.0f | %s | %.9f | %.9f | %.1e |",
                r.seconds.size(), seconds, trials, same ? "" : " (varies)",
                trials ? seconds * 1000 / trials : 0.0, r.trace, r.other, r.readyKb / 1024.0,
                r.peakKb / 1024.0, ok ? "ok" : (r.printed ? "printed, leftovers" : "no result"),
                r.lineX, r.exactX, r.line ? std::fabs(r.lineX - r.exactX) : NAN);
    printPeers(r, seconds, false);
}

// Returns false for an unknown option and also for one whose value is missing, since "--repeat" at
// the end fails its own test and falls through to the last branch. When an option is given twice,
// the later one wins.
bool parseOptions(int argc, char** argv, Options& options, std::string& caseShape, int& caseEdges) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--case" && i + 2 < argc) {
            caseShape = argv[++i];
            caseEdges = std::atoi(argv[++i]);
        } else if (arg == "--shapes" && hasValue) {
            options.shapes = split(argv[++i]);
        } else if (arg == "--edges" && hasValue) {
            options.edges.clear();
            for (const std::string& e : split(argv[++i]))
                options.edges.push_back(std::atoi(e.c_str()));
        } else if (arg == "--repeat" && hasValue) {
            // atoi gives 0 for text that is not a number. At least one run is needed, or the case
            // would have nothing to report.
            options.repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--budget" && hasValue) {
            options.budget = std::atof(argv[++i]);
        } else if (arg == "--timeout" && hasValue) {
            options.timeout = std::atof(argv[++i]);
        } else if (arg == "--keep") {
            options.keep = true;
        } else if (arg == "--module" && hasValue) {
            options.module = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// The program plays both parts: with --case it measures one case in this process, otherwise it
// drives one such process per shape and edge count.
int main(int argc, char** argv) {
    Options options;
    std::string caseShape;
    int caseEdges = 0;
    if (!parseOptions(argc, argv, options, caseShape, caseEdges)) {
        std::fprintf(stderr,
                     "usage: %s [--shapes regular,stretched,arcs,comb,star,crowded] [--edges "
                     "8,64,512,2048]\n"
                     "       [--repeat N] [--budget SECONDS] [--timeout SECONDS] [--module FILE]\n"
                     "       [--case SHAPE EDGES [--keep]]   (one case in this process)\n",
                     argv[0]);
        return 2;
    }
    if (!caseShape.empty()) return runCase(caseShape, caseEdges, options);

    char self[4096];
    // argv[0] may be a bare name found through PATH, which execl does not search, so the path is
    // taken from the system. readlink adds no terminator, hence the byte kept free for it.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        std::fprintf(stderr, "cannot find this program's own file\n");
        return 1;
    }
    self[length] = '\0';
    printHeader();
    std::fflush(stdout);
    for (const std::string& shape : options.shapes)
        for (int edges : options.edges) {
            // Each call returns only after its case process has been reaped, so cases never
            // overlap and do not compete for the processor.
            printRow(runCaseProcess(self, shape, edges, options));
            std::fflush(stdout);
        }
    return 0;
}
