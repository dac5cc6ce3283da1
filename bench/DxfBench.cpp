// Opening and saving big drawings: a DXF file of N lines in the form other programs write
// (R2000, handles, owners, subclass markers) is written to a scratch folder, then read into a
// drawing and saved again, each timed, with the memory the process held at its peak.
// Run: build/bin/dxf_bench [N] (default 1000000). Not a test: ctest skips it.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dbobject.h"
#include "dxf/DrawingFile.h"
#include "dxf/KeptDrawing.h"
#include "os/Utf8.h"

namespace {

// The process's resident memory now and at its peak, in MB.
void memory(double& now, double& peak) {
    std::ifstream status("/proc/self/status");
    std::string key;
    now = peak = 0.0;
    while (status >> key) {
        double kb = 0.0;
        if (key == "VmRSS:" && status >> kb) now = kb / 1024.0;
        if (key == "VmHWM:" && status >> kb) peak = kb / 1024.0;
    }
}

void writeLines(const std::string& path, long count) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\n"
        "ANSI_1252\n  9\n$HANDSEED\n  5\n20\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n330\n0\n100\n"
        "AcDbSymbolTable\n 70\n1\n  0\nBLOCK_RECORD\n  5\n1F\n330\n1\n100\n"
        "AcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n  2\n*Model_Space\n"
        "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n",
        f);
    for (long i = 0; i < count; ++i) {
        const double x = static_cast<double>(i % 1000), y = static_cast<double>(i / 1000);
        std::fprintf(f,
                     "  0\nLINE\n  5\n%lX\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
                     " 10\n%g\n 20\n%g\n 30\n0.0\n 11\n%g\n 21\n%g\n 31\n0.0\n",
                     static_cast<unsigned long>(0x100 + i), x, y, x + 0.75, y + 0.5);
    }
    std::fputs("  0\nENDSEC\n  0\nEOF\n", f);
    std::fclose(f);
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dxf_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string in = (folder / "in.dxf").string(), out = (folder / "out.dxf").string();
    writeLines(in, count);
    double before = 0.0, peak = 0.0, now = 0.0;
    memory(before, peak);
    {
        AcDbDatabase database;
        std::wstring error, note;
        auto start = std::chrono::steady_clock::now();
        if (!cadhost::readDrawing(in, database, error, note)) {
            std::fprintf(stderr, "%s\n", cadhost::toUtf8(error).c_str());
            return 1;
        }
        const double open = seconds(start);
        malloc_trim(0);  // what the reading freed is not held
        memory(now, peak);
        const double held = now - before, openPeak = peak - before;
        std::printf(
            "%ld lines, file %.0f MB: open %.2f s (held %.0f MB, peak %.0f MB, %.0f "
            "bytes a line)\n",
            count, std::filesystem::file_size(in) / 1e6, open, held, openPeak,
            held * 1048576.0 / static_cast<double>(count));
        std::fflush(stdout);
        start = std::chrono::steady_clock::now();
        if (!cadhost::writeDrawing(out, database, error)) {
            std::fprintf(stderr, "%s\n", cadhost::toUtf8(error).c_str());
            return 1;
        }
        const double save = seconds(start);
        memory(now, peak);
        std::printf("save %.2f s (peak %.0f MB)\n", save, peak - before);
        // Where a line's bytes go: the kept object and its groups, the held-entity lists, the
        // database's own objects (the rest).
        const cadhost::KeptDrawing* kept = cadhost::keptDrawingOf(database);
        size_t groups = 0;
        for (const cadhost::DxfObject& o : kept->scan.objects) groups += o.packedSize();
        const double n = static_cast<double>(count);
        const double object = kept->scan.objects.capacity() * sizeof(cadhost::DxfObject) / n;
        const double lists =
            (kept->heldAs.capacity() + kept->held.capacity()) * sizeof(AcDbObjectId) / n;
        const double total = held * 1048576.0 / n;
        std::printf(
            "a line: kept object %.0f B + its groups %.0f B (heap blocks a little more), "
            "held lists %.0f B, database %.0f B\n",
            object, groups / n, lists, total - object - groups / n - lists);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
