// The system registry's dictionary.
#include "db/SystemRegistry.h"

namespace cadhost {

AcRxObject* SystemRegistry::at(const ACHAR* key) const {
    if (!key) return nullptr;
    auto found = m_services.find(key);
    return found == m_services.end() ? nullptr : found->second;
}

void SystemRegistry::atPut(const std::wstring& key, AcRxObject* service) {
    m_services[key] = service;
}

void SystemRegistry::remove(const std::wstring& key) {
    m_services.erase(key);
}

SystemRegistry& systemRegistry() {
    static SystemRegistry registry;
    return registry;
}

}  // namespace cadhost

AcRxDictionary* acrxSysRegistry() {
    return &cadhost::systemRegistry();
}
