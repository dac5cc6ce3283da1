// The host-call counts and the fault switch belong to the application: a new one starts with
// nothing counted and nothing armed, whatever the one before it did.
#include <gtest/gtest.h>

#include "editor/Application.h"
#include "os/FaultInjection.h"
#include "os/HostCalls.h"

namespace {

using cadhost::FaultKind;

TEST(Instrumentation, EachApplicationStartsWithNothingCountedAndNothingArmed) {
    {
        const cadhost::Application first;
        cadhost::countHostCall("acedGetVar");
        cadhost::armFault(FaultKind::Open, 1);
        EXPECT_EQ(cadhost::hostCallCount("acedGetVar"), 1);
    }
    // With no application nothing is counted.
    cadhost::countHostCall("acedGetVar");
    EXPECT_EQ(cadhost::hostCallCount("acedGetVar"), 0);

    const cadhost::Application second;
    EXPECT_EQ(cadhost::hostCallCount("acedGetVar"), 0);
    const cadhost::ModuleCodeScope moduleCode(true);
    EXPECT_FALSE(cadhost::injectFault(FaultKind::Open));
    EXPECT_FALSE(cadhost::faultFired());
    EXPECT_EQ(cadhost::faultCallCount(FaultKind::Open), 1);
}

}  // namespace
