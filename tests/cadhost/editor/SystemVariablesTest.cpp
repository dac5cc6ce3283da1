// System variables: the host's types and defaults, read-only ones, unknown names, values of the
// wrong type, CLAYER against the layer table, and which are kept per drawing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EditorFixture.h"
#include "os/HostCalls.h"

namespace editortest {
namespace {

using SystemVariable = EditorFixture;

// One variable with its expected type code and value. A double holds the small whole numbers of
// the short rows exactly, so one field serves both types.
struct DefaultCase {
    const wchar_t* name;
    int type;
    double value;  // short or real value, or the point's X
    double y;      // the point's Y
};

class SystemVariableDefaults : public EditorFixture,
                               public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(SystemVariableDefaults, HasTheHostsTypeAndDefault) {
    const DefaultCase& c = GetParam();
    resbuf rb{};
    ASSERT_EQ(acedGetVar(c.name, &rb), RTNORM);
    EXPECT_EQ(rb.restype, c.type);
    // The result is a union, so only the member that belongs to the type is read.
    if (c.type == RTSHORT) {
        EXPECT_EQ(rb.resval.rint, c.value);
    }
    if (c.type == RTREAL) {
        EXPECT_EQ(rb.resval.rreal, c.value);
    }
    // Covers both 2D and 3D points. Z is not part of the table and is not checked.
    if (c.type == RTPOINT || c.type == RT3DPOINT) {
        EXPECT_EQ(rb.resval.rpoint[0], c.value);
        EXPECT_EQ(rb.resval.rpoint[1], c.y);
    }
}

// SCREENSIZE is a 2D point and VIEWCTR a 3D one, and the type check tells them apart. The last row
// repeats CMDECHO in lower case to show that names ignore case.
INSTANTIATE_TEST_SUITE_P(Table, SystemVariableDefaults,
                         ::testing::Values(DefaultCase{L"CMDECHO", RTSHORT, 1, 0},
                                           DefaultCase{L"FILLMODE", RTSHORT, 1, 0},
                                           DefaultCase{L"SNAPMODE", RTSHORT, 0, 0},
                                           DefaultCase{L"PICKBOX", RTSHORT, 3, 0},
                                           DefaultCase{L"ERRNO", RTSHORT, 0, 0},
                                           DefaultCase{L"VIEWSIZE", RTREAL, 100, 0},
                                           DefaultCase{L"AREA", RTREAL, 0, 0},
                                           DefaultCase{L"PERIMETER", RTREAL, 0, 0},
                                           DefaultCase{L"SCREENSIZE", RTPOINT, 800, 600},
                                           DefaultCase{L"VIEWCTR", RT3DPOINT, 50, 50},
                                           DefaultCase{L"cmdecho", RTSHORT, 1, 0}));

// One assignment that must be refused. The reason is shown when the call succeeds after all.
struct RefusedCase {
    const wchar_t* name;
    int type;
    double value;
    const char* why;
};

class SystemVariableRefusals : public EditorFixture,
                               public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SystemVariableRefusals, SetFailsAndChangesNothing) {
    const RefusedCase& c = GetParam();
    resbuf before{};
    // An unknown name has no earlier value, so the comparison at the end is skipped for it.
    const bool known = acedGetVar(c.name, &before) == RTNORM;
    resbuf rb{};
    rb.restype = static_cast<short>(c.type);
    // Fills the union member that fits the row's type, which may deliberately differ from the
    // variable's own type.
    if (c.type == RTSHORT) rb.resval.rint = static_cast<short>(c.value);
    if (c.type == RTREAL) rb.resval.rreal = c.value;
    // The string rows send this text and ignore the value column. It is a writable array because
    // rstring is not a pointer to const.
    wchar_t text[] = L"1";
    if (c.type == RTSTR) rb.resval.rstring = text;
    if (c.type == RTPOINT) rb.resval.rpoint[0] = rb.resval.rpoint[1] = c.value;
    EXPECT_EQ(acedSetVar(c.name, &rb), RTERROR) << c.why;
    if (known) {
        resbuf after{};
        ASSERT_EQ(acedGetVar(c.name, &after), RTNORM);
        EXPECT_EQ(after.restype, before.restype);
        if (after.restype == RTSTR) {
            EXPECT_STREQ(after.resval.rstring, before.resval.rstring);
            // acedGetVar hands out an allocated string that the caller has to free, and here there
            // is one from each of the two reads.
            std::free(after.resval.rstring);
            std::free(before.resval.rstring);
        } else {
            EXPECT_EQ(after.resval.rreal, before.resval.rreal);
        }
    }
}

// The CLAYER row has the right type and fails on its value: a new drawing has no layer named "1".
// The CMDECHO rows show a wrong type twice and then a right type with a value beyond its range.
INSTANTIATE_TEST_SUITE_P(
    Table, SystemVariableRefusals,
    ::testing::Values(RefusedCase{L"VIEWSIZE", RTREAL, 5, "read-only"},
                      RefusedCase{L"AREA", RTREAL, 5, "read-only"},
                      RefusedCase{L"SCREENSIZE", RTPOINT, 5, "read-only"},
                      RefusedCase{L"NOSUCHVAR", RTSHORT, 1, "unknown name"},
                      RefusedCase{L"CMDECHO", RTSTR, 0, "a string for a short"},
                      RefusedCase{L"CMDECHO", RTREAL, 0, "a real for a short"},
                      RefusedCase{L"CMDECHO", RTSHORT, 2, "out of range"},
                      RefusedCase{L"PICKBOX", RTSHORT, -1, "out of range"},
                      RefusedCase{L"CLAYER", RTSTR, 0, "layer \"1\" does not exist"}));

TEST_F(SystemVariable, InternalSettersWriteReadOnlyVariables) {
    // The editor's own setters bypass the read-only check that makes acedSetVar refuse VIEWSIZE in
    // the table above.
    editor().setRealVariable(L"VIEWSIZE", 250.0);
    editor().setPointVariable(L"VIEWCTR", AcGePoint3d(1, 2, 0));
    resbuf rb{};
    ASSERT_EQ(acedGetVar(L"VIEWSIZE", &rb), RTNORM);
    EXPECT_EQ(rb.resval.rreal, 250.0);
    // The aperture is worked out from the current view and not stored: a PICKBOX of 3 times 250
    // units over 600 pixels of height is 1.25 units.
    EXPECT_DOUBLE_EQ(editor().pickAperture(), 3 * 250.0 / 600.0);
}

TEST_F(SystemVariable, ClayerNamesAnExistingLayer) {
    resbuf rb{};
    ASSERT_EQ(acedGetVar(L"CLAYER", &rb), RTNORM);
    ASSERT_EQ(rb.restype, RTSTR);
    EXPECT_STREQ(rb.resval.rstring, L"0");
    // The string has to be freed before rb is pointed at the local array, which must not be passed
    // to free.
    std::free(rb.resval.rstring);
    wchar_t zero[] = L"0";
    rb.resval.rstring = zero;
    EXPECT_EQ(acedSetVar(L"CLAYER", &rb), RTNORM);
}

TEST_F(SystemVariable, DrawingVariablesFollowTheCurrentDocumentSessionOnesDoNot) {
    resbuf zero{};
    zero.restype = RTSHORT;
    zero.resval.rint = 0;
    ASSERT_EQ(acedSetVar(L"FILLMODE", &zero), RTNORM);
    ASSERT_EQ(acedSetVar(L"CMDECHO", &zero), RTNORM);
    // Keeps hold of the first document, because newDocument makes the new one current.
    cadhost::Document& first = *app.currentDocument();
    app.newDocument();
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), app.database());
    EXPECT_NE(app.database(), first.database());
    // FILLMODE belongs to the drawing, so the new one starts at its default of 1. CMDECHO belongs
    // to the session and keeps the 0 set before.
    EXPECT_EQ(editor().shortVariable(L"FILLMODE"), 1);
    EXPECT_EQ(editor().shortVariable(L"CMDECHO"), 0);
    // Switching back has to move the host's working database along with the document and bring
    // back the first drawing's FILLMODE of 0.
    app.setCurrent(first);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), first.database());
    EXPECT_EQ(editor().shortVariable(L"FILLMODE"), 0);
}

