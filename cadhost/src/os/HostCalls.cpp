// The per-name counters behind hostCallCount: plain instrumentation of the public host
// functions, read by tests, kept by the current application.
#include "os/HostCalls.h"

#include "os/Instrumentation.h"

namespace cadhost {

int hostCallCount(const char* name) {
    Instrumentation* current = Instrumentation::current();
    if (!current) return 0;
    const auto& counts = current->calls().byName;
    auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}

void resetHostCallCounts() {
    if (Instrumentation* current = Instrumentation::current()) current->calls().byName.clear();
}

void countHostCall(const char* name) {
    if (Instrumentation* current = Instrumentation::current()) ++current->calls().byName[name];
}

}  // namespace cadhost
