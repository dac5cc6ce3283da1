// The module loader on top of the dynamic loader.
#include "loader/ModuleLoader.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cwctype>
#include <exception>

#include "os/Utf8.h"

namespace cadhost {

namespace {

// Brings modules into the process and takes them out again, keeping one record per module in load
// order. load checks the file, opens it, looks up its exports, stores the record, and then runs
// attach, version check and initialisation message. Whatever fails after the record is stored ends
// in release, which also finishes unload and unloadAll. Messages to modules pass through send,
// which turns an exception into an error code. The record's address serves as the module's
// instance handle and application id, so it must not move while the module is loaded.
std::wstring lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// The high 16 bits are the major number and the low 16 the minor: 0x00190001 reads "25.1".
std::wstring versionText(Adesk::UInt32 version) {
    return std::to_wstring(version >> 16) + L"." + std::to_wstring(version & 0xFFFF);
}

// dlerror hands out its text once and clears it, so this must be called once per failure, before
// any other dynamic loader call.
std::wstring dlError() {
    const char* text = dlerror();
    return text ? fromUtf8(text) : L"unknown reason";
}

}  // namespace

std::wstring LoadedModule::fileName() const {
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Unloading here still calls the owner's report and forgetCommandsIn, so whatever those two use
// must outlive the loader.
ModuleLoader::~ModuleLoader() {
    unloadAll();
}

// Compares addresses only and never reads through the argument, so a pointer to a module already
// gone can be passed in.
LoadedModule* ModuleLoader::find(const void* instanceOrAppId) const {
    for (const auto& module : m_modules)
        if (module.get() == instanceOrAppId) return module.get();
    return nullptr;
}

// File name and stem are compared without regard to case, the resolved path exactly. "Tools.ARX"
// and "tools" both find /opt/Tools.arx, while a relative path or a link matches through realpath,
// the form load stores. When two modules share a name, the one loaded first wins.
LoadedModule* ModuleLoader::findByName(const std::wstring& nameOrPath) const {
    const std::wstring key = lower(nameOrPath);
    char resolved[PATH_MAX];
    const std::wstring absolute =
        realpath(toUtf8(nameOrPath).c_str(), resolved) ? fromUtf8(resolved) : L"";
    for (const auto& module : m_modules) {
        const std::wstring file = lower(module->fileName());
        const size_t dot = file.rfind(L'.');
        const std::wstring stem = dot == std::wstring::npos ? file : file.substr(0, dot);
        if (key == file || key == stem || module->path == absolute) return module.get();
    }
    return nullptr;
}

// A module that throws is reported to the owner and counts as having answered kRetError, which
// load treats as a refusal.
AcRx::AppRetCode ModuleLoader::send(LoadedModule& module, AcRx::AppMsgCode message, void* data) {
    try {
        return module.entryPoint(message, data);
    } catch (...) {
        // No exception crosses back into the host.
        m_owner.report(L"*** " + module.fileName() + L" failed on message " +
                       std::to_wstring(static_cast<int>(message)) + L".");
        return AcRx::kRetError;
    }
}

bool ModuleLoader::load(const std::wstring& path, std::wstring& error) {
    const std::string narrow = toUtf8(path);
    struct stat info {};
    if (path.empty() || stat(narrow.c_str(), &info) != 0) {
        error = L"Cannot load \"" + path + L"\": no such file.";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = L"Cannot load \"" + path + L"\": not a file.";
        return false;
    }
    char resolved[PATH_MAX];
    if (!realpath(narrow.c_str(), resolved)) {
        error = L"Cannot load \"" + path + L"\": cannot resolve its path.";
        return false;
    }
    const std::wstring absolute = fromUtf8(resolved);
    // Comparing resolved paths catches the same file reached through a link or another relative
    // path. A second dlopen would only return the library already open, giving two records for one
    // image.
    for (const auto& module : m_modules) {
        if (module->path == absolute) {
            error = L"\"" + module->fileName() + L"\" is already loaded.";
            return false;
        }
    }
    // Clears any older error, so that the text read after a failure belongs to this dlopen.
    dlerror();
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a later call;
    // RTLD_LOCAL keeps the module's symbols from serving libraries loaded after it.
    void* library = dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = L"Cannot load \"" + path + L"\": not a module (" + dlError() + L").";
        return false;
    }
    auto module = std::make_unique<LoadedModule>();
    module->path = absolute;
    module->library = library;
    module->entryPoint =
        reinterpret_cast<LoadedModule::EntryPoint>(dlsym(library, "acrxEntryPoint"));
    module->apiVersion =
        reinterpret_cast<LoadedModule::ApiVersion>(dlsym(library, "acrxGetApiVersion"));
    module->dllMain = reinterpret_cast<LoadedModule::DllMainFunction>(dlsym(library, "DllMain"));
    // Optional, unlike the three functions: a module without this symbol loads with resources
    // null.
    module->resources =
        static_cast<const CadhostModuleResources*>(dlsym(library, CADHOST_RESOURCES_SYMBOL));
    if (!module->entryPoint || !module->apiVersion || !module->dllMain) {
        const wchar_t* missing = !module->entryPoint   ? L"acrxEntryPoint"
                                 : !module->apiVersion ? L"acrxGetApiVersion"
                                                       : L"DllMain";
        // No record is stored and no module function has been called yet, so closing the library
        // is all the undoing needed.
        dlclose(library);
        error =
            L"Cannot load \"" + path + L"\": not a module (it does not export " + missing + L").";
        return false;
    }
    Dl_info where{};
    // Asks which image holds the entry point; release passes that image's start to the owner to
    // find the module's commands.
    if (dladdr(reinterpret_cast<void*>(module->entryPoint), &where)) module->base = where.dli_fbase;

    // The record goes into the list before any module code runs, so a module calling back during
    // attach can be found by its handle. The list holds pointers, so this reference survives both
    // the move and later growth of the vector.
    LoadedModule& loaded = *module;
    m_modules.push_back(std::move(module));
    // For failures once attach has been tried and did not simply return false: the module gets its
    // detach call, then is released. The loaded reference is dead after release.
    auto refuse = [&](const std::wstring& reason) {
        try {
            loaded.dllMain(loaded.instance(), DLL_PROCESS_DETACH, nullptr);
        } catch (...) {
        }
        release(loaded);
        error = reason;
        return false;
    };
    try {
        if (!loaded.dllMain(loaded.instance(), DLL_PROCESS_ATTACH, nullptr)) {
            // A module that answers false to attach gets no detach call; it is only released.
            release(loaded);
            error = L"Cannot load \"" + path + L"\": its initialisation failed.";
            return false;
        }
        const Adesk::UInt32 version = loaded.apiVersion(ACRX_API_VERSION);
        // Only the major part must agree; a module with a different minor number is accepted.
        if ((version & ACRX_API_MAJOR_MASK) != (ACRX_API_VERSION & ACRX_API_MAJOR_MASK))
            return refuse(L"Cannot load \"" + path + L"\": built for interface version " +
                          versionText(version) + L", this host speaks " +
                          versionText(ACRX_API_VERSION) + L".");
    } catch (...) {
        return refuse(L"Cannot load \"" + path + L"\": it failed while starting.");
    }
    if (send(loaded, AcRx::kInitAppMsg, loaded.appId()) != AcRx::kRetOK) {
        // The module may have set up part of its work before refusing, so it gets the unload
        // message before detach.
        send(loaded, AcRx::kUnloadAppMsg, loaded.appId());
        return refuse(L"Cannot load \"" + path + L"\": it refused the initialisation message.");
    }
    return true;
}

// The order matters: commands are forgotten while the code is still mapped, and the library is
// closed last. The reference passed in is invalid afterwards.
void ModuleLoader::release(LoadedModule& module) {
    // Commands the module left behind would point into code that is going away.
    if (module.base) m_owner.forgetCommandsIn(module.base);
    // Copied out first because the erase below destroys the record that holds the handle.
    void* library = module.library;
    m_modules.erase(
        std::remove_if(m_modules.begin(), m_modules.end(),
                       [&](const std::unique_ptr<LoadedModule>& m) { return m.get() == &module; }),
        m_modules.end());
    dlclose(library);
}

bool ModuleLoader::unload(const std::wstring& nameOrPath, std::wstring& error) {
    LoadedModule* module = findByName(nameOrPath);
    if (!module) {
        error = L"\"" + nameOrPath + L"\" is not loaded.";
        return false;
    }
    if (!module->unloadable) {
        error = L"\"" + module->fileName() + L"\" cannot be unloaded: it is locked.";
        return false;
    }
    // The answer is ignored: past the lock check, a module cannot stop its unloading.
    send(*module, AcRx::kUnloadAppMsg, module->appId());
    try {
        module->dllMain(module->instance(), DLL_PROCESS_DETACH, nullptr);
    } catch (...) {
    }
    release(*module);
    return true;
}

void ModuleLoader::unloadAll() {
    // Takes the last record anew each round, because release shortens the list. Newest first lets
    // a module go before those loaded earlier that it may rely on.
    while (!m_modules.empty()) {
        LoadedModule& module = *m_modules.back();
        send(module, AcRx::kUnloadAppMsg, module.appId());
        try {
            module.dllMain(module.instance(), DLL_PROCESS_DETACH, nullptr);
        } catch (...) {
        }
        release(module);
    }
}

// Answers are dropped, and a module loaded while the message goes round does not receive it.
void ModuleLoader::broadcast(AcRx::AppMsgCode message, void* data) {
    // A module may unload itself meanwhile; walk a copy of the records.
    std::vector<LoadedModule*> modules;
    for (const auto& module : m_modules) modules.push_back(module.get());
    for (LoadedModule* module : modules)
        if (find(module)) send(*module, message, data);
}

}  // namespace cadhost
