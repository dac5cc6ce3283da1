// The module's entry through the real ZOR4Morvat.arx: message dispatch, the command table
// on the host's command stack, the handshake; and the attach and detach notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleSession.h"
#include "editor/Application.h"
#include "loader/ModuleLoader.h"
#include "os/HostCalls.h"

// Drives one module from two sides. Tests built on the fixture reach it through a Session: they
// send numeric messages to the loaded module's entry point and read the effect back from the
// shared command stack, the transcript and the host call counters. The last test calls DllMain
// directly and watches gModuleInstance and the counters instead. Counts add up from call to call,
// so the message test resets them just before it sends.
ARX_EXPORT BOOL APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID);

namespace {

using moduletest::Session;

AcEdCommandStack* Stack() {
    return acedRegCmds;
}

// The names are held as strings of their own, so a snapshot stays readable after the commands
// leave the stack.
struct Registered {
    std::wstring global, local;
    Adesk::Int32 flags;
    HINSTANCE resource;
};

// Walks the group by index, so the result keeps the stack's order, which the registration test
// compares position by position. A group with no commands gives an empty vector.
std::vector<Registered> GroupCommands() {
    std::vector<Registered> commands;
    AcEdCommandStack* stack = Stack();
    for (int i = 0; i < stack->groupCommandCount(L"ZOR4Morvat"); ++i) {
        AcEdCommand* command = stack->groupCommandAt(L"ZOR4Morvat", i);
        commands.push_back({command->globalName(), command->localName(), command->commandFlags(),
                            command->resourceHandle()});
    }
    return commands;
}

// Tests assert session.loaded() first, because module() takes the first entry of the application's
// module list and has nothing to return if loading failed.
class ModuleEntryTest : public ::testing::Test {
protected:
    ModuleEntryTest() : session("entry", nullptr) {}
    cadhost::LoadedModule& module() { return session.app().modules().at(0); }
    // The cast lets a test send numbers that have no enumerator, such as 0x10000.
    AcRx::AppRetCode send(Adesk::UInt32 code) {
        return module().entryPoint(static_cast<AcRx::AppMsgCode>(code), module().appId());
    }

    Session session;
};

TEST_F(ModuleEntryTest, InitialisationRegistersTheFourCommandsInOrder) {
    ASSERT_TRUE(session.loaded());
    const std::vector<Registered> commands = GroupCommands();
    // Fatal on a mismatch, since the loop below indexes entries 0 to 3.
    ASSERT_EQ(commands.size(), 4u);
    const wchar_t* globals[] = {L"_Morvat", L"_WATCH", L"_CLEAR", L"_MORVATPARTS"};
    const wchar_t* locals[] = {L"Morvat", L"WATCH", L"CLEAR", L"MORVATPARTS"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(commands[i].global, globals[i]);
        EXPECT_EQ(commands[i].local, locals[i]);
        EXPECT_EQ(commands[i].flags, 1);
        EXPECT_EQ(commands[i].resource, module().instance());
    }
    EXPECT_TRUE(module().unloadable);
    EXPECT_TRUE(module().mdiAware);
}

TEST_F(ModuleEntryTest, UnloadMessageRemovesExactlyItsCommands) {
    ASSERT_TRUE(session.loaded());
    // Sent straight to the entry point, not through the loader, so the module stays loaded and can
    // take the initialisation message afterwards.
    EXPECT_EQ(send(AcRx::kUnloadAppMsg), AcRx::kRetOK);
    EXPECT_EQ(Stack()->groupCommandCount(L"ZOR4Morvat"), 0);
    EXPECT_EQ(Stack()->lookupGlobalCmd(L"_Morvat"), nullptr);
    EXPECT_EQ(Stack()->lookupLocalCmd(L"WATCH"), nullptr);
    // Registered again, the commands come back in the same order.
    EXPECT_EQ(send(AcRx::kInitAppMsg), AcRx::kRetOK);
    EXPECT_EQ(GroupCommands().size(), 4u);
}

// Codes that do nothing: answered 0, the command stack untouched, no output.
struct CodeCase {
    const char* name;
    Adesk::UInt32 code;
};

// Shows the case by its name in test listings.
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ModuleMessageTest : public ModuleEntryTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ModuleMessageTest, AnswersZeroAndChangesNothing) {
    ASSERT_TRUE(session.loaded());
    // Loading has already happened by now; clearing the transcript and counters leaves just what
    // this one message causes.
    session.clearTranscript();
    cadhost::resetHostCallCounts();
    EXPECT_EQ(send(GetParam().code), AcRx::kRetOK);
    EXPECT_EQ(GroupCommands().size(), 4u);
    EXPECT_EQ(session.transcript(), L"");
    for (const char* call : {"acutPrintf", "acedDefun", "acedUndef", "acedGetVar", "acedSetVar",
                             "acedCommand", "acedCmd", "acrxSysRegistry"})
        EXPECT_EQ(cadhost::hostCallCount(call), 0) << call;
    // Code 5 makes the entry ask the host once for a function code, and even then it must answer
    // 0; code 6, for example, must not ask at all.
    EXPECT_EQ(cadhost::hostCallCount("acedGetFunCode"), GetParam().code == 5 ? 1 : 0);
}

