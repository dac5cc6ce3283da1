// The module loader: what it refuses (missing file, not a module, another interface version),
// the order of a module's notifications and messages, the dynamic linker's declarations, the
// command table it registers, the module's file path and string resources, and unloading.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "arx.h"
#include "cadhost/os/TestFiles.h"
#include "editor/Application.h"
#include "editor/CommandStack.h"
#include "loader/ModuleLoader.h"
#include "os/HostCalls.h"

namespace {

// Each byte becomes one wide character with no decoding, so the result is right for ASCII paths
// only; a UTF-8 letter of two bytes would come out as two characters.
std::wstring widen(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

// Every test gets its own Application with one drawing already open and no module loaded. That
// open drawing is why a successful load in these tests ends with a "message 3"; a test that opens
// a second drawing first sees two.
class ModuleLoader : public ::testing::Test {
protected:
    ModuleLoader() { app.newDocument(); }
    bool load(const std::string& path) { return app.loadModule(widen(path), error); }
    std::wstring transcript() const { return app.transcriptText(); }
    static AcEdCommandStack* stack() { return acedRegCmds; }

    cadhost::Application app;
    std::wstring error;
};

// The path is a function, not a string, so that nothing touches the disk while gtest registers the
// table; the text file is written only when its own case runs.
struct RefusalCase {
    const char* what;
    std::string (*path)();
    const wchar_t* message;  // a part of the refusal message
};

// The parameter interface is mixed in separately because the fixture already derives from
// testing::Test, and TestWithParam would bring in a second copy of that base.
class ModuleRefusals : public ModuleLoader, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal must leave nothing behind: no entry in the module list, no command and no
// initialisation message. The transcript is searched for "message 1" rather than required to be
// empty, because the module of another version does get attached and detached before it is turned
// down.
TEST_P(ModuleRefusals, RefusesWithAClearMessageAndRunsNothing) {
    const RefusalCase& c = GetParam();
    cadhost::resetHostCallCounts();
    EXPECT_FALSE(load(c.path())) << c.what;
    EXPECT_NE(error.find(c.message), std::wstring::npos)
        << c.what << ": " << std::string(error.begin(), error.end());
    EXPECT_EQ(app.modules().count(), 0);
    EXPECT_EQ(stack()->lookupLocalCmd(L"TINYHELLO"), nullptr);
    EXPECT_EQ(transcript().find(L"message 1"), std::wstring::npos);
}

std::string missingFile() {
    return ostest::testFile("no_such_module.arx");
}
// The stream is a temporary, destroyed at the end of its statement, so the text is flushed and the
// file closed before the path is returned to the loader.
std::string textFile() {
    const std::string path = ostest::testFile("text_file.arx");
    std::ofstream(path) << "this is not a library\n";
    return path;
}
// A genuine shared library that the dynamic linker accepts, so the refusal has to come from the
// absent entry point. The path is the Debian-style one for 64-bit x86, and the case depends on it
// existing.
std::string plainLibrary() {
    return "/lib/x86_64-linux-gnu/libc.so.6";
}
std::string otherVersion() {
    return TINY_MODULE_V17_ARX;
}

// Each input gets one step further than the one before: no file, a file that is no library, a
// library without the entry point, a module with the wrong version. With no name generator gtest
// numbers the cases from 0, so the first text of each row is what names it in a failure.
INSTANTIATE_TEST_SUITE_P(
    Table, ModuleRefusals,
    ::testing::Values(RefusalCase{"a missing file", missingFile, L"no such file"},
                      RefusalCase{"a text file named .arx", textFile, L"not a module"},
                      RefusalCase{"a library without the module's exports", plainLibrary,
                                  L"does not export acrxEntryPoint"},
                      RefusalCase{"a module of another interface version", otherVersion,
                                  L"built for interface version 17.0, this host speaks 18.0"}));

TEST_F(ModuleLoader, AnotherVersionIsDetachedAgainBeforeAnyMessage) {
    ASSERT_FALSE(load(TINY_MODULE_V17_ARX));
    EXPECT_EQ(transcript(), L"\ntiny: attach\ntiny: detach");
}

TEST_F(ModuleLoader, LoadsInOrderAndRegistersTheCommandTable) {
    // The counters live outside the fixture's Application; starting from zero makes the counts of
    // 1 below belong to this load alone.
    cadhost::resetHostCallCounts();
    ASSERT_TRUE(load(TINY_MODULE_ARX)) << std::string(error.begin(), error.end());
    // Attach, the initialisation message, then the drawing already open.
    EXPECT_EQ(transcript(), L"\ntiny: attach\ntiny: message 1\ntiny: message 3");
    EXPECT_EQ(cadhost::hostCallCount("AfxInitExtensionModule"), 1);
    EXPECT_EQ(cadhost::hostCallCount("CDynLinkLibrary"), 1);
    EXPECT_EQ(cadhost::hostCallCount("AcRxDynamicLinker::unlockApplication"), 1);
    EXPECT_EQ(cadhost::hostCallCount("AcRxDynamicLinker::registerAppMDIAware"), 1);
    ASSERT_EQ(app.modules().count(), 1);
    cadhost::LoadedModule& module = app.modules().at(0);
    EXPECT_TRUE(module.unloadable);
    EXPECT_TRUE(module.mdiAware);

    // Commands are indexed from 0 in the order the group lists them; the count is asserted first
    // because the lookups that follow dereference entries 0 to 3.
    ASSERT_EQ(stack()->groupCommandCount(L"TINY"), 4);
    EXPECT_STREQ(stack()->groupCommandAt(L"TINY", 0)->localName(), L"TINYHELLO");
    // The second entry's local name is its string resource.
    EXPECT_STREQ(stack()->groupCommandAt(L"TINY", 1)->localName(), L"TinyLocal");
    EXPECT_EQ(stack()->groupCommandAt(L"TINY", 1)->resourceHandle(), module.instance());
    // The flag that asks for no resource handle gives a null one.
    EXPECT_STREQ(stack()->groupCommandAt(L"TINY", 2)->localName(), L"TINYQUIET");
    EXPECT_EQ(stack()->groupCommandAt(L"TINY", 2)->resourceHandle(), nullptr);
    EXPECT_STREQ(stack()->groupCommandAt(L"TINY", 3)->localName(), L"TINYLOOP");

    app.clearTranscript();
    // The same command is reached twice, by its local name in lower case and by its global name
    // behind an underscore.
    ASSERT_TRUE(app.runScript(L"tinyhello\n_TINYHELLO\n", L"t.scr"));
    EXPECT_EQ(
        transcript(),
        L"Command: tinyhello\nTiny says hello from TINYHELLO.\nCommand: _TINYHELLO\nTiny says "
        L"hello from TINYHELLO.");
}

TEST_F(ModuleLoader, ModuleFileNameAndStringsComeFromTheInstanceHandle) {
    ASSERT_TRUE(load(TINY_MODULE_ARX));
    HINSTANCE instance = app.modules().at(0).instance();
    // realpath resolves symbolic links and writes up to PATH_MAX bytes, 4096 on Linux, so the
    // buffer must not shrink. The resolved form is what the host is expected to report.
    char resolved[4096];
    ASSERT_NE(realpath(TINY_MODULE_ARX, resolved), nullptr);
    const std::wstring path = widen(resolved);
    wchar_t buffer[MAX_PATH];
    // The returned length leaves out the terminating null. This holds only while the resolved path
    // is shorter than MAX_PATH; a deeper build directory would give a cut path here.
    EXPECT_EQ(GetModuleFileNameW(instance, buffer, MAX_PATH), path.size());
    EXPECT_EQ(std::wstring(buffer), path);
    // Cut to size: size - 1 characters, the answer is size.
    wchar_t small[6];
    EXPECT_EQ(GetModuleFileNameW(instance, small, 6), 6u);
    EXPECT_EQ(std::wstring(small), path.substr(0, 5));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    wchar_t text[132];
    // LoadStringW counts characters without the null: 15 for the full text. With room for 4 it
    // keeps 3 and the null, and an unknown id gives 0 and empties the buffer, which still held "A
    // s".
    EXPECT_EQ(LoadStringW(instance, 101, text, 132), 15);
    EXPECT_STREQ(text, L"A second string");
    EXPECT_EQ(LoadStringW(instance, 101, text, 4), 3);
    EXPECT_STREQ(text, L"A s");
    EXPECT_EQ(LoadStringW(instance, 999, text, 132), 0);
    EXPECT_STREQ(text, L"");
}

TEST_F(ModuleLoader, UnloadSendsMessage2DetachesAndRemovesTheCommands) {
    ASSERT_TRUE(load(TINY_MODULE_ARX));
    app.clearTranscript();
    cadhost::resetHostCallCounts();
    ASSERT_TRUE(app.runScript(L"ARX U tiny_module.arx\n", L"u.scr")) << transcript();
    EXPECT_NE(transcript().find(L"tiny: message 2\ntiny: detach"), std::wstring::npos)
        << transcript();
    EXPECT_EQ(cadhost::hostCallCount("AfxTermExtensionModule"), 1);
    EXPECT_EQ(app.modules().count(), 0);
    EXPECT_EQ(stack()->lookupLocalCmd(L"TINYHELLO"), nullptr);
    // With the command gone from the table, a script that names it fails as a whole.
    EXPECT_FALSE(app.runScript(L"TINYHELLO\n", L"u.scr"));
}

// The load itself succeeds; only the request to unload is turned down, and the module stays in the
// list. The name is given here without its extension.
TEST_F(ModuleLoader, ALockedModuleIsNotUnloaded) {
    ASSERT_TRUE(load(TINY_MODULE_LOCKED_ARX));
    EXPECT_FALSE(app.modules().at(0).unloadable);
    EXPECT_FALSE(app.unloadModule(L"tiny_module_locked", error));
    EXPECT_NE(error.find(L"cannot be unloaded"), std::wstring::npos);
    EXPECT_EQ(app.modules().count(), 1);
}

TEST_F(ModuleLoader, AModuleLoadedLateHearsOfEveryOpenDrawing) {
    cadhost::Document& first = *app.currentDocument();
    app.newDocument();
    ASSERT_TRUE(load(TINY_MODULE_ARX));
    EXPECT_EQ(transcript(), L"\ntiny: attach\ntiny: message 1\ntiny: message 3\ntiny: message 3");
    EXPECT_NE(app.currentDocument(), &first);
    // Telling the module about both drawings must not leave the first one current: the working
    // database has to be that of the current, second drawing.
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), app.database());
}

