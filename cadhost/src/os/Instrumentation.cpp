// Which instrumentation the counting and fault functions work on: the current application's.
#include "os/Instrumentation.h"

#include <cstdlib>

#include "os/FaultInjection.h"
#include "os/HostCalls.h"

namespace cadhost {

namespace {
Instrumentation* theCurrent = nullptr;
}  // namespace

Instrumentation::Instrumentation()
    : m_calls(std::make_unique<HostCallCounts>()),
      m_faults(std::make_unique<FaultState>()),
      m_previous(theCurrent) {
    theCurrent = this;
    // The program's switch.
    const char* text = std::getenv("CADHOST_FAULT");
    if (text && *text) armFaultFromText(text);
}

Instrumentation::~Instrumentation() {
    theCurrent = m_previous;
}

Instrumentation* Instrumentation::current() {
    return theCurrent;
}

}  // namespace cadhost
