// WATCH and CLEAR through the real ZOR4Morvat.arx: the reports with their exact texts, the
// running count, History.txt beside the module, and the reactor's life across drawings,
// CLEAR and unloading.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ModuleSession.h"
#include "editor/Application.h"
#include "support/Narrow.h"

namespace {

using namespace moduletest;

using testsupport::Narrow;

const std::wstring kBanner =
    L"  Added Database Reactor to acdbHostApplicationServices()->workingDatabase().\n";

std::wstring Hex32(unsigned long long value) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%x", static_cast<unsigned>(value & 0xFFFFFFFFu));
    return text;
}

// The object line the reactor prints for an object of this drawing.
std::wstring ObjectLine(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk) return L"?";
    wchar_t handle[17];
    object->objectHandle().getIntoAsciiBuffer(handle, 17);
    const std::wstring line = L"\n   (class==" + std::wstring(object->isA()->name()) +
                              L", handle==" + handle + L", id==" +
                              Hex32(static_cast<unsigned long long>(id.asOldId())) + L", db==" +
                              Hex32(reinterpret_cast<std::uintptr_t>(object->database())) + L")";
    object->close();
    return line;
}

std::wstring DbPart(AcDbDatabase& db) {
    return L" Db==" + Hex32(reinterpret_cast<std::uintptr_t>(&db)) + L"\n";
}

int Occurrences(const std::wstring& text, const std::wstring& piece) {
    int n = 0;
    for (size_t at = text.find(piece); at != std::wstring::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

class WatchTest : public ::testing::Test {
protected:
    WatchTest()
        : folder(std::string("watch-") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                 nullptr),
          session(folder) {}
    std::string history() { return ReadFile(folder.file("History.txt")); }
    AcDbObjectId addLine() {
        return session.append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)));
    }

    ModuleFolder folder;
    Session session;
};

TEST_F(WatchTest, ReportsAnAppendWithCountAndLogsIt) {
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(L"WATCH\n"));
    EXPECT_NE(session.transcript().find(kBanner), std::wstring::npos)
        << Narrow(session.transcript());
    session.clearTranscript();
    const AcDbObjectId line = addLine();
    const std::wstring expected = L"  Event: AcDbDatabaseReactor::objectAppended " +
                                  ObjectLine(line) + DbPart(session.db()) + L"Entity Count = 1\n";
    EXPECT_NE(session.transcript().find(expected), std::wstring::npos)
        << Narrow(session.transcript()) << "\nexpected:\n"
        << Narrow(expected);
    // Every appended object is one line, with the text stream's CR LF.
    const int appended = Occurrences(session.transcript(), L"::objectAppended ");
    std::string lines;
    for (int i = 0; i < appended; ++i) lines += "Add AcDbLine\r\n";
    EXPECT_EQ(history(), lines);
}

TEST_F(WatchTest, ReportsEraseUneraseAndModify) {
    ASSERT_TRUE(session.loaded());
    const AcDbObjectId line = addLine();  // before the watch: not counted
    ASSERT_TRUE(session.run(L"WATCH\n"));
    session.clearTranscript();

    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, line, AcDb::kForWrite), Acad::eOk);
    object->erase(Adesk::kTrue);
    object->close();
    EXPECT_NE(
        session.transcript().find(L"  Event: AcDbDatabaseReactor::objectErased " +
                                  ObjectLine(line) + DbPart(session.db()) + L"Entity Count = -1\n"),
        std::wstring::npos)
        << Narrow(session.transcript());

    session.clearTranscript();
    ASSERT_EQ(acdbOpenObject(object, line, AcDb::kForWrite, true), Acad::eOk);
    object->erase(Adesk::kFalse);
    object->close();
    EXPECT_NE(
        session.transcript().find(L"  Event: AcDbDatabaseReactor::object(Un)erased " +
                                  ObjectLine(line) + DbPart(session.db()) + L"Entity Count = 0\n"),
        std::wstring::npos)
        << Narrow(session.transcript());

    session.clearTranscript();
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, line, AcDb::kForWrite), Acad::eOk);
    entity->setColorIndex(1);
    entity->close();
    const std::wstring modified =
        L"  Event: AcDbDatabaseReactor::objectModified " + ObjectLine(line) + DbPart(session.db());
    EXPECT_NE(session.transcript().find(modified), std::wstring::npos)
        << Narrow(session.transcript());
    EXPECT_EQ(session.transcript().find(L"Entity Count"), std::wstring::npos);
    EXPECT_EQ(history(), "");  // erases, unerases and modifications are not logged
}

