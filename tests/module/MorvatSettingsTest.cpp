// The settings file beside the module: its tolerance and trial limit, their defaults when
// the file or a key is missing, and what odd values do. Each trial puts one scan line into
// the drawing, so the scan lines the drawing has held count the trials. The view is the
// host's first one, 100 units high: the probe step is half a unit, and scan lines reach
// half a unit above the triangle's top (10); its own edges, rounded, may touch 10.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "MorvatTestSupport.h"
#include "support/Narrow.h"

namespace {

using namespace moduletest;

using testsupport::Narrow;

// Stands for the settings file the build ships beside the module.
const char* const kShippedFile = "shipped";

struct SettingsCase {
    const char* name;
    const char* settings;  // null: no settings file
    bool divides;
    int trials;  // scan lines drawn; -1: not fixed, see maxTrials
    int maxTrials;
    double tolerance;  // on |left - right| when the run divides
};

// Shows the case by its name in test listings.
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class MorvatSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

// The right triangle (0,0) (10,0) (0,10): no trial can halve it exactly, so a tolerance of 0
// is never met, while the first trial (X = 5: 37.5 against 12.5) misses anything below 25.
TEST_P(MorvatSettingsTest, TrialsAndToleranceFollowTheFile) {
    const SettingsCase& c = GetParam();
    const std::string shipped = ShippedSettings();
    Session session(std::string("settings-") + c.name,
                    c.settings == kShippedFile ? shipped.c_str() : c.settings);
    ASSERT_TRUE(session.loaded());
    session.addPolygonRegion({{0, 0}, {10, 0}, {0, 10}});
    session.run(L"Morvat\n5,0\n");
    const std::wstring transcript = session.transcript();
    const std::optional<Printed> printed = PrintedResult(transcript);
    EXPECT_EQ(printed.has_value(), c.divides) << Narrow(transcript);
    EXPECT_EQ(transcript.find(kAlert) != std::wstring::npos, !c.divides) << Narrow(transcript);
    EXPECT_EQ(Xlines(session).size(), c.divides ? 1u : 0u);
    const int trials = ScanLines(session, 10.25);
    if (c.trials >= 0) {
        EXPECT_EQ(trials, c.trials);
    } else {
        EXPECT_LE(trials, c.maxTrials);
    }
    if (printed) {
        EXPECT_LE(std::fabs(printed->left - printed->right), c.tolerance + 2e-6);
    }
    // Nothing of a failed search stays either.
    EXPECT_EQ(session.liveEntities().size(), c.divides ? 2u : 1u) << Narrow(transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MorvatSettingsTest,
    ::testing::Values(
        // Defaults: tolerance 0 and one trial more than the first.
        SettingsCase{"NoFile", nullptr, false, 2, 2, 0},
        SettingsCase{"NoSection", "[Other]\nEPS=100\nMAXLOOP=9\n", false, 2, 2, 0},
        SettingsCase{"MaxLoopZero", "[Region]\nEPS=1e-6\nMAXLOOP=0\n", false, 1, 1, 0},
        SettingsCase{"MaxLoopNegative", "[Region]\nEPS=1e-6\nMAXLOOP=-3\n", false, 1, 1, 0},
        SettingsCase{"MaxLoopFive", "[Region]\nEPS=1e-6\nMAXLOOP=5\n", false, 6, 6, 0},
        // Not a number: tolerance 0.
        SettingsCase{"EpsNotANumber", "[Region]\nEPS=abc\nMAXLOOP=2\n", false, 3, 3, 0},
        // A tolerance of 0.5 is met within a handful of trials.
        SettingsCase{"EpsHalf", "[Region]\nEPS=0.5\nMAXLOOP=30\n", true, -1, 31, 0.5},
        // 26 or more: the first trial already meets it.
        SettingsCase{"EpsHuge", "[Region]\nEPS=26\nMAXLOOP=30\n", true, 1, 1, 26},
        // A negative tolerance is never met.
        SettingsCase{"EpsNegative", "[Region]\nEPS=-1\nMAXLOOP=3\n", false, 4, 4, 0},
        // The settings as shipped divide it.
        SettingsCase{"Shipped", kShippedFile, true, -1, 61, 1e-6}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) {
        return std::string(info.param.name);
    });

// The file is read anew on every run.
TEST(MorvatSettings, ReadAnewOnEveryRun) {
    Session session("settings-reread", "[Region]\nEPS=1e-6\nMAXLOOP=0\n");
    ASSERT_TRUE(session.loaded());
    session.addPolygonRegion({{0, 0}, {10, 0}, {0, 10}});
    session.run(L"Morvat\n5,0\n");
    EXPECT_EQ(Xlines(session).size(), 0u);
    session.folder().writeSettings(ShippedSettings());
    session.run(L"Morvat\n5,0\n");
    EXPECT_EQ(Xlines(session).size(), 1u) << Narrow(session.transcript());
}

}  // namespace

namespace {

// A module folder whose path does not fit the module's buffers: the settings count as
// missing (tolerance 0, limit 1: two trials on the triangle) even though the file beside the
// module would allow only one, and no cut path is ever read or written.
struct LongFolderCase {
    const char* name;
    std::string folder;  // below the tests' work folder
};

// Shows the case by its name in test listings.
void PrintTo(const LongFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class MorvatLongFolderTest : public ::testing::TestWithParam<LongFolderCase> {};

TEST_P(MorvatLongFolderTest, SettingsCountAsMissing) {
    moduletest::Session session(GetParam().folder, "[Region]\nEPS=1e-6\nMAXLOOP=0\n");
    ASSERT_TRUE(session.loaded());
    session.addPolygonRegion({{0, 0}, {10, 0}, {0, 10}});
    session.run(L"WATCH\nMorvat\n5,0\n");
    EXPECT_EQ(moduletest::ScanLines(session, 10.25), 2);
    EXPECT_NE(session.transcript().find(moduletest::kAlert), std::wstring::npos);
    // The event log's path does not fit either: the reports are printed, nothing is written.
    EXPECT_NE(session.transcript().find(L"Entity Count"), std::wstring::npos);
    EXPECT_FALSE(std::filesystem::exists(session.folder().file("History.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MorvatLongFolderTest,
    ::testing::Values(
        // The whole path fits 516 characters, but its folder part not 256.
        LongFolderCase{"FolderPartOver255", "long-folder/" + std::string(250, 'f')},
        // The path itself is longer than 516 characters.
        LongFolderCase{"PathOver516", "long-path/" + std::string(200, 'p') + "/" +
                                          std::string(200, 'q') + "/" + std::string(200, 'r')}),
    [](const ::testing::TestParamInfo<LongFolderCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
