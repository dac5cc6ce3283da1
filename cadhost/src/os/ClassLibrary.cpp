// The class library's extension-library support: the record a module initialises, and the
// chain of dynamic-link-library objects, which owns them until their module terminates.
#include <algorithm>
#include <vector>

#include "os/HostCalls.h"
#include "win32.h"

namespace {

// The class library's search chain. It owns its objects; entries leave it when deleted.
struct LibraryChain {
    std::vector<CDynLinkLibrary*> libraries;
    bool destroying = false;
    ~LibraryChain() {
        destroying = true;
        for (CDynLinkLibrary* library : libraries) delete library;
    }
};

LibraryChain& chain() {
    static LibraryChain instance;
    return instance;
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
    cadhost::countHostCall("AfxInitExtensionModule");
    state.hModule = module;
    state.hResource = module;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all) {
    cadhost::countHostCall("AfxTermExtensionModule");
    (void)all;
    // Frees the chain's objects for this module, newest first.
    std::vector<CDynLinkLibrary*> mine;
    for (CDynLinkLibrary* library : chain().libraries)
        if (library->m_hModule == state.hModule) mine.push_back(library);
    for (auto it = mine.rbegin(); it != mine.rend(); ++it) delete *it;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(system) {
    cadhost::countHostCall("CDynLinkLibrary");
    chain().libraries.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    if (chain().destroying) return;
    auto& list = chain().libraries;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