TEST_F(WatchTest, WatchTwiceKeepsOneReactor) {
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(L"WATCH\nWATCH\n"));
    EXPECT_EQ(Occurrences(session.transcript(), kBanner), 2);
    session.clearTranscript();
    addLine();
    EXPECT_EQ(Occurrences(session.transcript(), L"objectAppended \n   (class==AcDbLine"), 1)
        << Narrow(session.transcript());
}

TEST_F(WatchTest, ClearStopsTheReportsSilently) {
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(L"WATCH\n"));
    session.clearTranscript();
    ASSERT_TRUE(session.run(L"CLEAR\nCLEAR\n"));
    EXPECT_EQ(session.transcript().find(L"Event"), std::wstring::npos);
    EXPECT_EQ(session.transcript().find(L"Reactor"), std::wstring::npos);
    addLine();
    EXPECT_EQ(session.transcript().find(L"Event"), std::wstring::npos)
        << Narrow(session.transcript());
}

TEST_F(WatchTest, ClearWithoutWatchDoesNothing) {
    ASSERT_TRUE(session.loaded());
    session.clearTranscript();
    ASSERT_TRUE(session.run(L"CLEAR\n"));
    addLine();
    EXPECT_EQ(session.transcript().find(L"Event"), std::wstring::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.file("History.txt")));
}

TEST_F(WatchTest, CountRunsOnAcrossClearAndANewWatch) {
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(L"WATCH\n"));
    addLine();
    const int first = Occurrences(session.transcript(), L"::objectAppended ");
    ASSERT_GE(first, 1);
    ASSERT_TRUE(session.run(L"CLEAR\n"));
    addLine();  // not heard, not counted
    ASSERT_TRUE(session.run(L"WATCH\n"));
    session.clearTranscript();
    addLine();
    EXPECT_NE(session.transcript().find(L"Entity Count = " + std::to_wstring(first + 1) + L"\n"),
              std::wstring::npos)
        << Narrow(session.transcript());
}

// The reactor handed to two drawings' databases is detached from both by CLEAR in one of
// them, so no notification reaches a destroyed reactor.
TEST_F(WatchTest, ClearDetachesFromEveryWatchedDrawing) {
    ASSERT_TRUE(session.loaded());
    cadhost::Document& first = *session.app().currentDocument();
    ASSERT_TRUE(session.run(L"WATCH\n"));
    session.app().newDocument();
    ASSERT_TRUE(session.run(L"WATCH\nCLEAR\n"));
    session.app().setCurrent(first);
    session.clearTranscript();
    addLine();
    EXPECT_EQ(session.transcript().find(L"Event"), std::wstring::npos)
        << Narrow(session.transcript());
}

// A watched drawing that closes is forgotten; CLEAR afterwards touches only live databases.
TEST_F(WatchTest, ClosedDrawingIsForgotten) {
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(L"WATCH\n"));
    cadhost::Document& second = session.app().newDocument();
    ASSERT_TRUE(session.run(L"WATCH\n"));
    session.app().close(second);
    ASSERT_TRUE(session.run(L"CLEAR\n"));
    session.clearTranscript();
    addLine();
    EXPECT_EQ(session.transcript().find(L"Event"), std::wstring::npos);
}

// Unloading the module while it watches detaches the reactor first.
TEST_F(WatchTest, UnloadDetachesTheReactor) {
    ASSERT_TRUE(session.loaded());
    ASSERT_TRUE(session.run(L"WATCH\n"));
    std::wstring error;
    ASSERT_TRUE(session.app().unloadModule(Widen(folder.arxPath()), error)) << Narrow(error);
    session.clearTranscript();
    addLine();
    EXPECT_EQ(session.transcript().find(L"Event"), std::wstring::npos);
}

// A log that cannot be opened: the report is printed, nothing is written, nothing fails.
TEST_F(WatchTest, UnopenableLogIsSkipped) {
    ASSERT_TRUE(session.loaded());
    std::filesystem::create_directory(folder.file("History.txt"));
    ASSERT_TRUE(session.run(L"WATCH\n"));
    session.clearTranscript();
    addLine();
    EXPECT_NE(session.transcript().find(L"Entity Count = 1\n"), std::wstring::npos);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("History.txt")));
}

// An existing log keeps its lines; new ones are appended.
TEST_F(WatchTest, LogIsAppendedTo) {
    ASSERT_TRUE(session.loaded());
    {
        std::FILE* f = std::fopen(folder.file("History.txt").c_str(), "wb");
        std::fputs("Add Earlier\r\n", f);
        std::fclose(f);
    }
    ASSERT_TRUE(session.run(L"WATCH\n"));
    addLine();
    EXPECT_EQ(history().rfind("Add Earlier\r\nAdd AcDbLine\r\n", 0), 0u) << history();
}

