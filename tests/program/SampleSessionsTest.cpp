// The sample sessions end to end: each samples/divide-NAME[-more].scr run by the cadhost
// program on samples/NAME.dxf with the module loaded from its .arx, as the demo runs them; the
// transcript and the saved drawing are compared with tests/golden/<script>.txt and .dxf.
// After an intended change, UPDATE_GOLDEN=1 rewrites the golden files (README, Tests).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "GoldenFile.h"

namespace fs = std::filesystem;

namespace programtest {
namespace {

struct Sample {
    std::string name;     // the script's name without .scr, e.g. "divide-parcel-parts"
    std::string script;   // its path
    std::string drawing;  // the drawing it runs on
};

void PrintTo(const Sample& sample, std::ostream* out) {
    *out << sample.name;
}

// Every samples/divide-*.scr, in name order.
std::vector<Sample> Samples() {
    const std::string prefix = "divide-";
    std::vector<Sample> samples;
    for (const fs::directory_entry& entry : fs::directory_iterator(SAMPLES_DIR)) {
        const fs::path& path = entry.path();
        const std::string name = path.stem().string();
        if (path.extension() != ".scr" || name.rfind(prefix, 0) != 0) continue;
        const std::string drawing =
            name.substr(prefix.size(), name.find('-', prefix.size()) - prefix.size());
        samples.push_back({name, path.string(), std::string(SAMPLES_DIR) + "/" + drawing + ".dxf"});
    }
    std::sort(samples.begin(), samples.end(),
              [](const Sample& a, const Sample& b) { return a.name < b.name; });
    return samples;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A shell word holding text as it is.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// What differs between machines and runs and nothing else: the folders of the checkout, the
// build and the run, wherever they appear.
std::string WithoutFolders(std::string text, const std::string& work) {
    const std::vector<std::pair<std::string, std::string>> folders = {
        {work, "<work>"},
        {fs::path(ZOR4MORVAT_ARX).parent_path().string(), "<bin>"},
        {SAMPLES_DIR, "<samples>"}};
    for (const auto& [folder, placeholder] : folders) ReplaceAll(text, folder, placeholder);
    return text;
}

// The saved drawing without what differs between machines and runs: the folders, as above;
// the value of each 999 comment (it names the writing library and its version); and the values
// of the header's date and time variables ($TDCREATE, $TDUPDATE, $TDINDWG, ...).
std::string NormalisedDrawing(const std::string& dxf, const std::string& work) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = dxf.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(dxf.substr(start, end - start + 1));
    lines.push_back(dxf.substr(start));
    auto value = [](const std::string& line) {
        const size_t first = line.find_first_not_of(" \r\n");
        if (first == std::string::npos) return std::string();
        return line.substr(first, line.find_last_not_of(" \r\n") - first + 1);
    };
    auto replaceValue = [&](size_t line, const char* placeholder) {
        const size_t end = lines[line].find_last_not_of("\r\n");
        lines[line] = placeholder + lines[line].substr(end == std::string::npos ? 0 : end + 1);
    };
    // Group codes on even lines, their values on the odd ones.
    for (size_t code = 0; code + 1 < lines.size(); code += 2) {
        if (value(lines[code]) == "999") replaceValue(code + 1, "<comment>");
        if (value(lines[code]) == "9" && value(lines[code + 1]).rfind("$TD", 0) == 0 &&
            code + 3 < lines.size())
            replaceValue(code + 3, "<date>");
    }
    std::string text;
    for (const std::string& line : lines) text += line;
    return WithoutFolders(text, work);
}

class SampleSession : public ::testing::TestWithParam<Sample> {};

TEST_P(SampleSession, TranscriptAndSavedDrawingMatchTheGoldenFiles) {
    const Sample& sample = GetParam();
    const std::string work = std::string(TEST_BINARY_DIR) + "/sample-sessions/" + sample.name;
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string saved = work + "/" + sample.name + ".dxf";
    const std::string out = work + "/stdout.txt", err = work + "/stderr.txt";
    const std::string command = "cd " + Quoted(work) + " && " + Quoted(CADHOST_PROGRAM) + " " +
                                Quoted(sample.drawing) + " -l " + Quoted(ZOR4MORVAT_ARX) + " -s " +
                                Quoted(sample.script) + " -o " + Quoted(saved) + " < /dev/null > " +
                                Quoted(out) + " 2> " + Quoted(err);
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(err);
    EXPECT_EQ(ReadFile(err), "");

    const std::string golden = std::string(GOLDEN_DIR) + "/" + sample.name;
    EXPECT_TRUE(MatchesGoldenFile(golden + ".txt", WithoutFolders(ReadFile(out), work)));
    ASSERT_TRUE(fs::exists(saved)) << "no drawing saved";
    EXPECT_TRUE(MatchesGoldenFile(golden + ".dxf", NormalisedDrawing(ReadFile(saved), work)));
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleSession, ::testing::ValuesIn(Samples()),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A golden file whose sample was renamed or removed would otherwise stay unnoticed.
TEST(SampleSessions, EveryGoldenFileBelongsToASample) {
    const std::vector<Sample> samples = Samples();
    ASSERT_FALSE(samples.empty()) << "no divide-*.scr in " << SAMPLES_DIR;
    for (const fs::directory_entry& entry : fs::directory_iterator(GOLDEN_DIR)) {
        const std::string stem = entry.path().stem().string();
        if (stem.find(".actual") != std::string::npos) continue;
        EXPECT_TRUE(std::any_of(samples.begin(), samples.end(),
                                [&](const Sample& s) { return s.name == stem; }))
            << entry.path() << " has no sample script";
    }
}

}  // namespace
}  // namespace programtest
