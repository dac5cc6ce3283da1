// Reply parsing (points, numbers, keywords), the entity pick protocol of acedEntSel, and object
// selection as ERASE and OOPS use it.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "editor/Input.h"
#include "editor/Prompts.h"

namespace editortest {
namespace {

// One typed reply, whether it is accepted, and the point it must give.
struct PointCase {
    const wchar_t* text;
    bool ok;
    double x, y, z;  // with base (10, 20, 30)
};

class PointReplies : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointReplies, ParseAsTheHostReadsThem) {
    const PointCase& c = GetParam();
    AcGePoint3d p;
    ASSERT_EQ(cadhost::parsePoint(c.text, AcGePoint3d(10, 20, 30), p), c.ok) << c.text;
    // A refused reply has no meaningful point, so the coordinates in its row are fillers and are
    // not compared.
    if (!c.ok) return;
    // Polar replies go through cos and sin: exact to rounding only.
    EXPECT_NEAR(p.x, c.x, 1e-12);
    EXPECT_NEAR(p.y, c.y, 1e-12);
    EXPECT_NEAR(p.z, c.z, 1e-12);
}

// A leading @ makes a reply relative to the base (10, 20, 30): @1,2 gives (11, 22, 30), @ alone
// gives the base, and @5<90 goes 5 up in Y to (10, 25, 30). Without @ the base is ignored and a
// missing Z is 0. The refused rows cover too few or too many numbers and an empty part, and also
// 0x10 and inf, which the C library's own number parsing would accept.
INSTANTIATE_TEST_SUITE_P(
    Table, PointReplies,
    ::testing::Values(PointCase{L"1,2", true, 1, 2, 0}, PointCase{L"1.5,-2,3", true, 1.5, -2, 3},
                      PointCase{L"@1,2", true, 11, 22, 30}, PointCase{L"@", true, 10, 20, 30},
                      PointCase{L"@5<90", true, 10, 25, 30}, PointCase{L"2<0", true, 2, 0, 0},
                      PointCase{L"1e1,2", true, 10, 2, 0}, PointCase{L"1", false, 0, 0, 0},
                      PointCase{L"1,2,3,4", false, 0, 0, 0}, PointCase{L"a,b", false, 0, 0, 0},
                      PointCase{L"1,", false, 0, 0, 0}, PointCase{L"0x10,1", false, 0, 0, 0},
                      PointCase{L"inf,1", false, 0, 0, 0}, PointCase{L"", false, 0, 0, 0}));

struct KeywordCase {
    const wchar_t* text;
    const wchar_t* expected;  // empty: no match
};

class KeywordReplies : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(KeywordReplies, MatchOnTheCapitalisedPrefix) {
    const KeywordCase& c = GetParam();
    // The capitals set the shortest accepted reply: LAst needs "la", so "l" matches nothing, while
    // "o" is enough for Object.
    EXPECT_EQ(cadhost::matchKeyword(c.text, {L"Object", L"LAst", L"Add", L"?"}),
              std::wstring(c.expected))
        << c.text;
}

// Case is ignored and a leading underscore is skipped. A reply longer than the keyword, such as
// "objects", does not match, and neither does an empty reply.
INSTANTIATE_TEST_SUITE_P(
    Table, KeywordReplies,
    ::testing::Values(KeywordCase{L"O", L"Object"}, KeywordCase{L"obj", L"Object"},
                      KeywordCase{L"OBJECT", L"Object"}, KeywordCase{L"_o", L"Object"},
                      KeywordCase{L"la", L"LAst"}, KeywordCase{L"l", L""},
                      KeywordCase{L"a", L"Add"}, KeywordCase{L"?", L"?"},
                      KeywordCase{L"objects", L""}, KeywordCase{L"x", L""}, KeywordCase{L"", L""}));

// acedEntSel answering from a typed list, as inside a module command started by acedCommand.
class EntSel : public EditorFixture {
protected:
    // Runs one acedEntSel against the given replies. The input lives on this function's stack, so
    // it has to be popped from the editor before the function returns.
    int pick(std::vector<cadhost::Reply> replies, ads_name name, ads_point at) {
        cadhost::ListInput input(std::move(replies));
        editor().pushInput(input);
        const int result = acedEntSel(L"\nSelect a region: ", name, at);
        editor().popInput();
        return result;
    }
    // A typed reply. The kind is left at its default, and the text still has to be parsed by the
    // prompt that reads it.
    static cadhost::Reply text(const wchar_t* t) {
        cadhost::Reply r;
        r.text = t;
        return r;
    }
    // A reply that is already a point, so no text is parsed.
    static cadhost::Reply point(double x, double y) {
        cadhost::Reply r;
        r.kind = cadhost::Reply::Kind::Point;
        r.point = AcGePoint3d(x, y, 0);
        return r;
    }
    // The pick's return code says only that it failed. ERRNO tells a miss (7) from an empty reply
    // (52).
    short errnoValue() { return static_cast<short>(editor().shortVariable(L"ERRNO")); }
};

TEST_F(EntSel, PointOnACurvePicksItWithinThePickBox) {
    const AcDbObjectId line = addLine(0, 0, 100, 0);
    ads_name name;
    ads_point at;
    // The pick box is 3 * 100 / 600 = 0.5 units: 0.4 off the line hits, 0.6 misses.
    ASSERT_EQ(pick({point(50, 0.4)}, name, at), RTNORM);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, name), Acad::eOk);
    EXPECT_EQ(id, line);
    // The point comes back as it was given, with Y still 0.4, and is not moved onto the line at Y
    // 0.
    EXPECT_EQ(at[0], 50.0);
    EXPECT_EQ(at[1], 0.4);
    // The same kind of pick as typed text, which shows that coordinates take the path of a ready
    // point.
    EXPECT_EQ(pick({text(L"50,0.6")}, name, at), RTERROR);
    EXPECT_EQ(errnoValue(), 7);
}

