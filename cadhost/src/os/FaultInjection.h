// Test-only fault injection: the n-th host call of one kind that a module makes fails once,
// the way the host can fail. Off unless a test arms it or CADHOST_FAULT is set when the
// application starts; the switch is the current application's (see Instrumentation), and
// with no application nothing fails.
#pragma once

namespace cadhost {

enum class FaultKind {
    Command,       // acedCommand, acedCmd: RTERROR, or RTCAN when armed as a cancel
    Open,          // acdbOpenObject and what opens through it: a non-zero status
    SelectionSet,  // acedSSAdd, acedSSLength, acedSSName: RTERROR
    GetVar,        // acedGetVar: RTERROR
    Append,        // AcDbBlockTableRecord::appendAcDbEntity: a non-zero status
    Intersect,     // AcDbEntity::intersectWith and its overrides: a non-zero status
};
constexpr int kFaultKindCount = 6;

// The switch of one application.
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

// The n-th call of kind counted from now (n >= 1) fails, and the times - 1 calls of that kind
// after it; every call counter restarts at 0. cancel: a failing command answers RTCAN
// instead of RTERROR.
void armFault(FaultKind kind, int n, bool cancel = false, int times = 1);
// No fault armed; every call counter restarts at 0.
void disarmFaults();
// Calls of kind that a module made since the last arm or disarm.
int faultCallCount(FaultKind kind);
// Whether the armed fault has been delivered.
bool faultFired();

// The hook at a public entry point: counts the call when module code made it and answers
// whether it is the one to fail.
bool injectFault(FaultKind kind);
// The hook of the command functions: 0 to go on, else the result code to answer.
int injectedCommandFault();

// Parses "kind:n" (command, cancel, open, selectionset, getvar, append, intersect); false
// when the text is not one of these.
bool armFaultFromText(const char* text);

// Marks whose code is running for a scope: true while a module's command handler runs, false
// while the host does its own work (a built-in command, or a public function that itself
// calls other entry points). Only calls made while module code runs are counted.
class ModuleCodeScope {
public:
    explicit ModuleCodeScope(bool moduleCode);
    ~ModuleCodeScope();
    ModuleCodeScope(const ModuleCodeScope&) = delete;
    ModuleCodeScope& operator=(const ModuleCodeScope&) = delete;

private:
    bool m_previous;
};

}  // namespace cadhost
