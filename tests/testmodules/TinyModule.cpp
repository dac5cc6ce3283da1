// A small module for the loader's tests: built on the host's application frame, it reports
// every message it gets, registers four commands and carries a string table and a version.
// TINY_API_VERSION is the interface version it answers; TINY_LOCKED keeps it from unloading.
#include "arx.h"

HINSTANCE gModuleInstance = nullptr;

namespace {

AFX_EXTENSION_MODULE tinyExtension = {FALSE, nullptr, nullptr, nullptr, nullptr};

void HelloCommand() {
    acutPrintf(L"\nTiny says hello from %s.", L"TINYHELLO");
}

// Draws a line through the host's own command, with the echo as it stands.
void LineCommand() {
    ads_point from = {0, 0, 0}, to = {10, 0, 0};
    const int result = acedCommand(RTSTR, L".LINE", RTPOINT, from, RTPOINT, to, RTSTR, L"", 0);
    acutPrintf(L"\nacedCommand returned %d.", result);
}

// A long command: draws short lines through the host's LINE command, then sets a variable
// through SETVAR over and over (so that it runs long without growing the drawing), until a
// command is cancelled (the user's Escape or Ctrl-C) or a bound is reached; says how far it got.
constexpr int kLoopLines = 1000;
constexpr long kMostLoopCommands = 100000000;

void LoopCommand() {
    acutPrintf(L"\nTINYLOOP draws until cancelled.");
    resbuf echo{};
    acedGetVar(L"CMDECHO", &echo);
    const short echoWas = echo.resval.rint;
    echo.resval.rint = 0;
    acedSetVar(L"CMDECHO", &echo);
    int lines = 0, result = RTNORM;
    for (long done = 0; done < kMostLoopCommands && result == RTNORM; ++done) {
        if (lines < kLoopLines) {
            ads_point from = {static_cast<double>(lines), 0, 0},
                      to = {static_cast<double>(lines), 1, 0};
            result = acedCommand(RTSTR, L".LINE", RTPOINT, from, RTPOINT, to, RTSTR, L"", 0);
            if (result == RTNORM) ++lines;
        } else {
            result = acedCommand(RTSTR, L".SETVAR", RTSTR, L"CMDECHO", RTSHORT, 0, 0);
        }
    }
    echo.resval.rint = echoWas;
    acedSetVar(L"CMDECHO", &echo);
    acutPrintf(L"\nTINYLOOP drew %d lines; acedCommand returned %d.", lines, result);
}

class TinyApp : public AcRxArxApp {
public:
    TinyApp() {
#ifdef TINY_LOCKED
        unloadable = false;
#endif
    }
    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
        acutPrintf(L"\ntiny: message 1");
        return AcRxArxApp::On_kInitAppMsg(pkt);
    }
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
        acutPrintf(L"\ntiny: message 2");
        return AcRxArxApp::On_kUnloadAppMsg(pkt);
    }
    AcRx::AppRetCode On_kLoadDwgMsg(void* pkt) override {
        acutPrintf(L"\ntiny: message 3");
        return AcRxArxApp::On_kLoadDwgMsg(pkt);
    }
    AcRx::AppRetCode On_kUnloadDwgMsg(void* pkt) override {
        acutPrintf(L"\ntiny: message 4");
        return AcRxArxApp::On_kUnloadDwgMsg(pkt);
    }
    AcRx::AppRetCode On_kQuitMsg(void* pkt) override {
        acutPrintf(L"\ntiny: message 8");
        return AcRxArxApp::On_kQuitMsg(pkt);
    }
    AcRx::AppRetCode On_kSaveMsg(void* pkt) override {
        acutPrintf(L"\ntiny: message 9");
        return AcRxArxApp::On_kSaveMsg(pkt);
    }
    void registerServers() override {}
};

TinyApp theApp;

const CadhostStringResource tinyStrings[] = {{100, L"TinyLocal"}, {101, L"A second string"}};
const CadhostVersionInfo tinyVersion = {L"1.2.3.4",      L"1.2",  L"Test Company", L"A tiny module",
                                        L"Tiny Product", L"tiny", L"tiny.arx",     L"(c) tests"};

}  // namespace

ACED_COMMAND_ENTRY(L"TINY", L"_TINYHELLO", L"TINYHELLO", ACRX_CMD_MODAL, HelloCommand, nullptr,
                   static_cast<Adesk::UInt32>(-1));
// The local name comes from string 100.
ACED_COMMAND_ENTRY(L"TINY", L"_TINYLINE", nullptr, ACRX_CMD_MODAL, LineCommand, nullptr, 100);
// Registered without a resource handle.
ACED_COMMAND_ENTRY(L"TINY", L"_TINYQUIET", L"TINYQUIET", ACRX_CMD_MODAL | ACRX_CMD_NORESOURCE,
                   HelloCommand, nullptr, static_cast<Adesk::UInt32>(-1));

ACED_COMMAND_ENTRY(L"TINY", L"_TINYLOOP", L"TINYLOOP", ACRX_CMD_MODAL, LoopCommand, nullptr,
                   static_cast<Adesk::UInt32>(-1));

ARX_EXPORT const CadhostModuleResources cadhostModuleResources = {tinyStrings, 2, &tinyVersion};

ARX_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* pkt) {
    return theApp.handleEntryMessage(message, pkt);
}

ARX_EXPORT Adesk::UInt32 acrxGetApiVersion(Adesk::UInt32) {
    return TINY_API_VERSION;
}

ARX_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        gModuleInstance = instance;
        if (!tinyExtension.bInitialized && AfxInitExtensionModule(tinyExtension, instance))
            new CDynLinkLibrary(tinyExtension);
        acutPrintf(L"\ntiny: attach");
    } else if (reason == DLL_PROCESS_DETACH) {
        if (tinyExtension.bInitialized) {
            AfxTermExtensionModule(tinyExtension);
            tinyExtension.bInitialized = FALSE;
        }
        acutPrintf(L"\ntiny: detach");
    }
    return TRUE;
}
