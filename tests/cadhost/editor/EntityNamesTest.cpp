// Entity names over model space (last, next, delete, name and id round trips) and the
// selection sets with their limit.
#include <gtest/gtest.h>

#include <vector>

#include "EditorFixture.h"

namespace editortest {
namespace {

using EntityNames = EditorFixture;

// Uses EXPECT_EQ, not ASSERT_EQ, because a fatal assertion can only return from a void function. A
// refused name therefore fails the test, but the id is still returned for the caller's own
// comparison.
AcDbObjectId idOf(const ads_name name) {
    AcDbObjectId id;
    EXPECT_EQ(acdbGetObjectId(id, name), Acad::eOk);
    return id;
}

TEST_F(EntityNames, LastIsTheLastNonErasedEntity) {
    ads_name name;
    EXPECT_EQ(acdbEntLast(name), RTERROR);  // an empty drawing has none
    const AcDbObjectId a = addLine(0, 0, 1, 0), b = addLine(0, 1, 1, 1), c = addLine(0, 2, 1, 2);
    ASSERT_EQ(acdbEntLast(name), RTNORM);
    EXPECT_EQ(idOf(name), c);
    // The name still holds c, so this erases c, and the next acdbEntLast has to step back over it
    // to b.
    ASSERT_EQ(acdbEntDel(name), RTNORM);
    ASSERT_EQ(acdbEntLast(name), RTNORM);
    EXPECT_EQ(idOf(name), b);
    (void)a;
}

// Undo and redo bring erased and un-appended entities back at the end of model space.
TEST_F(EntityNames, LastFollowsUndoAndRedo) {
    ads_name name;
    // The lambda reads the last entity afresh on each call and turns the shared name into an id,
    // so the ids can be compared across undo steps.
    auto last = [&] {
        EXPECT_EQ(acdbEntLast(name), RTNORM);
        return idOf(name);
    };
    // Three separate LINE commands, each closed by an empty line, give three undo steps. A single
    // LINE with more points would be undone as one.
    ASSERT_TRUE(app.runScript(L"LINE\n0,0\n1,0\n\nLINE\n0,1\n1,1\n\nLINE\n0,2\n1,2\n\n", L"l.scr"));
    const AcDbObjectId c = last();
    // L picks the last entity and the empty line ends the selection. This first run erases c and
    // the second erases b, which leaves a as the last entity.
    ASSERT_TRUE(app.runScript(L"ERASE\nL\n\n", L"e.scr"));
    const AcDbObjectId b = last();
    ASSERT_TRUE(app.runScript(L"ERASE\nL\n\n", L"e.scr"));
    const AcDbObjectId a = last();
    EXPECT_TRUE(a != b && b != c && a != c);
    // Each U takes back one command, newest first: the second ERASE, then the first ERASE, then
    // the third LINE. The ids stay valid throughout, so they can be compared with those taken
    // before the undo.
    ASSERT_TRUE(app.runScript(L"U\n", L"u.scr"));  // b unerased
    EXPECT_EQ(last(), b);
    ASSERT_TRUE(app.runScript(L"U\n", L"u.scr"));  // c unerased
    EXPECT_EQ(last(), c);
    ASSERT_TRUE(app.runScript(L"U\n", L"u.scr"));  // c's append undone
    EXPECT_EQ(last(), b);
    ASSERT_TRUE(app.runScript(L"REDO\n", L"r.scr"));  // c appended again
    EXPECT_EQ(last(), c);
}

TEST_F(EntityNames, NextWalksModelSpaceAndGoesOnFromAnErasedEntity) {
    const AcDbObjectId a = addLine(0, 0, 1, 0), b = addLine(0, 1, 1, 1), c = addLine(0, 2, 1, 2);
    ads_name cursor;
    // A null name starts the walk at the first entity of model space.
    ASSERT_EQ(acdbEntNext(nullptr, cursor), RTNORM);
    EXPECT_EQ(idOf(cursor), a);
    // The name is taken while b is still live. It is used after the erase to show that an erased
    // entity keeps its place in the order.
    ads_name nameB;
    nameOf(b, nameB);
    ASSERT_EQ(acdbEntDel(nameB), RTNORM);  // b erased
    // The same array is both the starting point and the result, the usual form of a walking loop.
    ASSERT_EQ(acdbEntNext(cursor, cursor), RTNORM);
    EXPECT_EQ(idOf(cursor), c);  // erased b is skipped
    ads_name next;
    ASSERT_EQ(acdbEntNext(nameB, next), RTNORM);  // from the erased one
    EXPECT_EQ(idOf(next), c);
    EXPECT_EQ(acdbEntNext(cursor, next), RTERROR);  // nothing after c
}

TEST_F(EntityNames, DeleteErasesAndDeletingAgainUnerases) {
    const AcDbObjectId a = addLine(0, 0, 1, 0);
    ads_name name;
    nameOf(a, name);
    ASSERT_EQ(acdbEntDel(name), RTNORM);
    EXPECT_TRUE(a.isErased());
    // The second call uses the unchanged name, which still has to resolve although its entity is
    // erased.
    ASSERT_EQ(acdbEntDel(name), RTNORM);
    EXPECT_FALSE(a.isErased());
}

TEST_F(EntityNames, NamesAndIdsRoundTripAndForeignNamesAreRefused) {
    const AcDbObjectId a = addLine(0, 0, 1, 0);
    // Two separate arrays show that asking twice for the same id gives the same pair of values.
    ads_name first, second;
    nameOf(a, first);
    nameOf(a, second);
    EXPECT_EQ(first[0], second[0]);
    EXPECT_EQ(first[1], second[1]);
    EXPECT_EQ(idOf(first), a);
    // A made-up pair that no entity of this drawing was given. It has to be refused with an error
    // and leave the id null.
    ads_name bogus = {12345, 678};
    AcDbObjectId id;
    EXPECT_EQ(acdbGetObjectId(id, bogus), Acad::eInvalidAdsName);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(acdbEntDel(bogus), RTERROR);
}

TEST_F(EntityNames, SelectionSetsHoldEachEntityOnce) {
    const AcDbObjectId a = addLine(0, 0, 1, 0), b = addLine(0, 1, 1, 1);
    ads_name set, na, nb;
    // Neither an entity nor a set is passed, which asks for a new, empty set.
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, set), RTNORM);
    // Starts at -1 so that the 0 checked below must have been written by the call.
    Adesk::Int32 length = -1;
    ASSERT_EQ(acedSSLength(set, &length), RTNORM);
    EXPECT_EQ(length, 0);
    nameOf(a, na);
    nameOf(b, nb);
    // The set is passed as both source and result, so it grows in place and its name stays the
    // same.
    ASSERT_EQ(acedSSAdd(na, set, set), RTNORM);
    ASSERT_EQ(acedSSAdd(nb, set, set), RTNORM);
    ASSERT_EQ(acedSSAdd(na, set, set), RTNORM);  // no duplicate
    ASSERT_EQ(acedSSLength(set, &length), RTNORM);
    EXPECT_EQ(length, 2);
    ads_name member;
    // Indexes start at 0 and follow the order of adding, so b is at 1. The repeated add of a did
    // not move it. With a length of 2, index 2 is the first one past the end.
    ASSERT_EQ(acedSSName(set, 1, member), RTNORM);
    EXPECT_EQ(idOf(member), b);
    EXPECT_EQ(acedSSName(set, 2, member), RTERROR);
    EXPECT_EQ(acedSSName(set, -1, member), RTERROR);
    ASSERT_EQ(acedSSDel(na, set), RTNORM);
    // Removing an entity that is not a member is an error, not a silent success.
    EXPECT_EQ(acedSSDel(na, set), RTERROR);
    ASSERT_EQ(acedSSLength(set, &length), RTNORM);
    EXPECT_EQ(length, 1);
    ASSERT_EQ(acedSSFree(set), RTNORM);
    // Once freed, the name no longer stands for a set, so both a second free and a length query
    // fail.
    EXPECT_EQ(acedSSFree(set), RTERROR);
    EXPECT_EQ(acedSSLength(set, &length), RTERROR);
}

