// Loading and unloading modules (.arx files): the library is opened, the process-attach
// notification delivered, the interface version checked, then the initialisation message;
// unloading runs the same steps backwards. The instance handle a module gets is its record.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arx.h"

namespace cadhost {

struct LoadedModule {
    using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
    using ApiVersion = Adesk::UInt32 (*)(Adesk::UInt32);
    using DllMainFunction = BOOL (*)(HINSTANCE, DWORD, LPVOID);

    std::wstring path;  // absolute
    void* library = nullptr;
    EntryPoint entryPoint = nullptr;
    ApiVersion apiVersion = nullptr;
    DllMainFunction dllMain = nullptr;
    const CadhostModuleResources* resources = nullptr;
    const void* base = nullptr;  // where the library's image starts
    bool unloadable = false;     // declared through the dynamic linker
    bool mdiAware = false;

    HINSTANCE instance() { return reinterpret_cast<HINSTANCE>(this); }
    void* appId() { return this; }
    // The file name without its folder.
    std::wstring fileName() const;
};

class ModuleLoader {
public:
    // What the loader needs of its owner: a way to report a module's failure, and to forget the
    // commands whose code lies in the image starting at base before that image goes.
    struct Owner {
        std::function<void(const std::wstring& message)> report;
        std::function<void(const void* base)> forgetCommandsIn;
    };
    explicit ModuleLoader(Owner owner) : m_owner(std::move(owner)) {}
    ~ModuleLoader();
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // false with the reason when the file is missing, is not a module, was built for another
    // interface version, or is loaded already; nothing of a refused module stays loaded.
    bool load(const std::wstring& path, std::wstring& error);
    // Unloads the module named by its file name (with or without extension) or path; refused
    // when it did not declare itself unloadable.
    bool unload(const std::wstring& nameOrPath, std::wstring& error);
    // At exit: every module, newest first, whether unloadable or not.
    void unloadAll();
    // Sends a message to every loaded module, in load order.
    void broadcast(AcRx::AppMsgCode message, void* data = nullptr);

    int count() const { return static_cast<int>(m_modules.size()); }
    LoadedModule& at(int index) { return *m_modules[static_cast<size_t>(index)]; }
    // The module whose instance handle or application id this is, or null.
    LoadedModule* find(const void* instanceOrAppId) const;
    LoadedModule* findByName(const std::wstring& nameOrPath) const;

private:
    AcRx::AppRetCode send(LoadedModule& module, AcRx::AppMsgCode message, void* data);
    void release(LoadedModule& module);

    Owner m_owner;
    std::vector<std::unique_ptr<LoadedModule>> m_modules;
};

}  // namespace cadhost
