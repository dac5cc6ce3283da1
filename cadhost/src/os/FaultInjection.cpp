// The fault-injection switch: per-kind call counters and one armed fault, instrumentation
// that tests and CADHOST_FAULT set; nothing fails unless one of them asks.
#include "os/FaultInjection.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "arxtypes.h"
#include "os/Instrumentation.h"

namespace cadhost {

namespace {

// The current application's switch, or null.
FaultState* state() {
    Instrumentation* current = Instrumentation::current();
    return current ? &current->faults() : nullptr;
}

void resetCounts(FaultState& s) {
    for (int& count : s.counts) count = 0;
}

}  // namespace

// Arming replaces any earlier fault and starts counting afresh, so n counts from this call. With n
// below 1 the counters still restart but nothing is armed.
void armFault(FaultKind kind, int n, bool cancel, int times) {
    FaultState* s = state();
    if (!s) return;
    resetCounts(*s);
    s->armed = n >= 1;
    s->fired = false;
    s->kind = kind;
    s->nth = n;
    // The run includes the n-th call: n = 3 with times = 2 gives last = 4, so calls 3 and 4 fail
    // and call 5 passes.
    s->last = n + (times > 1 ? times - 1 : 0);
    s->cancel = cancel;
}

void disarmFaults() {
    FaultState* s = state();
    if (!s) return;
    resetCounts(*s);
    s->armed = false;
    s->fired = false;
}

int faultCallCount(FaultKind kind) {
    const FaultState* s = state();
    return s ? s->counts[static_cast<int>(kind)] : 0;
}

// Stays true after the fault has disarmed itself, until the next arm or disarm.
bool faultFired() {
    const FaultState* s = state();
    return s && s->fired;
}

bool injectFault(FaultKind kind) {
    FaultState* s = state();
    // Calls the host makes for itself leave before the counter, so they cannot shift which module
    // call fails.
    if (!s || !s->moduleCode) return false;
    // Counts even with nothing armed, so a test can first learn how many calls a command makes and
    // then fail each in turn.
    const int count = ++s->counts[static_cast<int>(kind)];
    if (!s->armed || s->kind != kind || count < s->nth) return false;
    // The last call of the run still fails, but switches the fault off for those after it.
    if (count == s->last) s->armed = false;
    s->fired = true;
    return true;
}

int injectedCommandFault() {
    if (!injectFault(FaultKind::Command)) return 0;
    // state() cannot be null here, since injectFault answers true only when there is a switch.
    return state()->cancel ? RTCAN : RTERROR;
}

bool armFaultFromText(const char* text) {
    const char* colon = std::strchr(text, ':');
    if (!colon) return false;
    const std::string name(text, colon);
    char* end = nullptr;
    const long n = std::strtol(colon + 1, &end, 10);
    // Rejects "open:", "open:3x" and "open:0"; the upper bound keeps the number within int for the
    // cast below.
    if (end == colon + 1 || *end != '\0' || n < 1 || n > 1000000000L) return false;
    struct Named {
        const char* name;
        FaultKind kind;
        bool cancel;
    };
    // "cancel" is the command kind with another result code, so both names share one counter.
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

ModuleCodeScope::ModuleCodeScope(bool moduleCode) {
    FaultState* s = state();
    // Remembering the old value lets scopes nest: a host function called from a module turns
    // counting off, and its end turns it on again.
    m_previous = s && s->moduleCode;
    if (s) s->moduleCode = moduleCode;
}

ModuleCodeScope::~ModuleCodeScope() {
    if (FaultState* s = state()) s->moduleCode = m_previous;
}

}  // namespace cadhost
