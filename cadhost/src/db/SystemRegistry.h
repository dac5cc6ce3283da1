// The system registry: the dictionary of the host's named services (the command stack, the
// dynamic linker) that a module looks up through acrxSysRegistry().
#pragma once

#include <map>
#include <string>

#include "rxobject.h"

namespace cadhost {

class SystemRegistry : public AcRxDictionary {
public:
    // The service under key, or null.
    AcRxObject* at(const ACHAR* key) const override;
    // Puts service under key, replacing what was there; the registry does not own it.
    void atPut(const std::wstring& key, AcRxObject* service);
    // Takes key out; nothing happens for an unknown key.
    void remove(const std::wstring& key);

private:
    std::map<std::wstring, AcRxObject*> m_services;
};

// The process's one registry (the object acrxSysRegistry() returns).
SystemRegistry& systemRegistry();

}  // namespace cadhost