TEST_F(ModuleLoader, DrawingMessagesFollowTheDocuments) {
    ASSERT_TRUE(load(TINY_MODULE_ARX));
    app.clearTranscript();
    cadhost::Document& second = app.newDocument();
    EXPECT_EQ(transcript(), L"\ntiny: message 3");
    app.documentSaved(second);
    app.close(second);
    EXPECT_EQ(transcript(), L"\ntiny: message 3\ntiny: message 9\ntiny: message 4");
}

// The inner scope ends the Application's life, which is what is tested. The text is declared
// outside it because the output callback still writes there during destruction, and it is cleared
// last so that only the exit messages remain. The module is the locked one: a lock stops an unload
// on request, not the one at exit.
TEST(ModuleLoaderExit, AtExitDrawingsCloseThenQuitThenUnload) {
    std::wstring text;
    {
        cadhost::Application app([&text](const std::wstring& t) { text += t; });
        app.newDocument();
        std::wstring error;
        ASSERT_TRUE(app.loadModule(widen(TINY_MODULE_LOCKED_ARX), error));
        text.clear();
    }
    EXPECT_EQ(text, L"\ntiny: message 4\ntiny: message 8\ntiny: message 2\ntiny: detach");
}

TEST_F(ModuleLoader, ArxQuestionMarkListsModulesWithTheirVersion) {
    ASSERT_TRUE(load(TINY_MODULE_ARX));
    app.clearTranscript();
    ASSERT_TRUE(app.runScript(L"ARX ?\n", L"q.scr"));
    EXPECT_NE(transcript().find(L"tiny_module.arx  Tiny Product 1.2.3.4"), std::wstring::npos)
        << std::string(transcript().begin(), transcript().end());
}