TEST_F(EntityNames, OpenSelectionSetsAreLimitedTo128AndFreeingMakesRoom) {
    // An ads_name is a plain array and cannot be a vector element, so its two values are copied
    // into a small vector and put back into an array below.
    std::vector<std::vector<std::int64_t>> sets;
    for (int i = 0; i < 128; ++i) {
        ads_name set;
        ASSERT_EQ(acedSSAdd(nullptr, nullptr, set), RTNORM) << "set " << i;
        sets.push_back({set[0], set[1]});
    }
    ads_name one_more;
    EXPECT_EQ(acedSSAdd(nullptr, nullptr, one_more), RTERROR);
    // Frees the oldest set, not the newest, to show that room does not depend on the order of
    // freeing.
    ads_name first = {sets[0][0], sets[0][1]};
    ASSERT_EQ(acedSSFree(first), RTNORM);
    EXPECT_EQ(acedSSAdd(nullptr, nullptr, one_more), RTNORM);
}

TEST_F(EntityNames, ResultBufferListsCopyTheirStrings) {
    // A writable array, because the test overwrites it after the list is built. The list must
    // still read "abc".
    wchar_t text[] = L"abc";
    ads_point p = {1, 2, 3};
    // The arguments go in pairs of type code and value, and the final 0 ends the list. Without it
    // the call would read past its arguments.
    resbuf* list = acutBuildList(RTSTR, text, RT3DPOINT, p, RTSHORT, 7, RTREAL, 2.5, 0);
    ASSERT_NE(list, nullptr);
    text[0] = L'x';
    EXPECT_STREQ(list->resval.rstring, L"abc");
    ASSERT_NE(list->rbnext, nullptr);
    EXPECT_EQ(list->rbnext->restype, RT3DPOINT);
    EXPECT_EQ(list->rbnext->resval.rpoint[2], 3.0);
    EXPECT_EQ(list->rbnext->rbnext->resval.rint, 7);
    EXPECT_EQ(list->rbnext->rbnext->rbnext->resval.rreal, 2.5);
    EXPECT_EQ(list->rbnext->rbnext->rbnext->rbnext, nullptr);
    // Releases the whole chain, including the copied string, so nothing in it may be used
    // afterwards.
    EXPECT_EQ(acutRelRb(list), RTNORM);
    ads_point q = {4, 6, 3};
    EXPECT_DOUBLE_EQ(acutDistance(p, q), 5.0);  // a 3-4-5 triangle in XY
}

}  // namespace
}  // namespace editortest