// The initialisation and unload codes are left out because they change the command stack. The last
// two values are negative when read as signed 32-bit numbers, so they exercise a range check from
// below as well as above.
INSTANTIATE_TEST_SUITE_P(
    Codes, ModuleMessageTest,
    ::testing::Values(CodeCase{"Null0", 0}, CodeCase{"LoadDwg3", 3}, CodeCase{"UnloadDwg4", 4},
                      CodeCase{"InvokeSubr5", 5}, CodeCase{"Cfg6", 6}, CodeCase{"End7", 7},
                      CodeCase{"Quit8", 8}, CodeCase{"Save9", 9}, CodeCase{"Dependency10", 10},
                      CodeCase{"NoDependency11", 11}, CodeCase{"OleUnload12", 12},
                      CodeCase{"PreQuit13", 13}, CodeCase{"InitDialog14", 14},
                      CodeCase{"EndDialog15", 15}, CodeCase{"Sixteen", 16},
                      CodeCase{"Large", 0x10000}, CodeCase{"LargestSigned", 0x7FFFFFFF},
                      CodeCase{"MinusOne", 0xFFFFFFFFu}, CodeCase{"MostNegative", 0x80000000u}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST_F(ModuleEntryTest, HandshakeAnswersTheMajorVersion) {
    ASSERT_TRUE(session.loaded());
    // Both sides are masked, so a difference outside the major part does not fail the test.
    const Adesk::UInt32 answer = module().apiVersion(0x00120003u);
    EXPECT_EQ(answer & ACRX_API_MAJOR_MASK, ACRX_API_VERSION & ACRX_API_MAJOR_MASK);
}

TEST_F(ModuleEntryTest, ResourcesHoldTheNameAndVersion) {
    ASSERT_TRUE(session.loaded());
    const CadhostModuleResources* resources = module().resources;
    ASSERT_NE(resources, nullptr);
    ASSERT_EQ(resources->stringCount, 1);
    EXPECT_EQ(resources->strings[0].id, 100u);
    EXPECT_EQ(std::wstring(resources->strings[0].text), L"Morvat");
    wchar_t text[132] = L"";
    // LoadStringW returns the length without the terminator: 6 for "Morvat".
    EXPECT_EQ(LoadStringW(module().instance(), 100, text, 132), 6);
    EXPECT_EQ(std::wstring(text), L"Morvat");
    ASSERT_NE(resources->version, nullptr);
    EXPECT_EQ(std::wstring(resources->version->productName), L"ZOR4Morvat");
    EXPECT_EQ(std::wstring(resources->version->originalFilename), L"ZOR4Morvat.arx");
}

// The notifications of the module's object-library copy, which no loader has touched: the
// extension library is attached once, detached only when attached; the user-interface
// library is initialised on every attach. The host calls count in the application's counters.
TEST(ModuleAttach, AttachesTheExtensionLibraryOnceAndDetachesOnlyWhenAttached) {
    const cadhost::Application application;
    // The variable's own address serves as a distinct non-null handle; the test just compares it.
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(&instance);
    // Must come before the first attach, to show that a detach with nothing attached ends nothing.
    EXPECT_TRUE(DllMain(instance, DLL_PROCESS_DETACH, nullptr));
    EXPECT_EQ(cadhost::hostCallCount("AfxTermExtensionModule"), 0);

    EXPECT_TRUE(DllMain(instance, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(gModuleInstance, instance);
    EXPECT_TRUE(DllMain(instance, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(cadhost::hostCallCount("AfxInitExtensionModule"), 1);
    EXPECT_EQ(cadhost::hostCallCount("CDynLinkLibrary"), 1);
    // Two attaches so far: the extension library's counts stay at 1 while this one reaches 2.
    EXPECT_EQ(cadhost::hostCallCount("InitAcUiDLL"), 2);

    EXPECT_TRUE(DllMain(instance, DLL_THREAD_ATTACH, nullptr));
    EXPECT_TRUE(DllMain(instance, DLL_THREAD_DETACH, nullptr));
    EXPECT_TRUE(DllMain(instance, DLL_PROCESS_DETACH, nullptr));
    // Of the two process detaches, the first ends the library and the second finds it already
    // detached, so the count below is 1.
    EXPECT_TRUE(DllMain(instance, DLL_PROCESS_DETACH, nullptr));
    EXPECT_EQ(cadhost::hostCallCount("AfxTermExtensionModule"), 1);
    // The global would otherwise outlive the test holding the address of a local variable.
    gModuleInstance = nullptr;
}

}  // namespace
