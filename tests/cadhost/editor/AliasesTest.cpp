// Command aliases: the lines of an alias file, files read in turn, and aliases typed in scripts
// for built-in commands and for a module's, with the drawing they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "CaseName.h"
#include "EditorFixture.h"
#include "support/Pi.h"
#include "support/Reading.h"

namespace editortest {
namespace {

using testsupport::kPi;

struct AliasLine {
    const char* what;
    const wchar_t* text;
    const wchar_t* alias;    // the alias the line defines; null for a bad line
    const wchar_t* command;  // its command, or a part of the message for a bad line
};

class AliasLines : public ::testing::TestWithParam<AliasLine> {};

TEST_P(AliasLines, DefineAnAliasOrSayWhyNot) {
    const AliasLine& row = GetParam();
    cadhost::CommandAliases aliases;
    std::wstring why;
    const bool added = aliases.add(row.text, why);
    if (row.alias) {
        ASSERT_TRUE(added) << row.what;
        EXPECT_EQ(aliases.commandFor(row.alias), row.command) << row.what;
    } else {
        EXPECT_FALSE(added) << row.what;
        EXPECT_NE(why.find(row.command), std::wstring::npos) << row.what << ": " << why.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AliasLines,
    ::testing::Values(
        AliasLine{"plain", L"L, *LINE", L"L", L"LINE"},
        AliasLine{"spaces and lower case", L"  bo ,   *-BOUNDARY  ", L"BO", L"-BOUNDARY"},
        AliasLine{"looked up in any case", L"Pl,*PLINE", L"pL", L"PLINE"},
        AliasLine{"no comma", L"L *LINE", nullptr, L"ALIAS, *COMMAND"},
        AliasLine{"no star", L"L, LINE", nullptr, L"must begin with '*'"},
        AliasLine{"alias with a space", L"L L, *LINE", nullptr, L"not a name for an alias"},
        AliasLine{"empty alias", L", *LINE", nullptr, L"not a name for an alias"},
        AliasLine{"no command", L"L, *", nullptr, L"not a command name"},
        AliasLine{"command with a space", L"L, *LI NE", nullptr, L"not a command name"}),
    caseName<AliasLine>);

std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = std::string(TEST_BINARY_DIR) + "/AliasesTest." + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(AliasFiles, BadLinesAreReportedWithFileAndLineAndLaterFilesReplace) {
    cadhost::CommandAliases aliases;
    std::vector<std::wstring> reports;
    const auto report = [&reports](const std::wstring& text) { reports.push_back(text); };
    const std::string shipped =
        writeFile("shipped.pgp", "; comment\n\nL, *LINE\nC *CIRCLE\r\nCO, *COPY\r\n");
    ASSERT_TRUE(aliases.read(shipped, report));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(L"AliasesTest.shipped.pgp\", line 4: "), std::wstring::npos);
    EXPECT_NE(reports[0].find(L"the line is skipped."), std::wstring::npos);
    EXPECT_EQ(aliases.commandFor(L"C"), L"");
    EXPECT_EQ(aliases.commandFor(L"CO"), L"COPY");
    // The user's file, read after it, adds and replaces.
    const std::string own = writeFile("own.pgp", "\xEF\xBB\xBFL, *PLINE\nC, *CIRCLE\n");
    ASSERT_TRUE(aliases.read(own, report));
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(aliases.commandFor(L"L"), L"PLINE");
    EXPECT_EQ(aliases.commandFor(L"C"), L"CIRCLE");
    EXPECT_EQ(aliases.aliasesOf(L"copy"), std::vector<std::wstring>{L"CO"});
    // A file that is not there is no error to report (a user need not have one).
    EXPECT_FALSE(aliases.read(std::string(TEST_BINARY_DIR) + "/no-such.pgp", report));
    EXPECT_EQ(reports.size(), 1u);
}

// The aliases that ship beside the program, typed in scripts.
class ShippedAliases : public EditorFixture {
protected:
    ShippedAliases() {
        const std::string program = CADHOST_PROGRAM;
        const std::string file = program.substr(0, program.find_last_of('/') + 1) + "cadhost.pgp";
        EXPECT_TRUE(editor().aliases().read(file, [](const std::wstring& text) {
            ADD_FAILURE() << std::string(text.begin(), text.end());
        }));
    }
};

struct AliasDrawing {
    const char* what;
    const wchar_t* script;
    const wchar_t* className;
    double area, length;  // worked by hand; NaN where not checked
};

class AliasDrawings : public ShippedAliases, public ::testing::WithParamInterface<AliasDrawing> {};

// Exact closed forms: lines, arcs and circles are measured in closed form, to rounding.
constexpr double kTolerance = 1e-9;
const double kUnchecked = std::numeric_limits<double>::quiet_NaN();

TEST_P(AliasDrawings, DrawAsTheirCommandsDo) {
    const AliasDrawing& row = GetParam();
    ASSERT_TRUE(app.runScript(row.script, L"alias.scr")) << transcript();
    ASSERT_EQ(liveEntities().size(), 1u) << transcript();
    EXPECT_EQ(testsupport::className(liveEntities()[0]), row.className);
    testsupport::Reading<AcDbCurve> curve(liveEntities()[0]);
    ASSERT_TRUE(curve);
    double area = 0, length = 0;
    ASSERT_EQ(curve->getArea(area), Acad::eOk);
    ASSERT_EQ(curve->getLength(length), Acad::eOk);
    if (!std::isnan(row.area)) {
        EXPECT_NEAR(area, row.area, kTolerance);
    }
    if (!std::isnan(row.length)) {
        EXPECT_NEAR(length, row.length, kTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AliasDrawings,
    ::testing::Values(AliasDrawing{"L", L"L 0,0 10,0\n\n", L"AcDbLine", 0.0, 10.0},
                      AliasDrawing{"C", L"C 5,5 2\n", L"AcDbCircle", 4 * kPi, 4 * kPi},
                      AliasDrawing{"REC", L"REC 0,0 4,3\n", L"AcDbPolyline", 12.0, 14.0},
                      AliasDrawing{"PL", L"PL 0,0 4,0 4,4 C\n", L"AcDbPolyline", 8.0,
                                   8 + 4 * std::sqrt(2.0)},
                      // Through (0,0), (5,5), (10,0): centre (5,0), radius 5, a half circle.
                      AliasDrawing{"A", L"A 0,0 5,5 10,0\n", L"AcDbArc", 12.5 * kPi, 5 * kPi},
                      // Semi-axes 5 and 3.
                      AliasDrawing{"EL", L"EL 0,0 10,0 3\n", L"AcDbEllipse", 15 * kPi, kUnchecked},
                      AliasDrawing{"lower case", L"l 0,0 0,7\n\n", L"AcDbLine", 0.0, 7.0}),
    caseName<AliasDrawing>);

using EditingAliases = ShippedAliases;

TEST_F(EditingAliases, CopyEraseExplodeAndBoundaryByTheirAliases) {
    // A 4 x 3 rectangle copied by (10, 0), the copy exploded into its four lines, the original
    // erased, and the copy's area traced back by BO.
    ASSERT_TRUE(
        app.runScript(L"REC 0,0 4,3\nCO L  0,0 10,0\n\nX L\n\nE 0,0\n\nBO 12,1\n\n", L"edit.scr"))
        << transcript();
    const std::vector<AcDbObjectId> live = liveEntities();
    ASSERT_EQ(live.size(), 5u) << transcript();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(testsupport::className(live[i]), L"AcDbLine");
    testsupport::Reading<AcDbCurve> boundary(live[4]);
    ASSERT_TRUE(boundary);
    double area = 0;
    ASSERT_EQ(boundary->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 12.0, kTolerance);
}

TEST_F(EditingAliases, ACommandsOwnNameIsNeverAnAlias) {
    std::wstring why;
    ASSERT_TRUE(editor().aliases().add(L"LINE, *CIRCLE", why));
    ASSERT_TRUE(app.runScript(L"LINE 0,0 1,0\n\n", L"own.scr"));
    EXPECT_EQ(testsupport::className(liveEntities().at(0)), L"AcDbLine");
}

TEST_F(EditingAliases, AModulesCommandAnswersToItsAliasOnceTheModuleIsLoaded) {
    std::wstring why;
    ASSERT_TRUE(editor().aliases().add(L"TH, *TINYHELLO", why));
    EXPECT_FALSE(app.runScript(L"TH\n", L"before.scr"));
    EXPECT_NE(transcript().find(L"Unknown command \"TINYHELLO\"."), std::wstring::npos);
    ASSERT_TRUE(app.loadModule(L"" TINY_MODULE_ARX, why));
    app.clearTranscript();
    EXPECT_TRUE(app.runScript(L"th\n", L"after.scr"));
    EXPECT_NE(transcript().find(L"Tiny says hello from TINYHELLO."), std::wstring::npos)
        << transcript();
}

}  // namespace
}  // namespace editortest