TEST_F(EntSel, EmptyReplyIsAnErrorWithErrno52AndRunningOutCancels) {
    // With an entity in the drawing, the failures below come from the replies and not from an
    // empty model space.
    addLine(0, 0, 100, 0);
    ads_name name;
    ads_point at;
    EXPECT_EQ(pick({text(L"")}, name, at), RTERROR);
    EXPECT_EQ(errnoValue(), 52);
    // An exhausted list gives RTCAN, which a caller can tell from the RTERROR of an empty reply.
    EXPECT_EQ(pick({}, name, at), RTCAN);
}

TEST_F(EntSel, EntityNameIsTakenAsItStands) {
    const AcDbObjectId line = addLine(0, 0, 100, 0);
    cadhost::Reply r;
    r.kind = cadhost::Reply::Kind::EntityName;
    // Writes the line's name straight into the reply. No point is given, so the entity cannot have
    // been found by position.
    nameOf(line, r.name);
    ads_name name;
    ads_point at;
    ASSERT_EQ(pick({r}, name, at), RTNORM);
    EXPECT_EQ(name[0], r.name[0]);
}

// Prints which entity getEntity answered.
cadhost::CommandResult TestPick(cadhost::CommandContext& context) {
    AcDbObjectId id;
    AcGePoint3d at;
    const cadhost::PromptStatus s = context.getEntity(L"Select object: ", id, at);
    // Every status other than Ok, a miss included, ends the command as cancelled.
    if (s != cadhost::PromptStatus::Ok) return RTCAN;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
    // Room for 16 hexadecimal digits of a 64-bit handle and the terminating null.
    ACHAR handle[17];
    object->objectHandle().getIntoAsciiBuffer(handle);
    // The object has to be closed before the command ends, or a later open for writing would be
    // refused.
    object->close();
    context.message(std::wstring(L"picked ") + handle);
    return RTNORM;
}
// Makes TestPick available under a command name, so that scripts can run it as they run the host's
// own commands.
CADHOST_BUILTIN(L"TESTPICK", TestPick);

// Gives the handle in the same form as TESTPICK prints it, so that a test can search the
// transcript for it.
std::wstring handleOf(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    ACHAR handle[17];
    object->objectHandle().getIntoAsciiBuffer(handle);
    object->close();
    return handle;
}

// The value prompts a module asks, answering from a typed list: a value, Enter, a keyword of
// the last acedInitGet (used up by the one prompt), a cancel when the list runs out.
TEST_F(EntSel, ValuePromptsGiveValuesEnterAndTheKeywordsOfInitGet) {
    // Seven replies for the seven prompts below, in the same order. acedGetInput consumes none of
    // them; it only reports the keyword matched last.
    cadhost::ListInput input(
        {text(L"7"), text(L""), text(L"r"), text(L"2.5"), text(L"3,4"), text(L"1:2"), text(L"e")});
    editor().pushInput(input);
    int count = 0;
    EXPECT_EQ(acedInitGet(0, L"Area Ratio"), RTNORM);
    EXPECT_EQ(acedGetInt(L"\nParts: ", &count), RTNORM);
    EXPECT_EQ(count, 7);
    // Enter gives RTNONE and leaves the variable alone, so count is still 7 from the prompt
    // before.
    EXPECT_EQ(acedGetInt(L"\nParts: ", &count), RTNONE);
    EXPECT_EQ(count, 7);
    // The first acedGetInt used up the earlier keywords, so they have to be offered again before
    // "r" can mean Ratio.
    acedInitGet(0, L"Area Ratio");
    EXPECT_EQ(acedGetInt(L"\nParts: ", &count), RTKWORD);
    ACHAR word[133] = {};
    // RTKWORD says only that some keyword was typed. This call fetches it, spelled in full as it
    // was offered.
    EXPECT_EQ(acedGetInput(word), RTNORM);
    EXPECT_STREQ(word, L"Ratio");
    double real = 0.0;
    EXPECT_EQ(acedGetReal(L"\nArea: ", &real), RTNORM);
    EXPECT_EQ(real, 2.5);
    ads_point point = {0, 0, 0};
    EXPECT_EQ(acedGetPoint(nullptr, L"\nPoint: ", point), RTNORM);
    EXPECT_EQ(point[0], 3.0);
    EXPECT_EQ(point[1], 4.0);
    ACHAR line[133] = {};
    // A string prompt takes the reply unparsed, so "1:2" arrives as typed.
    EXPECT_EQ(acedGetString(0, L"\nRatio: ", line), RTNORM);
    EXPECT_STREQ(line, L"1:2");
    // No keywords offered any more: "e" is no number, and outside the terminal that cancels.
    EXPECT_EQ(acedGetReal(L"\nAngle: ", &real), RTCAN);
    editor().popInput();
}

