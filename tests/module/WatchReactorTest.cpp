// The reactor and the watch commands called directly from the module's object library: the
// cases no drawing produces by itself (no object, no working database).
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <string>

#include "ModuleSession.h"
#include "watch/DbReactor.h"
#include "watch/WatchCommands.h"

namespace {

using namespace moduletest;

// Keeps only the low 32 bits, in lower case without prefix or leading zeros: a pointer
// 0x00007FF60012ABCD gives "12abcd". The expected transcripts below compare whole lines, so this
// must match the reactor's own pointer text.
std::wstring Hex32(const void* p) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%x",
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p) & 0xFFFFFFFFu));
    return text;
}

// Points the event log at a file of the test's own folder for the length of a test.
class LogAt {
public:
    explicit LogAt(const std::string& path) {
        const std::wstring wide = Widen(path);
        // wcsncpy writes no terminator when the path has 515 characters or more, so the next line
        // sets one; the buffer needs at least 516 elements.
        std::wcsncpy(gHistoryPath, wide.c_str(), 515);
        gHistoryPath[515] = L'\0';
    }
    // The path is global, so it is emptied for the tests that follow. Declared after the folder, a
    // LogAt is destroyed before it.
    ~LogAt() { gHistoryPath[0] = L'\0'; }
};

TEST(WatchReactor, AppendWithoutObjectPrintsNullOnOneLineAndLogsNothing) {
    Session session;
    ModuleFolder folder("reactor-null", nullptr);
    LogAt log(folder.file("History.txt"));
    AsdkDbReactor reactor;
    // The count is global too and may not start at 0, so the expected text is relative to it and
    // the old value is put back at the end.
    const Adesk::Int32 before = gEntityCount;
    reactor.objectAppended(&session.db(), nullptr);
    EXPECT_EQ(session.transcript(), L"  Event: AcDbDatabaseReactor::objectAppended (NULL) Db==" +
                                        Hex32(&session.db()) + L"\nEntity Count = " +
                                        std::to_wstring(before + 1) + L"\n");
    // A log path is set here, so it is the null object that keeps the file from being created.
    EXPECT_FALSE(std::filesystem::exists(folder.file("History.txt")));
    gEntityCount = before;
}

TEST(WatchReactor, ErasedAndUnerasedMoveTheCountBeforeTheDatabasePart) {
    Session session;
    AsdkDbReactor reactor;
    gEntityCount = 0;
    reactor.objectErased(&session.db(), nullptr, Adesk::kTrue);
    reactor.objectErased(&session.db(), nullptr, Adesk::kTrue);
    // kFalse reports an unerase, which adds one back: 0, -1, -2, -1. The count is not held at
    // zero.
    reactor.objectErased(&session.db(), nullptr, Adesk::kFalse);
    const std::wstring db = L" Db==" + Hex32(&session.db()) + L"\n";
    EXPECT_EQ(
        session.transcript(),
        L"  Event: AcDbDatabaseReactor::objectErased (NULL)" + db + L"Entity Count = -1\n" +
            L"  Event: AcDbDatabaseReactor::objectErased (NULL)" + db + L"Entity Count = -2\n" +
            L"  Event: AcDbDatabaseReactor::object(Un)erased (NULL)" + db + L"Entity Count = -1\n");
    gEntityCount = 0;
}

TEST(WatchReactor, AppendedObjectIsLoggedWithCrLf) {
    Session session;
    ModuleFolder folder("reactor-log", nullptr);
    LogAt log(folder.file("History.txt"));
    AsdkDbReactor reactor;
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    reactor.objectAppended(&session.db(), &line);
    reactor.objectAppended(&session.db(), &line);
    reactor.objectModified(&session.db(), &line);
    reactor.objectErased(&session.db(), &line, Adesk::kTrue);
    // The second append adds to the file instead of replacing it, and the modify and erase calls
    // leave no line.
    EXPECT_EQ(ReadFile(folder.file("History.txt")), "Add AcDbLine\r\nAdd AcDbLine\r\n");
}

TEST(WatchReactor, UnknownLogPathWritesNothing) {
    Session session;
    gHistoryPath[0] = L'\0';
    AsdkDbReactor reactor;
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    reactor.objectAppended(&session.db(), &line);
    EXPECT_NE(session.transcript().find(L"Entity Count"), std::wstring::npos);
}

// With no working database WATCH attaches nothing and says so; CLEAR then does nothing.
TEST(WatchCommands, NoWorkingDatabase) {
    Session session;
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    AcDbDatabase* working = services->workingDatabase();
    services->setWorkingDatabase(nullptr);
    WatchCommand();
    EXPECT_EQ(gDbReactor, nullptr);
    EXPECT_EQ(session.transcript(), L"  No working database: nothing to watch.\n");
    // Drops WATCH's message, so the empty transcript below speaks for CLEAR alone.
    session.clearTranscript();
    ClearCommand();
    EXPECT_EQ(session.transcript(), L"");
    // The checks above are EXPECTs, which carry on after a failure, so the working database is
    // still restored.
    services->setWorkingDatabase(working);
}

}  // namespace