TEST_F(ModuleLoader, CommandsRunThroughAcedCommandFromAModuleCommand) {
    ASSERT_TRUE(load(TINY_MODULE_ARX));
    app.clearTranscript();
    ASSERT_TRUE(app.runScript(L"TinyLocal\n", L"l.scr"));
    // 5100 is RTNORM, the success code of acedCommand; the echoed ".LINE" shows that the nested
    // command reached the command line.
    EXPECT_NE(transcript().find(L"acedCommand returned 5100."), std::wstring::npos)
        << std::string(transcript().begin(), transcript().end());
    EXPECT_NE(transcript().find(L"Command: .LINE"), std::wstring::npos);
}

}  // namespace

namespace {

TEST_F(ModuleLoader, TheRealModuleRegistersItsFourCommandsAndUnloads) {
    ASSERT_TRUE(load(ZOR4MORVAT_ARX)) << std::string(error.begin(), error.end());
    // The two arrays are paired by index and follow the module's registration order, so a
    // reordered command table fails here too.
    const wchar_t* const locals[] = {L"Morvat", L"WATCH", L"CLEAR", L"MORVATPARTS"};
    const wchar_t* const globals[] = {L"_Morvat", L"_WATCH", L"_CLEAR", L"_MORVATPARTS"};
    ASSERT_EQ(stack()->groupCommandCount(L"ZOR4Morvat"), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(stack()->groupCommandAt(L"ZOR4Morvat", i)->localName(), locals[i]);
        EXPECT_STREQ(stack()->groupCommandAt(L"ZOR4Morvat", i)->globalName(), globals[i]);
    }
    EXPECT_TRUE(app.modules().at(0).unloadable);
    EXPECT_TRUE(app.modules().at(0).mdiAware);
    // The listing has to come before the unload in the script, since the module's file name is
    // looked for in the transcript afterwards.
    ASSERT_TRUE(app.runScript(L"ARX ?\nARX U ZOR4Morvat\n", L"real.scr"))
        << std::string(transcript().begin(), transcript().end());
    EXPECT_NE(transcript().find(L"ZOR4Morvat.arx"), std::wstring::npos);
    EXPECT_EQ(stack()->groupCommandCount(L"ZOR4Morvat"), 0);
    EXPECT_EQ(app.modules().count(), 0);
}

}  // namespace