TEST_F(EntSel, GetEntityTakesAPointOrLastAndAMissFailsTheScript) {
    const AcDbObjectId a = addLine(0, 0, 100, 0), b = addLine(0, 50, 100, 50);
    // The point 50,0.2 is within the 0.5 pick box of a. L takes b, which was appended last.
    ASSERT_TRUE(app.runScript(L"TESTPICK 50,0.2\nTESTPICK L\n", L"p.scr")) << transcript();
    EXPECT_NE(transcript().find(L"picked " + handleOf(a)), std::wstring::npos);
    EXPECT_NE(transcript().find(L"picked " + handleOf(b)), std::wstring::npos);
    // Y 25 lies midway between the lines at 0 and 50, far outside the pick box of either.
    EXPECT_FALSE(app.runScript(L"TESTPICK 50,25\n", L"p.scr"));
    EXPECT_EQ(app.lastFailure().reason, L"Nothing selected.");
}

using Selection = EditorFixture;

TEST_F(Selection, EraseByPickLastAndWindowAndOopsBringsThemBack) {
    const AcDbObjectId a = addLine(0, 0, 10, 0), b = addLine(0, 5, 10, 5),
                       c = addLine(50, 50, 60, 60);
    // The point picks a, L picks c as the newest entity, and the empty line ends the selection.
    ASSERT_TRUE(app.runScript(L"ERASE\n5,0\nL\n\n", L"e.scr")) << transcript();
    EXPECT_TRUE(a.isErased());
    EXPECT_TRUE(c.isErased());
    EXPECT_FALSE(b.isErased());
    EXPECT_NE(transcript().find(L"Select objects: 5,0\n1 found"), std::wstring::npos)
        << transcript();
    ASSERT_TRUE(app.runScript(L"OOPS\n", L"e.scr"));
    EXPECT_FALSE(a.isErased());
    EXPECT_FALSE(c.isErased());
    // Drops the earlier output, so that "2 found" below can only come from the window selection.
    app.clearTranscript();
    // The window from (-1,-1) to (11,6) encloses a and b completely, while c starts at (50,50).
    // Spaces separate the replies here as line ends do above.
    ASSERT_TRUE(app.runScript(L"ERASE W -1,-1 11,6\n\n", L"e.scr")) << transcript();
    EXPECT_TRUE(a.isErased());
    EXPECT_TRUE(b.isErased());
    EXPECT_FALSE(c.isErased());
    EXPECT_NE(transcript().find(L"2 found"), std::wstring::npos);
}

TEST_F(Selection, AllTakesEveryVisibleEntityAndRemoveTakesSomeBack) {
    const AcDbObjectId a = addLine(0, 0, 10, 0), b = addLine(0, 5, 10, 5),
                       c = addLine(50, 50, 60, 60);
    // ALL selects three lines, then R switches to removing, and 5,5 lies on b. Only a and c are
    // left to erase.
    ASSERT_TRUE(app.runScript(L"ERASE ALL R 5,5\n\n", L"e.scr")) << transcript();
    EXPECT_TRUE(a.isErased());
    EXPECT_FALSE(b.isErased());
    EXPECT_TRUE(c.isErased());
    EXPECT_NE(transcript().find(L"3 found"), std::wstring::npos);
    EXPECT_NE(transcript().find(L"1 found, 1 removed"), std::wstring::npos);
}

TEST_F(Selection, EraseTakesEntityNamesAndSetsFromACommandList) {
    const AcDbObjectId a = addLine(0, 0, 10, 0), b = addLine(0, 5, 10, 5);
    ads_name na, set;
    nameOf(a, na);
    // An entity with no set makes a new set that already holds it.
    ASSERT_EQ(acedSSAdd(na, nullptr, set), RTNORM);
    ads_name nb;
    nameOf(b, nb);
    // One selection takes a from the set and b by name. The empty string is the Enter that ends
    // it, and the 0 ends the argument list.
    EXPECT_EQ(acedCommand(RTSTR, L"_.ERASE", RTPICKS, set, RTENAME, nb, RTSTR, L"", 0), RTNORM);
    EXPECT_TRUE(a.isErased());
    EXPECT_TRUE(b.isErased());
    // ERASE does not take over the set, so it is still the test's to free.
    acedSSFree(set);
}

}  // namespace
}  // namespace editortest
