// Golden files: compares, writes the actual text beside the golden file on a mismatch, or
// refreshes the golden file when UPDATE_GOLDEN=1.
#include "GoldenFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace programtest {
namespace {

// MatchesGoldenFile first asks the environment which of two paths to take. A refresh writes the
// new text over the golden file without reading the old one; a check reads it and compares the two
// strings byte for byte, in binary mode, so a CR or a final newline counts as a difference. Either
// path drops the actual file on success, so one that remains belongs to a failed check.
bool updating() {
    const char* update = std::getenv("UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // The flush pushes buffered text out before the state is tested, so a failed open and a failed
    // write both come back as false.
    return static_cast<bool>(out.flush());
}

// "dir/name.txt" -> "dir/name.actual.txt".
std::string actualPath(const std::string& goldenPath) {
    fs::path path(goldenPath);
    return (path.parent_path() / (path.stem().string() + ".actual" + path.extension().string()))
        .string();
}

// Where the two texts part: "line N: expected "...", got "..."".
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected), b(actual);
    std::string lineA, lineB;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        // The caller passes unequal texts, so equal lines to the end leave only the final newline:
        // "a\n" and "a" both yield the single line "a".
        if (!moreA && !moreB) return "they differ only in line ends";
        if (moreA != moreB || lineA != lineB) {
            return "line " + std::to_string(number) + ": expected " +
                   (moreA ? "\"" + lineA + "\"" : "the end") + ", got " +
                   (moreB ? "\"" + lineB + "\"" : "the end");
        }
    }
}

}  // namespace

::testing::AssertionResult MatchesGoldenFile(const std::string& goldenPath,
                                             const std::string& actual) {
    const std::string actualFile = actualPath(goldenPath);
    if (updating()) {
        fs::remove(actualFile);
        if (!writeFile(goldenPath, actual))
            return ::testing::AssertionFailure() << "cannot write " << goldenPath;
        std::cout << "Wrote " << goldenPath << "\n";
        return ::testing::AssertionSuccess();
    }
    std::string expected;
    // Kept apart from the comparison, so that a missing golden file does not pass as equal to an
    // empty actual text.
    const bool found = readFile(goldenPath, expected);
    if (found && expected == actual) {
        fs::remove(actualFile);  // left over from an earlier mismatch
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (found)
        failure << goldenPath << " differs, " << firstDifference(expected, actual);
    else
        failure << goldenPath << " is missing";
    if (writeFile(actualFile, actual))
        failure << "; the actual output is in " << actualFile;
    else
        failure << "; cannot write the actual output to " << actualFile;
    return failure << ". After an intended change, UPDATE_GOLDEN=1 refreshes the golden files.";
}

}  // namespace programtest
