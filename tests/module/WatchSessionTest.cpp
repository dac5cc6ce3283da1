// A scripted session under WATCH, read back whole: the banner, each report with its exact
// text (handles, ids and databases as the reactor prints them), the count, U's take-back of
// OOPS, CLEAR's silence, and the one History.txt line of the one append that was watched.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "ModuleSession.h"

namespace {

using namespace moduletest;

std::wstring Hex32(std::uint64_t value) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%x", static_cast<unsigned>(value & 0xFFFFFFFFu));
    return text;
}

// What the reactor prints for one event about an object of db.
std::wstring Event(const wchar_t* name, AcDbObjectId id, AcDbDatabase& db) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk) return L"?";
    wchar_t handle[17];
    object->objectHandle().getIntoAsciiBuffer(handle, 17);
    const std::wstring text = L"  Event: AcDbDatabaseReactor::" + std::wstring(name) +
                              L" \n   (class==" + object->isA()->name() + L", handle==" + handle +
                              L", id==" + Hex32(static_cast<std::uint64_t>(id.asOldId())) +
                              L", db==" +
                              Hex32(reinterpret_cast<std::uintptr_t>(object->database())) +
                              L") Db==" + Hex32(reinterpret_cast<std::uintptr_t>(&db)) + L"\n";
    object->close();
    return text;
}

TEST(WatchSession, ScriptedSessionReadsAsThePrintedReports) {
    Session session("watch-session", nullptr);
    ASSERT_TRUE(session.loaded());
    session.clearTranscript();
    ASSERT_TRUE(
        session.run(L"WATCH\nLINE\n0,0\n10,0\n\nERASE\nL\n\nOOPS\nU\nCLEAR\n"
                    L"LINE\n0,0\n5,5\n\n"));

    const std::vector<AcDbObjectId> lines = session.allEntities();
    ASSERT_EQ(lines.size(), 2u);
    const AcDbObjectId watched = lines[0];
    AcDbDatabase& db = session.db();
    const AcDbObjectId modelSpace = db.currentSpaceId();

    // Appending the line changes model space's record too; the count counts objects.
    const std::wstring expected =
        L"Command: WATCH\n"
        L"  Added Database Reactor to acdbHostApplicationServices()->workingDatabase().\n"
        L"Command: LINE\n"
        L"Specify first point: 0,0\n"
        L"Specify next point or [Undo]: 10,0\n" +
        Event(L"objectAppended", watched, db) + L"Entity Count = 1\n" +
        Event(L"objectModified", modelSpace, db) + Event(L"objectModified", watched, db) +
        L"Specify next point or [Undo]: \n"
        L"Command: ERASE\n"
        L"Select objects: L\n"
        L"1 found\n"
        L"Select objects: \n" +
        Event(L"objectErased", watched, db) + L"Entity Count = 0\n" + L"Command: OOPS\n" +
        Event(L"object(Un)erased", watched, db) + L"Entity Count = 1\n" + L"Command: U\n" +
        Event(L"objectErased", watched, db) + L"Entity Count = 0\n" +
        L"OOPS\n"
        L"Command: CLEAR\n"
        L"Command: LINE\n"
        L"Specify first point: 0,0\n"
        L"Specify next point or [Undo]: 5,5\n"
        L"Specify next point or [Undo]: ";
    EXPECT_EQ(session.transcript(), expected);
    EXPECT_EQ(ReadFile(session.folder().file("History.txt")), "Add AcDbLine\r\n");
}

}  // namespace
