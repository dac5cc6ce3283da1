// The per-name counters behind hostCallCount: plain instrumentation of the public host
// functions, read by tests.
#include "os/HostCalls.h"

#include <map>
#include <string>

namespace cadhost {

namespace {
std::map<std::string, int>& counters() {
    static std::map<std::string, int> table;
    return table;
}
}  // namespace

int hostCallCount(const char* name) {
    auto it = counters().find(name);
    return it == counters().end() ? 0 : it->second;
}

void resetHostCallCounts() {
    counters().clear();
}

void countHostCall(const char* name) {
    ++counters()[name];
}

}  // namespace cadhost
