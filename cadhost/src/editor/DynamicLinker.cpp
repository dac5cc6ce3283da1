// The dynamic linker's declarations recorded on the loaded-module records.
#include "editor/DynamicLinker.h"

#include "editor/Application.h"
#include "editor/Editor.h"
#include "loader/ModuleLoader.h"
#include "os/HostCalls.h"

namespace cadhost {

// Passes a module's requests on to the application. The three declaration methods find the
// module's record by appId and set a flag on it, so the module must already be recorded when it
// calls them. Loading and unloading go by file name through Application, which returns its reason
// for a failure as text.
bool DynamicLinker::unlockApplication(void* appId) const {
    countHostCall("AcRxDynamicLinker::unlockApplication");
    LoadedModule* module = m_application.modules().find(appId);
    if (!module) return false;
    module->unloadable = true;
    return true;
}

bool DynamicLinker::lockApplication(void* appId) const {
    countHostCall("AcRxDynamicLinker::lockApplication");
    LoadedModule* module = m_application.modules().find(appId);
    if (!module) return false;
    module->unloadable = false;
    return true;
}

bool DynamicLinker::registerAppMDIAware(void* appId) const {
    countHostCall("AcRxDynamicLinker::registerAppMDIAware");
    LoadedModule* module = m_application.modules().find(appId);
    if (!module) return false;
    module->mdiAware = true;
    return true;
}

bool DynamicLinker::loadModule(const ACHAR* fileName, bool printIt, bool) {
    countHostCall("AcRxDynamicLinker::loadModule");
    std::wstring error;
    // A null name is passed on as an empty one, since a std::wstring cannot be built from null.
    if (m_application.loadModule(fileName ? fileName : L"", error)) return true;
    if (printIt) m_application.editor().report(error);
    return false;
}

bool DynamicLinker::unloadModule(const ACHAR* fileName, bool) {
    countHostCall("AcRxDynamicLinker::unloadModule");
    std::wstring error;
    // Unlike loadModule, this drops the error text; the caller learns just success or failure.
    return m_application.unloadModule(fileName ? fileName : L"", error);
}

}  // namespace cadhost
