// The per-name counters behind hostCallCount: plain instrumentation of the public host
// functions, read by tests, kept by the current application.
#include "os/HostCalls.h"

#include <cstring>

#include "os/Instrumentation.h"

namespace cadhost {

int hostCallCount(const char* name) {
    Instrumentation* current = Instrumentation::current();
    if (!current) return 0;
    int count = 0;
    for (const auto& [text, calls] : current->calls().byText)
        if (std::strcmp(text, name) == 0) count += calls;
    return count;
}

void resetHostCallCounts() {
    if (Instrumentation* current = Instrumentation::current()) current->calls().byText.clear();
}

void countHostCall(const char* name) {
    if (Instrumentation* current = Instrumentation::current()) ++current->calls().byText[name];
}

}  // namespace cadhost
