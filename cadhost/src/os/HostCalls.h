// Counts of calls into the host's public functions by name, so tests can prove which host
// functions a piece of module code called and how often.
#pragma once

#include <unordered_map>

namespace cadhost {

// The counts of one application (see Instrumentation), by the name's text as each call passes
// it: counting is a pointer's hash at every host call, and the few reads compare the texts.
struct HostCallCounts {
    std::unordered_map<const char*, int> byText;
};

// How often the host function of that name (e.g. "acedGetVar") was called since the last reset
// or since the application started; 0 with no application.
int hostCallCount(const char* name);
void resetHostCallCounts();
// Called at the top of every counted host function.
void countHostCall(const char* name);

}  // namespace cadhost
