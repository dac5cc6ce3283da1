// The test instrumentation of one application: its host-call counts and its fault switch.
// The application owns one for its lifetime, so each starts with nothing counted and nothing
// armed; with none alive, nothing is counted and nothing fails.
#pragma once

#include <memory>

namespace cadhost {

struct HostCallCounts;
struct FaultState;

class Instrumentation {
public:
    // Becomes the current instrumentation; the fault switch is armed from CADHOST_FAULT when
    // that is set.
    Instrumentation();
    // The one before becomes current again.
    ~Instrumentation();
    Instrumentation(const Instrumentation&) = delete;
    Instrumentation& operator=(const Instrumentation&) = delete;

    HostCallCounts& calls() { return *m_calls; }
    FaultState& faults() { return *m_faults; }

    // The instrumentation of the application alive now, or null.
    static Instrumentation* current();

private:
    std::unique_ptr<HostCallCounts> m_calls;
    std::unique_ptr<FaultState> m_faults;
    Instrumentation* m_previous;
};

}  // namespace cadhost
