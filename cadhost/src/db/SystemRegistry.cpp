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

// Never destroyed: services leave it from destructors that may run during static destruction.
SystemRegistry& systemRegistry() {
    static auto* registry = ::new SystemRegistry;  // not a block of the host heap
    return *registry;
}

}  // namespace cadhost

AcRxDictionary* acrxSysRegistry() {
    return &cadhost::systemRegistry();
}