// WATCH and CLEAR leave no open object and do not disturb Morvat in a watched drawing: its
// temporary entities are reported and logged like all others.
TEST_F(WatchTest, MorvatInAWatchedDrawingIsReported) {
    ASSERT_TRUE(session.loaded());
    folder.writeSettings(ShippedSettings());
    session.addPolygonRegion({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    ASSERT_TRUE(session.run(L"WATCH\nMorvat\n0,2.5\n"));
    const std::wstring transcript = session.transcript();
    EXPECT_NE(transcript.find(L"X axis of divide-line = 5.000000"), std::wstring::npos)
        << Narrow(transcript);
    EXPECT_NE(history().find("Add AcDbXline\r\n"), std::string::npos) << history();
    EXPECT_NE(history().find("Add AcDbLine\r\n"), std::string::npos) << history();  // scan line
    EXPECT_EQ(transcript.find(L"left open"), std::wstring::npos);
}

// The event log shows which command traced the probe areas: hatches when the region's
// boundary holds an ellipse, boundaries (polylines) otherwise.
struct TracingCase {
    const char* name;
    bool ellipse;
    const wchar_t* pick;
};

// Shows the case by its name in test listings.
void PrintTo(const TracingCase& c, std::ostream* os) {
    *os << c.name;
}

class WatchTracingTest : public WatchTest, public ::testing::WithParamInterface<TracingCase> {};

TEST_P(WatchTracingTest, LogShowsTheTracingCommand) {
    ASSERT_TRUE(session.loaded());
    folder.writeSettings(ShippedSettings());
    if (GetParam().ellipse)
        session.addRegion({new AcDbEllipse(AcGePoint3d(2, 1, 0), AcGeVector3d(0, 0, 1),
                                           AcGeVector3d(4, 0, 0), 0.5)});
    else
        session.addPolygonRegion({{0, 0}, {10, 0}, {0, 10}});
    ASSERT_TRUE(session.run(std::wstring(L"WATCH\nZOOM\nE\nMorvat\n") + GetParam().pick + L"\n"));
    ASSERT_NE(session.transcript().find(L"X axis of divide-line"), std::wstring::npos)
        << Narrow(session.transcript());
    const std::string log = history();
    EXPECT_EQ(log.find("Add AcDbHatch\r\n") != std::string::npos, GetParam().ellipse) << log;
    EXPECT_EQ(log.find("Add AcDbPolyline\r\n") != std::string::npos, !GetParam().ellipse) << log;
    EXPECT_EQ(log.find("Add AcDbEllipse\r\n") != std::string::npos, GetParam().ellipse) << log;
}

INSTANTIATE_TEST_SUITE_P(Regions, WatchTracingTest,
                         ::testing::Values(TracingCase{"Ellipse", true, L"6,1"},
                                           TracingCase{"Triangle", false, L"5,0"}),
                         [](const ::testing::TestParamInfo<TracingCase>& info) {
                             return std::string(info.param.name);
                         });

// On the spline path the picked region is hidden while a region rebuilt from polylines is
// measured, and shown again: two modifications of it, around the rebuilt region's append.
TEST_F(WatchTest, SplineRegionIsRebuiltAndThePickedOneHiddenMeanwhile) {
    ASSERT_TRUE(session.loaded());
    folder.writeSettings(ShippedSettings());
    AcGePoint3dArray fit;
    fit.append(AcGePoint3d(0, 0, 0));
    fit.append(AcGePoint3d(2.5, 3, 0));
    fit.append(AcGePoint3d(5, 4, 0));
    fit.append(AcGePoint3d(7.5, 3, 0));
    fit.append(AcGePoint3d(10, 0, 0));
    const AcDbObjectId region = session.addRegion(
        {new AcDbSpline(fit), new AcDbLine(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0))});
    ASSERT_TRUE(session.run(L"WATCH\nZOOM\nE\nMorvat\n5,0\n"));
    const std::wstring transcript = session.transcript();
    const std::wstring modified = L"::objectModified " + ObjectLine(region);
    const size_t hidden = transcript.find(modified);
    const size_t shown = transcript.rfind(modified);
    // The last region appended is the rebuilt one (the first is the copy that is exploded).
    const size_t rebuilt = transcript.rfind(L"::objectAppended \n   (class==AcDbRegion");
    ASSERT_NE(hidden, std::wstring::npos) << Narrow(transcript);
    ASSERT_NE(rebuilt, std::wstring::npos) << Narrow(transcript);
    EXPECT_LT(hidden, rebuilt);
    EXPECT_GT(shown, rebuilt);
    EXPECT_NE(transcript.find(L"X axis of divide-line"), std::wstring::npos);
}

}  // namespace
