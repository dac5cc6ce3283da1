// Drawings written by another program (ezdxf) come back from cadhost with everything they
// held: opened, one held entity changed, one erased, one added, saved, and compared with the
// original through ezdxf by compare.py beside the fixtures. Layer names in every code page,
// and in bytes of another code page than the file names.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "cadhost/dxf/DxfTestSupport.h"
#include "dbsymtab.h"
#include "editor/Application.h"
#include "os/Utf8.h"
#include "program/ProgramFiles.h"
#include "support/TestEntities.h"

namespace dxftest {
namespace {

const char* const kPython = "/usr/bin/python3";
const std::wstring kUnicodeLayer = L"\u00DCn\u00EFc\u00F8d\u00E9-\u5C64";  // Ünïcødé-層

std::string keptFixture(const std::string& name) {
    return fixture("kept/" + name);
}

bool haveEzdxf() {
    return std::system((std::string(kPython) + " -c 'import ezdxf' 2>/dev/null").c_str()) == 0;
}

// Runs compare.py on the original and the saved drawing; its exit status and what it printed.
int compareDrawings(const ScratchFolder& scratch, const std::string& original,
                    const std::string& saved, const std::string& expected, std::string& report) {
    const std::string command = std::string(kPython) + " " + keptFixture("compare.py") + " " +
                                original + " " + saved + " " + expected + " >" +
                                scratch.path("compare.txt") + " 2>&1";
    const int raw = std::system(command.c_str());
    report = readFile(scratch.path("compare.txt"));
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The $HANDSEED of the file.
std::string headerSeed(const std::string& path) {
    const std::string text = readFile(path), name = "$HANDSEED\n  5\n";
    const size_t at = text.find(name);
    if (at == std::string::npos) return "0";
    const size_t from = at + name.size();
    return text.substr(from, text.find('\n', from) - from);
}

bool hasLayer(AcDbDatabase& database, const std::wstring& name) {
    AcDbLayerTable* table = nullptr;
    if (database.getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
    const bool found = table->has(name.c_str());
    table->close();
    return found;
}

struct RoundTrip {
    const char* name;
    const char* fixture;
    const char* erased;  // the handle of the line at 0,5, which the script erases
    const char* closed;  // the handle of the polyline with widths, which PEDIT closes
    const char* version;
    bool groupRefersToErased;  // a GROUP (R2000 and later) holds the erased line
    // The handle of the old-style polyline with widths at 60,10 that PEDIT closes, which
    // comes back as a lightweight one; empty where there is none.
    const char* lightweight;
    bool movesHatch;  // the test moves the hatch with an island at 80,0 (R2000 and later)
};

const RoundTrip kRoundTrips[] = {
    {"R12", "r12.dxf", "42", "44", "AC1009", false, "", false},
    {"R2000", "r2000.dxf", "44", "46", "AC1015", true, "69", true},
    {"R2010", "r2010.dxf", "44", "46", "AC1024", true, "69", true},
    {"R2018", "r2018.dxf", "44", "46", "AC1032", true, "69", true},
};

void PrintTo(const RoundTrip& row, std::ostream* out) {
    *out << row.name;
}

class KeptDrawing : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(KeptDrawing, SaveKeepsEverythingButTheChanges) {
    if (!haveEzdxf()) GTEST_SKIP() << "ezdxf is missing: install python3-ezdxf to compare";
    const RoundTrip& row = GetParam();
    ScratchFolder scratch(std::string("kept-") + row.name);
    const std::string original = keptFixture(row.fixture), copy = scratch.path(row.fixture);
    std::filesystem::copy_file(original, copy);

    cadhost::Application app;
    std::wstring why;
    ASSERT_TRUE(cadhost::openDrawingDocument(app, copy, why)) << cadhost::toUtf8(why);
    EXPECT_TRUE(hasLayer(*app.database(), kUnicodeLayer));
    const std::wstring closeOldStyle = *row.lightweight ? L"PEDIT\n65,10\nC\n\n" : L"";
    const std::wstring moveHatch = row.movesHatch ? L"MOVE\n80,5\n\n0,0\n0,-1\n" : L"";
    // The arc and circle seen from -Z (at -150,0 and -170,0) are moved by nothing.
    const std::wstring touchDown = L"MOVE\n-153.5355,3.5355\n-168,0\n\n0,0\n0,0\n";
    ASSERT_TRUE(app.runScript(L"ERASE\n0,5\n\nPEDIT\n5,10\nC\n\n" + closeOldStyle + moveHatch +
                                  touchDown + L"LINE\n100,100\n110,110\n\nSAVE\n",
                              L"edit"));
    const std::wstring transcript = app.transcriptText();
    const std::wstring warning =
        L"The saved drawing is inconsistent: the GROUP with handle 68 refers to the erased "
        L"entity 44.";
    EXPECT_EQ(transcript.find(warning) != std::wstring::npos, row.groupRefersToErased)
        << cadhost::toUtf8(transcript);

    std::string report;
    std::string expected =
        std::string("--erased ") + row.erased + " --closed " + row.closed + " --new LINE";
    if (*row.lightweight) expected += std::string(" --lightweight ") + row.lightweight;
    EXPECT_EQ(compareDrawings(scratch, original, copy, expected, report), 0) << report;
    EXPECT_NE(readFile(copy).find(std::string("$ACADVER\n  1\n") + row.version), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Versions, KeptDrawing, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

struct FileHandle {
    const char* fixture;
    const wchar_t* pick;  // a point on the entity
    const char* handle;   // its handle in the file
    const wchar_t* cls;
};

const FileHandle kFileHandles[] = {
    {"r12.dxf", L"23,0", "43", L"AcDbCircle"},      {"r12.dxf", L"5,10", "44", L"AcDbPolyline"},
    {"r2000.dxf", L"5,0", "43", L"AcDbLine"},       {"r2000.dxf", L"23,0", "45", L"AcDbCircle"},
    {"r2000.dxf", L"65,10", "69", L"AcDbPolyline"},  // an old-style polyline
    {"r2018.dxf", L"35,10", "47", L"AcDbPolyline"},
};

// An entity read from a file reports the handle it has there, in LIST and through the handle's
// lookup; a new one the handle the save gives it, above the file's seed.
TEST(KeptDrawingHandles, AreTheFilesHandles) {
    for (const FileHandle& row : kFileHandles) {
        SCOPED_TRACE(std::string(row.fixture) + " " + row.handle);
        ScratchFolder scratch("handles");
        const std::string copy = scratch.path(row.fixture);
        std::filesystem::copy_file(keptFixture(row.fixture), copy);
        cadhost::Application app;
        std::wstring why;
        ASSERT_TRUE(cadhost::openDrawingDocument(app, copy, why)) << cadhost::toUtf8(why);
        const std::wstring handle = cadhost::fromUtf8(row.handle);
        ASSERT_TRUE(app.runScript(std::wstring(L"LIST\n") + row.pick + L"\n\n", L"list"));
        EXPECT_NE(app.transcriptText().find(L"Handle = " + handle + L"\n"), std::wstring::npos)
            << cadhost::toUtf8(app.transcriptText());
        AcDbObjectId id;
        ASSERT_EQ(app.database()->getAcDbObjectId(id, false,
                                                  AcDbHandle(std::stoull(row.handle, nullptr, 16))),
                  Acad::eOk);
        EXPECT_EQ(testsupport::className(id), row.cls);

        ASSERT_TRUE(app.runScript(L"LINE\n100,100\n110,110\n\nLIST\nL\n\nSAVE\n", L"new"));
        const std::wstring transcript = app.transcriptText();
        const size_t at = transcript.rfind(L"Handle = ");
        ASSERT_NE(at, std::wstring::npos);
        const std::wstring added = transcript.substr(at + 9, transcript.find(L'\n', at) - at - 9);
        const std::string text = readFile(copy);
        EXPECT_NE(text.find("\nLINE\n  5\n" + cadhost::toUtf8(added) + "\n"), std::string::npos)
            << cadhost::toUtf8(added);
        const unsigned long long value = std::stoull(cadhost::toUtf8(added), nullptr, 16);
        EXPECT_GE(value, std::stoull(headerSeed(keptFixture(row.fixture)), nullptr, 16));
        EXPECT_GT(std::stoull(headerSeed(copy), nullptr, 16), value);
    }
}

struct VersionChange {
    const char* name;
    const char* fixture;  // empty: a new drawing
    const char* script;   // what is drawn before SAVEAS
    const char* version;  // the answer to SAVEAS's format prompt
    const char* acadver;  // in the saved file; empty: nothing saved
    bool keepsMtext;      // the fixture's MTEXT is in the saved file
    const wchar_t* said;  // on the transcript
};

const VersionChange kVersionChanges[] = {
    {"R2000ToR2018", "r2000.dxf", "", "R2018", "AC1032", true, L"Drawing saved as"},
    {"R2010ToR12", "r2010.dxf", "ERASE\n80,5\n\n", "R12", "AC1009", false,  // no hatch in R12
     L"was left out: it cannot be carried between R12 and R2000 or later."},
    {"EllipseToR12", "", "ELLIPSE\n0,0\n10,0\n3\n", "R12", "", false,
     L"an R12 file cannot hold the drawing's AcDbEllipse (R12 has lines, circles, arcs and "
     L"polylines only): save as R2000 or later"},
};

void PrintTo(const VersionChange& row, std::ostream* out) {
    *out << row.name;
}

class SaveAsVersion : public ::testing::TestWithParam<VersionChange> {};

// SAVEAS writes the version asked for; the parts kept from the file go along between R2000 and
// later versions, not into R12, and what R12 cannot hold is refused with the reason.
TEST_P(SaveAsVersion, WritesTheVersionAskedFor) {
    const VersionChange& row = GetParam();
    ScratchFolder scratch(std::string("saveas-") + row.name);
    const std::string saved = scratch.path("saved.dxf");
    cadhost::Application app;
    std::wstring why;
    if (*row.fixture)
        ASSERT_TRUE(cadhost::openDrawingDocument(app, keptFixture(row.fixture), why));
    else
        app.newDocument();
    app.runScript(
        cadhost::fromUtf8(std::string(row.script) + "SAVEAS\n" + row.version + "\n" + saved + "\n"),
        L"saveas");
    EXPECT_NE(app.transcriptText().find(row.said), std::wstring::npos)
        << cadhost::toUtf8(app.transcriptText());
    if (!*row.acadver) {
        EXPECT_FALSE(std::filesystem::exists(saved));
        return;
    }
    const std::string text = readFile(saved);
    EXPECT_NE(text.find(std::string("$ACADVER\n  1\n") + row.acadver), std::string::npos);
    EXPECT_EQ(text.find("\nMTEXT\n") != std::string::npos, row.keepsMtext);
}

INSTANTIATE_TEST_SUITE_P(Versions, SaveAsVersion, ::testing::ValuesIn(kVersionChanges),
                         [](const auto& info) { return std::string(info.param.name); });

struct Mislabelled {
    const char* name;
    const char* fixture;
    std::string layer;  // the layer name's bytes in the file, in another code page than it says
};

const Mislabelled kMislabelled[] = {
    {"Cp932InAnAnsi1252File", "cp932-as-1252.dxf", "\x90}\x96\xCA"},
    {"Cp1252InAnR2010File", "cp1252-as-utf8.dxf", "Caf\xE9"},
};

void PrintTo(const Mislabelled& row, std::ostream* out) {
    *out << row.name;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class MislabelledCodePage : public ::testing::TestWithParam<Mislabelled> {};

// Names in bytes the file's code page cannot read come back as they were: an unchanged save
// writes the file back as read, and a changed entity keeps its layer, no layer added.
TEST_P(MislabelledCodePage, NamesComeBackAsTheirBytes) {
    const Mislabelled& row = GetParam();
    ScratchFolder scratch(std::string("mislabelled-") + row.name);
    const std::string original = keptFixture(row.fixture), copy = scratch.path(row.fixture);
    std::filesystem::copy_file(original, copy);
    const std::string read = readFile(original);
    cadhost::Application app;
    std::wstring why;
    ASSERT_TRUE(cadhost::openDrawingDocument(app, copy, why)) << cadhost::toUtf8(why);
    ASSERT_TRUE(app.runScript(L"SAVE\n", L"unchanged"));
    EXPECT_TRUE(readFile(copy) == read) << "an unchanged save changed the file";

    ASSERT_TRUE(app.runScript(L"MOVE\n5,0\n\n0,0\n0,1\nSAVE\n", L"moved"));
    const std::string saved = readFile(copy);
    EXPECT_EQ(occurrences(saved, "\n  8\n" + row.layer + "\n"),
              occurrences(read, "\n  8\n" + row.layer + "\n"));
    EXPECT_EQ(occurrences(saved, "\n  2\n" + row.layer + "\n"), 1u);
    EXPECT_EQ(occurrences(saved, "\nLAYER\n"), occurrences(read, "\nLAYER\n"));
    EXPECT_NE(saved.find("\n 21\n1"), std::string::npos) << "the line did not move";
}

INSTANTIATE_TEST_SUITE_P(Files, MislabelledCodePage, ::testing::ValuesIn(kMislabelled),
                         [](const auto& info) { return std::string(info.param.name); });

struct CodePageCase {
    const char* name;
    const char* version;  // as SAVEAS takes it
    std::string stored;   // the layer name's bytes in the file
};

const CodePageCase kCodePages[] = {
    {"R12", "R12",
     "\xDCn\xEF"
     "c\xF8"
     "d\xE9-\\U+5c64"},
    {"R2000", "R2000",
     "\xDCn\xEF"
     "c\xF8"
     "d\xE9-\\U+5c64"},
    {"R2010", "R2010", "\u00DCn\u00EFc\u00F8d\u00E9-\u5C64"},
    {"R2018", "R2018", "\u00DCn\u00EFc\u00F8d\u00E9-\u5C64"},
};

void PrintTo(const CodePageCase& row, std::ostream* out) {
    *out << row.name;
}

class LayerNameCodePage : public ::testing::TestWithParam<CodePageCase> {};

// A name written in the file's code page (ANSI_1252 before R2007, with an escape for what
// it lacks; UTF-8 from R2007 on) and read back as it was.
TEST_P(LayerNameCodePage, IsWrittenInTheFilesCodePageAndReadBack) {
    const CodePageCase& row = GetParam();
    ScratchFolder scratch(std::string("codepage-") + row.name);
    const std::string path = scratch.path("names.dxf");
    {
        cadhost::Application app;
        app.newDocument();
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(app.database()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(kUnicodeLayer.c_str());
        AcDbObjectId id;
        ASSERT_EQ(table->add(id, layer), Acad::eOk);
        layer->close();
        table->close();
        ASSERT_TRUE(app.runScript(
            cadhost::fromUtf8(std::string("SAVEAS\n") + row.version + "\n" + path + "\n"),
            L"save"));
    }
    const std::string text = readFile(path);
    EXPECT_NE(text.find("\n  2\n" + row.stored + "\n"), std::string::npos);
    const bool utf8 = std::string(row.name) >= "R2007";
    EXPECT_EQ(text.find("$DWGCODEPAGE\n  3\nANSI_1252") != std::string::npos, !utf8);

    AcDbDatabase back;
    const ReadResult result = read(path, back);
    ASSERT_TRUE(result.ok) << cadhost::toUtf8(result.error);
    EXPECT_TRUE(hasLayer(back, kUnicodeLayer));
}

INSTANTIATE_TEST_SUITE_P(Versions, LayerNameCodePage, ::testing::ValuesIn(kCodePages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dxftest
