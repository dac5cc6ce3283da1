// CAutoVar: the old value is back on every way out of the guarded scope, and a guard that
// could not save, or was refused a name, writes nothing back.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "ModuleSession.h"
#include "editor/Editor.h"
#include "host/AutoVar.h"
#include "os/HostCalls.h"

namespace {

using moduletest::Session;

// A scope left in one of three ways, with the guard inside it.
struct ExitCase {
    const char* name;
    std::function<void(bool leaveEarly)> body;
};

// Shows the case by its name in test listings.
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

void GuardedNormally(bool) {
    CAutoVar guard(L"CMDECHO", 0);
}
void GuardedEarlyReturn(bool leaveEarly) {
    CAutoVar guard(L"CMDECHO", 0);
    if (leaveEarly) return;
    ADD_FAILURE() << "the early return was not taken";
}
void GuardedThrow(bool) {
    CAutoVar guard(L"CMDECHO", 0);
    throw std::runtime_error("leaving by an exception");
}

class AutoVarExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(AutoVarExitTest, RestoresTheOldValue) {
    Session session;
    session.setShortVar(L"CMDECHO", 1);
    try {
        GetParam().body(true);
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(session.shortVar(L"CMDECHO"), 1);
}

INSTANTIATE_TEST_SUITE_P(Exits, AutoVarExitTest,
                         ::testing::Values(ExitCase{"NormalReturn", GuardedNormally},
                                           ExitCase{"EarlyReturn", GuardedEarlyReturn},
                                           ExitCase{"Exception", GuardedThrow}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(AutoVar, HoldsTheValueInsideTheScope) {
    Session session;
    session.setShortVar(L"FILLMODE", 1);
    {
        CAutoVar guard(L"FILLMODE", 0);
        EXPECT_EQ(session.shortVar(L"FILLMODE"), 0);
    }
    EXPECT_EQ(session.shortVar(L"FILLMODE"), 1);
}

TEST(AutoVar, DefaultGuardMakesNoHostCall) {
    Session session;
    cadhost::resetHostCallCounts();
    { CAutoVar guard; }
    EXPECT_EQ(cadhost::hostCallCount("acedGetVar"), 0);
    EXPECT_EQ(cadhost::hostCallCount("acedSetVar"), 0);
}

TEST(AutoVar, SecondSetValueRestoresOnlyTheSecondVariable) {
    Session session;
    session.setShortVar(L"CMDECHO", 1);
    session.setShortVar(L"SNAPMODE", 0);
    {
        CAutoVar guard(L"CMDECHO", 0);
        session.setShortVar(L"SNAPMODE", 1);  // the value just before the second call
        EXPECT_EQ(guard.setValue(L"SNAPMODE", static_cast<short>(0)), RTNORM);
        session.setShortVar(L"SNAPMODE", 1);
    }
    EXPECT_EQ(session.shortVar(L"CMDECHO"), 0);  // no longer guarded
    EXPECT_EQ(session.shortVar(L"SNAPMODE"), 1);
}

TEST(AutoVar, NestedGuardsEndInnerFirst) {
    Session session;
    session.setShortVar(L"CMDECHO", 1);
    {
        CAutoVar outer(L"CMDECHO", 0);
        {
            CAutoVar inner(L"CMDECHO", 1);
            EXPECT_EQ(session.shortVar(L"CMDECHO"), 1);
        }
        EXPECT_EQ(session.shortVar(L"CMDECHO"), 0);
    }
    EXPECT_EQ(session.shortVar(L"CMDECHO"), 1);
}

TEST(AutoVar, RefusedChangeIsStillRestored) {
    Session session;
    session.setShortVar(L"CMDECHO", 1);
    cadhost::resetHostCallCounts();
    {
        CAutoVar guard;
        // CMDECHO takes 0 or 1: the host refuses 7.
        EXPECT_NE(guard.setValue(L"CMDECHO", static_cast<short>(7)), RTNORM);
    }
    EXPECT_EQ(cadhost::hostCallCount("acedSetVar"), 2);  // the refused change, the restore
    EXPECT_EQ(session.shortVar(L"CMDECHO"), 1);
}

TEST(AutoVar, FailedSaveChangesAndRestoresNothing) {
    Session session;
    cadhost::resetHostCallCounts();
    {
        CAutoVar guard;
        EXPECT_NE(guard.setValue(L"NOSUCHVARIABLE", static_cast<short>(0)), RTNORM);
    }
    EXPECT_EQ(cadhost::hostCallCount("acedGetVar"), 1);
    EXPECT_EQ(cadhost::hostCallCount("acedSetVar"), 0);
}

TEST(AutoVar, TooLongNameIsRefusedWithoutHostCall) {
    Session session;
    const std::wstring name(CAutoVar::kMaxNameLength + 1, L'X');
    const std::wstring longest(CAutoVar::kMaxNameLength, L'X');
    cadhost::resetHostCallCounts();
    {
        CAutoVar guard;
        EXPECT_EQ(guard.setValue(name.c_str(), static_cast<short>(0)), RTERROR);
    }
    EXPECT_EQ(cadhost::hostCallCount("acedGetVar"), 0);
    EXPECT_EQ(cadhost::hostCallCount("acedSetVar"), 0);
    // A name of exactly the capacity is accepted and asked for (the host knows no such name).
    {
        CAutoVar guard;
        guard.setValue(longest.c_str(), static_cast<short>(0));
    }
    EXPECT_EQ(cadhost::hostCallCount("acedGetVar"), 1);
}

TEST(AutoVar, RefusedNameKeepsTheEarlierGuard) {
    Session session;
    session.setShortVar(L"CMDECHO", 1);
    const std::wstring name(CAutoVar::kMaxNameLength + 1, L'X');
    {
        CAutoVar guard(L"CMDECHO", 0);
        EXPECT_EQ(guard.setValue(name.c_str(), static_cast<short>(0)), RTERROR);
    }
    EXPECT_EQ(session.shortVar(L"CMDECHO"), 1);
}

// A string variable: the host's copy of the saved text is written back and then released
// (the sanitizer build's leak check sees a text that is not).
TEST(AutoVar, GuardsAStringVariable) {
    Session session;
    ASSERT_FALSE(session.addLayer(L"Walls").isNull());
    ASSERT_EQ(session.db().setClayer(session.addLayer(L"Doors")), Acad::eOk);
    {
        CAutoVar guard;
        EXPECT_EQ(guard.setValue(L"CLAYER", L"Walls"), RTNORM);
        EXPECT_EQ(session.app().editor().stringVariable(L"CLAYER"), L"Walls");
    }
    EXPECT_EQ(session.app().editor().stringVariable(L"CLAYER"), L"Doors");
}

}  // namespace
