// The application frame a module builds on: message dispatch, the command table assembled
// from entry declarations anywhere in the module, and the interface-version handshake.
// The frame is compiled into the module; it reaches the host only through its functions.
#pragma once

#include "editor.h"

// The interface release modules and host agree on: major in the high 16 bits.
constexpr Adesk::UInt32 ACRX_API_VERSION = 0x00120000u;  // release 18.0
constexpr Adesk::UInt32 ACRX_API_MAJOR_MASK = 0xFFFF0000u;

// One command of the command table.
struct CommandEntry {
    const ACHAR* groupName;
    const ACHAR* globalName;
    const ACHAR* localName;  // null: the string resource localNameId holds it
    Adesk::Int32 flags;
    AcRxFunctionPtr handler;
    AcEdUIContext* uiContext;
    Adesk::UInt32 localNameId;
};

// One function of the external-function table, which the host's interpreter calls by name.
struct ExternalFunctionEntry {
    const ACHAR* name;
    int (*function)();
    int functionCode;
};

// One custom class of the custom-class table.
struct CustomClassEntry {
    void (*initialize)();
    void (*uninitialize)();
};

// The tables are data sections of the module, one slot per declaration, in link order.
// no_reorder keeps the slots of one source file in declaration order under g++; clang has
// no such attribute and already emits a file's globals in declaration order.
#if defined(__clang__)
#define CADHOST_TABLE_SECTION(name) __attribute__((section(name), used))
#else
#define CADHOST_TABLE_SECTION(name) __attribute__((section(name), used, no_reorder))
#endif

extern "C" {
extern const CommandEntry* const __start_ARXCOMMA[] __attribute__((weak, visibility("hidden")));
extern const CommandEntry* const __stop_ARXCOMMA[] __attribute__((weak, visibility("hidden")));
extern const ExternalFunctionEntry* const __start_ADSSYMBO[]
    __attribute__((weak, visibility("hidden")));
extern const ExternalFunctionEntry* const __stop_ADSSYMBO[]
    __attribute__((weak, visibility("hidden")));
extern const CustomClassEntry* const __start_DBXCUSTO[] __attribute__((weak, visibility("hidden")));
extern const CustomClassEntry* const __stop_DBXCUSTO[] __attribute__((weak, visibility("hidden")));
}

// Declares one command entry; the frame registers it at the initialisation message.
#define ACED_COMMAND_ENTRY(group, globalName, localName, flags, handler, uiContext, localNameId) \
    static const CommandEntry CADHOST_CONCAT(cadhostCommandEntry_, __LINE__) = {                 \
        group, globalName, localName, flags, handler, uiContext, localNameId};                   \
    static const CommandEntry* const CADHOST_CONCAT(cadhostCommandSlot_, __LINE__)               \
        CADHOST_TABLE_SECTION("ARXCOMMA") = &CADHOST_CONCAT(cadhostCommandEntry_, __LINE__)

// The module's instance handle, defined by every module and recorded at process attach.
extern HINSTANCE gModuleInstance;

template <typename Entry>
struct CadhostTable {
    const Entry* const* first;
    const Entry* const* last;
};

// The database-level frame: every message handler does nothing and answers kRetOK.
// Slot order: the handlers of codes 1 to 15, the handler of code 0, registerServers.
class AcRxDbxApp {
public:
    constexpr AcRxDbxApp() : instanceHandle(nullptr), unloadable(true), multiDocument(true) {}

    virtual AcRx::AppRetCode On_kInitAppMsg(void* pkt) {
        instanceHandle = gModuleInstance;
        if (unloadable)
            if (AcRxDynamicLinker* linker = dynamicLinker()) linker->unlockApplication(pkt);
        if (multiDocument)
            if (AcRxDynamicLinker* linker = dynamicLinker()) linker->registerAppMDIAware(pkt);
        registerServers();
        for (const CustomClassEntry* const* slot = __start_DBXCUSTO; slot && slot < __stop_DBXCUSTO;
             ++slot)
            if (*slot && (*slot)->initialize) (*slot)->initialize();
        return AcRx::kRetOK;
    }
    virtual AcRx::AppRetCode On_kUnloadAppMsg(void*) {
        for (const CustomClassEntry* const* slot = __start_DBXCUSTO; slot && slot < __stop_DBXCUSTO;
             ++slot)
            if (*slot && (*slot)->uninitialize) (*slot)->uninitialize();
        return AcRx::kRetOK;
    }
    virtual AcRx::AppRetCode On_kLoadDwgMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kUnloadDwgMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kInvkSubrMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kCfgMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kEndMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kQuitMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kSaveMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kDependencyMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kNoDependencyMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kOleUnloadAppMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kPreQuitMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kInitDialogMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kEndDialogMsg(void*) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kNullMsg(void*) { return AcRx::kRetOK; }
    virtual void registerServers() = 0;

