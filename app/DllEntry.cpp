// The library's attach and detach notifications: the instance handle, the class library's
// extension-library record, and the host's user-interface library.
#include "host/HostServices.h"

HINSTANCE gModuleInstance = nullptr;

namespace {

AFX_EXTENSION_MODULE gExtensionModule = {FALSE, nullptr, nullptr, nullptr, nullptr};
BOOL gExtensionAttached = FALSE;

}  // namespace

ARX_EXPORT BOOL APIENTRY DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        gModuleInstance = instance;
        if (!gExtensionAttached) {
            gExtensionAttached = AfxInitExtensionModule(gExtensionModule, instance);
            // The class library's search chain owns the new object.
            if (gExtensionAttached) new CDynLinkLibrary(gExtensionModule, 0);
        }
        InitAcUiDLL();
    } else if (reason == DLL_PROCESS_DETACH) {
        if (gExtensionAttached) {
            AfxTermExtensionModule(gExtensionModule, 0);
            gExtensionAttached = FALSE;
        }
    }
    return TRUE;
}
