// The fault-injection switch: per-kind call counters and one armed fault, instrumentation
// that tests and CADHOST_FAULT set; nothing fails unless one of them asks.
#include "os/FaultInjection.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "arxtypes.h"

namespace cadhost {

namespace {

struct FaultState {
    bool armed = false;
    bool fired = false;
    FaultKind kind = FaultKind::Command;
    int nth = 0;
    int last = 0;  // the last call of the run that fails
    bool cancel = false;
    int counts[kFaultKindCount] = {};
    bool moduleCode = false;
};

FaultState& state() {
    static FaultState faults;
    return faults;
}

void resetCounts(FaultState& s) {
    for (int& count : s.counts) count = 0;
}

// The program's switch, read once when the host library loads.
[[maybe_unused]] const bool kArmedFromEnvironment = [] {
    const char* text = std::getenv("CADHOST_FAULT");
    return text && *text && armFaultFromText(text);
}();

}  // namespace

void armFault(FaultKind kind, int n, bool cancel, int times) {
    FaultState& s = state();
    resetCounts(s);
    s.armed = n >= 1;
    s.fired = false;
    s.kind = kind;
    s.nth = n;
    s.last = n + (times > 1 ? times - 1 : 0);
    s.cancel = cancel;
}

void disarmFaults() {
    FaultState& s = state();
    resetCounts(s);
    s.armed = false;
    s.fired = false;
}

int faultCallCount(FaultKind kind) {
    return state().counts[static_cast<int>(kind)];
}

bool faultFired() {
    return state().fired;
}

bool injectFault(FaultKind kind) {
    FaultState& s = state();
    if (!s.moduleCode) return false;
    const int count = ++s.counts[static_cast<int>(kind)];
    if (!s.armed || s.kind != kind || count < s.nth) return false;
    if (count == s.last) s.armed = false;
    s.fired = true;
    return true;
}

int injectedCommandFault() {
    if (!injectFault(FaultKind::Command)) return 0;
    return state().cancel ? RTCAN : RTERROR;
}

bool armFaultFromText(const char* text) {
    const char* colon = std::strchr(text, ':');
    if (!colon) return false;
    const std::string name(text, colon);
    char* end = nullptr;
    const long n = std::strtol(colon + 1, &end, 10);
    if (end == colon + 1 || *end != '\0' || n < 1 || n > 1000000000L) return false;
    struct Named {
        const char* name;
        FaultKind kind;
        bool cancel;
    };
    static const Named kinds[] = {
        {"command", FaultKind::Command, false},
        {"cancel", FaultKind::Command, true},
        {"open", FaultKind::Open, false},
        {"selectionset", FaultKind::SelectionSet, false},
        {"getvar", FaultKind::GetVar, false},
        {"append", FaultKind::Append, false},
        {"intersect", FaultKind::Intersect, false},
    };
    for (const Named& named : kinds) {
        if (name != named.name) continue;
        armFault(named.kind, static_cast<int>(n), named.cancel);
        return true;
    }
    return false;
}

ModuleCodeScope::ModuleCodeScope(bool moduleCode) : m_previous(state().moduleCode) {
    state().moduleCode = moduleCode;
}

ModuleCodeScope::~ModuleCodeScope() {
    state().moduleCode = m_previous;
}

}  // namespace cadhost