    // Codes above 15 (as unsigned) do nothing; the others go to their handler.
    AcRx::AppRetCode handleEntryMessage(AcRx::AppMsgCode code, void* pkt) {
        switch (static_cast<Adesk::UInt32>(code)) {
            case 0: return On_kNullMsg(pkt);
            case 1: return On_kInitAppMsg(pkt);
            case 2: return On_kUnloadAppMsg(pkt);
            case 3: return On_kLoadDwgMsg(pkt);
            case 4: return On_kUnloadDwgMsg(pkt);
            case 5: return On_kInvkSubrMsg(pkt);
            case 6: return On_kCfgMsg(pkt);
            case 7: return On_kEndMsg(pkt);
            case 8: return On_kQuitMsg(pkt);
            case 9: return On_kSaveMsg(pkt);
            case 10: return On_kDependencyMsg(pkt);
            case 11: return On_kNoDependencyMsg(pkt);
            case 12: return On_kOleUnloadAppMsg(pkt);
            case 13: return On_kPreQuitMsg(pkt);
            case 14: return On_kInitDialogMsg(pkt);
            case 15: return On_kEndDialogMsg(pkt);
            default: return AcRx::kRetOK;
        }
    }

protected:
    static AcRxDynamicLinker* dynamicLinker() {
        return AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER));
    }
    static AcEdCommandStack* commandStack() {
        return AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
    }

    HINSTANCE instanceHandle;
    bool unloadable;
    bool multiDocument;
};

// The editor-level frame: registers the command table at initialisation and removes it at
// unload, and serves the external-function table.
class AcRxArxApp : public AcRxDbxApp {
public:
    constexpr AcRxArxApp() = default;

    AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
        const AcRx::AppRetCode result = AcRxDbxApp::On_kInitAppMsg(pkt);
        for (const CommandEntry* const* slot = __start_ARXCOMMA; slot && slot < __stop_ARXCOMMA;
             ++slot)
            if (*slot) registerCommand(**slot);
        return result;
    }
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
        const AcRx::AppRetCode result = AcRxDbxApp::On_kUnloadAppMsg(pkt);
        for (const CommandEntry* const* slot = __start_ARXCOMMA; slot && slot < __stop_ARXCOMMA;
             ++slot)
            if (*slot)
                if (AcEdCommandStack* stack = commandStack())
                    stack->removeCmd((*slot)->groupName, (*slot)->globalName);
        return result;
    }
    AcRx::AppRetCode On_kLoadDwgMsg(void* pkt) override {
        for (const ExternalFunctionEntry* const* slot = __start_ADSSYMBO;
             slot && slot < __stop_ADSSYMBO; ++slot)
            if (*slot) acedDefun((*slot)->name, (*slot)->functionCode);
        return AcRxDbxApp::On_kLoadDwgMsg(pkt);
    }
    AcRx::AppRetCode On_kUnloadDwgMsg(void* pkt) override {
        for (const ExternalFunctionEntry* const* slot = __start_ADSSYMBO;
             slot && slot < __stop_ADSSYMBO; ++slot)
            if (*slot) acedUndef((*slot)->name, (*slot)->functionCode);
        return AcRxDbxApp::On_kUnloadDwgMsg(pkt);
    }
    AcRx::AppRetCode On_kInvkSubrMsg(void* pkt) override {
        const int code = acedGetFunCode();
        for (const ExternalFunctionEntry* const* slot = __start_ADSSYMBO;
             slot && slot < __stop_ADSSYMBO; ++slot)
            if (*slot && (*slot)->functionCode == code && (*slot)->function) (*slot)->function();
        return AcRxDbxApp::On_kInvkSubrMsg(pkt);
    }

private:
    void registerCommand(const CommandEntry& entry) {
        ACHAR resourceName[132] = L"";
        const ACHAR* localName = entry.localName;
        if (!localName) {
            LoadStringW(instanceHandle, entry.localNameId, resourceName, 132);
            localName = resourceName;
        }
        HINSTANCE resource = (entry.flags & ACRX_CMD_NORESOURCE) ? nullptr : instanceHandle;
        if (AcEdCommandStack* stack = commandStack())
            stack->addCommand(entry.groupName, entry.globalName, localName, entry.flags,
                              entry.handler, entry.uiContext, -1, resource, nullptr);
    }
};
