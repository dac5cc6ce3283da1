// Counts of calls into the host's public functions by name, so tests can prove which host
// functions a piece of module code called and how often.
#pragma once

namespace cadhost {

// How often the host function of that name (e.g. "acedGetVar") was called since the last reset.
int hostCallCount(const char* name);
void resetHostCallCounts();
// Called at the top of every counted host function.
void countHostCall(const char* name);

}  // namespace cadhost
