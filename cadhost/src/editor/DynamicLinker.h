// The dynamic linker service of the system registry: what modules declare about themselves
// (unloadable, several drawings at once), and loading and unloading modules by file name.
#pragma once

#include "editor.h"

namespace cadhost {

class Application;

class DynamicLinker : public AcRxDynamicLinker {
public:
    explicit DynamicLinker(Application& application) : m_application(application) {}
    // Each answers false for an appId that is not a loaded module's.
    bool unlockApplication(void* appId) const override;
    bool lockApplication(void* appId) const override;
    bool registerAppMDIAware(void* appId) const override;
    // printIt: failures are reported on the transcript.
    bool loadModule(const ACHAR* fileName, bool printIt, bool asCommand = false) override;
    bool unloadModule(const ACHAR* fileName, bool asCommand = false) override;

private:
    Application& m_application;
};

}  // namespace cadhost