TEST_F(SystemVariable, SetvarTakesANameAndAValueOfTheVariablesType) {
    // A name and value on one line set the variable, and the name may be in lower case. VIEWSIZE
    // is read-only, so SETVAR prints its value and needs no further reply.
    ASSERT_TRUE(app.runScript(L"SETVAR CMDECHO 0\nSETVAR pickbox 5\nSETVAR VIEWSIZE\n", L"v.scr"))
        << transcript();
    EXPECT_EQ(editor().shortVariable(L"CMDECHO"), 0);
    EXPECT_EQ(editor().shortVariable(L"PICKBOX"), 5);
    EXPECT_NE(transcript().find(L"VIEWSIZE = 100 (read only)"), std::wstring::npos);
    // Enter keeps the value; a value out of range fails the line and changes nothing.
    ASSERT_TRUE(app.runScript(L"SETVAR PICKBOX\n\n", L"v.scr"));
    EXPECT_EQ(editor().shortVariable(L"PICKBOX"), 5);
    EXPECT_FALSE(app.runScript(L"SETVAR PICKBOX 99\n", L"v.scr"));
    // Script lines count from 1, so this is the script's first and only line.
    EXPECT_EQ(app.lastFailure().line, 1);
    EXPECT_EQ(editor().shortVariable(L"PICKBOX"), 5);
    EXPECT_FALSE(app.runScript(L"SETVAR CLAYER NOSUCHLAYER\n", L"v.scr"));
    EXPECT_FALSE(app.runScript(L"SETVAR NOSUCHVAR\n", L"v.scr"));
}

TEST_F(SystemVariable, HostCallsAreCountedByName) {
    // Clears the counts first, because the fixture or earlier tests in the same process may have
    // made host calls.
    cadhost::resetHostCallCounts();
    resbuf rb{};
    acedGetVar(L"CMDECHO", &rb);
    acedGetVar(L"PICKBOX", &rb);
    EXPECT_EQ(cadhost::hostCallCount("acedGetVar"), 2);
    EXPECT_EQ(cadhost::hostCallCount("acedSetVar"), 0);
    // No external function is being called, so there is no code to report. The call is still
    // counted, as the next line checks.
    EXPECT_EQ(acedGetFunCode(), -1);
    EXPECT_EQ(cadhost::hostCallCount("acedGetFunCode"), 1);
}

}  // namespace
}  // namespace editortest
