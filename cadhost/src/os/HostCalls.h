// Counts of calls into the host's public functions by name, so tests can prove which host
// functions a piece of module code called and how often.
#pragma once

#include <map>
#include <string>

namespace cadhost {

// The counts of one application (see Instrumentation).
struct HostCallCounts {
    std::map<std::string, int> byName;
};

// How often the host function of that name (e.g. "acedGetVar") was called since the last reset
// or since the application started; 0 with no application.
int hostCallCount(const char* name);
void resetHostCallCounts();
// Called at the top of every counted host function.
void countHostCall(const char* name);

}  // namespace cadhost
