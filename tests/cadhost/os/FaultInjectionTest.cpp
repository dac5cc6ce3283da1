// The fault-injection switch: the n-th call of a kind that a module's command makes fails
// once, calls the host makes for itself never count, and the program's switch text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../editor/EditorFixture.h"
#include "os/FaultInjection.h"

namespace {

using cadhost::FaultKind;

// What the test command saw of each call it made.
struct Seen {
    Acad::ErrorStatus opens[3];
    int command, ssAdd, ssLength, ssName, getVar;
    Acad::ErrorStatus append, intersect;
};
Seen seen;
AcDbObjectId target;

// One call of every kind, and the open three times; closes what it opened.
void EveryKindOnce() {
    for (Acad::ErrorStatus& status : seen.opens) {
        AcDbEntity* entity = nullptr;
        status = acdbOpenAcDbEntity(entity, target, AcDb::kForRead);
        if (status == Acad::eOk) entity->close();
    }
    ads_name name = {0, 0};
    acdbGetAdsName(name, target);
    seen.command = acedCommand(RTSTR, L".ERASE", RTENAME, name, RTSTR, L"", 0);
    ads_name set = {0, 0};
    seen.ssAdd = acedSSAdd(nullptr, nullptr, set);
    Adesk::Int32 length = 0;
    seen.ssLength = acedSSLength(set, &length);
    ads_name member = {0, 0};
    seen.ssName = acedSSName(set, 0, member);
    if (seen.ssAdd == RTNORM) acedSSFree(set);
    resbuf value{};
    seen.getVar = acedGetVar(L"CMDECHO", &value);

    AcDbLine probe(AcGePoint3d(0, -1, 0), AcGePoint3d(0, 1, 0));
    AcDbLine cut(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0));
    AcGePoint3dArray points;
    seen.intersect = probe.intersectWith(&cut, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);

    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    seen.append = Acad::eNotApplicable;
    if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk) return;
    AcDbLine* line = new AcDbLine(AcGePoint3d(5, 5, 0), AcGePoint3d(6, 6, 0));
    AcDbObjectId id;
    seen.append = space->appendAcDbEntity(id, line);
    if (seen.append == Acad::eOk)
        line->close();
    else
        delete line;
    space->close();
}

class FaultInjection : public editortest::EditorFixture {
protected:
    FaultInjection() {
        acedRegCmds->addCommand(L"FAULTTEST", L"_EVERYKIND", L"EVERYKIND", ACRX_CMD_MODAL,
                                EveryKindOnce);
        target = addLine(0, 0, 1, 1);
        seen = Seen{};
    }
    ~FaultInjection() override {
        cadhost::disarmFaults();
        acedRegCmds->removeGroup(L"FAULTTEST");
    }
    bool targetErased() { return target.isErased(); }
};

TEST_F(FaultInjection, UnarmedEveryCallIsCountedAndNoneFails) {
    cadhost::disarmFaults();
    ASSERT_TRUE(app.runScript(L"EVERYKIND\n", L"f.scr"));
    // Three opens of the line, then the block table and model space of the append.
    EXPECT_EQ(cadhost::faultCallCount(FaultKind::Open), 5);
    EXPECT_EQ(cadhost::faultCallCount(FaultKind::Command), 1);
    EXPECT_EQ(cadhost::faultCallCount(FaultKind::SelectionSet), 3);
    EXPECT_EQ(cadhost::faultCallCount(FaultKind::GetVar), 1);
    EXPECT_EQ(cadhost::faultCallCount(FaultKind::Append), 1);
    EXPECT_EQ(cadhost::faultCallCount(FaultKind::Intersect), 1);
    EXPECT_EQ(seen.command, RTNORM);
    EXPECT_TRUE(targetErased());
    EXPECT_FALSE(cadhost::faultFired());
}

TEST_F(FaultInjection, TheNthOpenFailsOnceAndTheOthersSucceed) {
    cadhost::armFault(FaultKind::Open, 2);
    ASSERT_TRUE(app.runScript(L"EVERYKIND\n", L"f.scr"));
    EXPECT_EQ(seen.opens[0], Acad::eOk);
    EXPECT_NE(seen.opens[1], Acad::eOk);
    EXPECT_EQ(seen.opens[2], Acad::eOk);
    EXPECT_EQ(seen.append, Acad::eOk);
    EXPECT_TRUE(cadhost::faultFired());
    EXPECT_EQ(transcript().find(L"left open"), std::wstring::npos) << transcript();
}

struct KindRow {
    const char* name;
    FaultKind kind;
    int nth;
    bool cancel;
    std::function<bool()> failed;  // whether the test command saw the armed call fail
};

class FaultKindTest : public FaultInjection, public ::testing::WithParamInterface<KindRow> {};

TEST_P(FaultKindTest, TheArmedCallFails) {
    const KindRow& row = GetParam();
    cadhost::armFault(row.kind, row.nth, row.cancel);
    ASSERT_TRUE(app.runScript(L"EVERYKIND\n", L"f.scr"));
    EXPECT_TRUE(row.failed());
    EXPECT_TRUE(cadhost::faultFired());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FaultKindTest,
    ::testing::Values(
        // A failed command does not run: the line stays.
        KindRow{"CommandError", FaultKind::Command, 1, false,
                [] { return seen.command == RTERROR && !target.isErased(); }},
        KindRow{"CommandCancel", FaultKind::Command, 1, true,
                [] { return seen.command == RTCAN && !target.isErased(); }},
        KindRow{"SetAdd", FaultKind::SelectionSet, 1, false,
                [] { return seen.ssAdd == RTERROR && seen.ssLength == RTERROR; }},
        KindRow{"SetLength", FaultKind::SelectionSet, 2, false,
                [] { return seen.ssAdd == RTNORM && seen.ssLength == RTERROR; }},
        KindRow{"GetVar", FaultKind::GetVar, 1, false, [] { return seen.getVar == RTERROR; }},
        KindRow{"Append", FaultKind::Append, 1, false, [] { return seen.append != Acad::eOk; }},
        // The fourth open is the block table's: the append never starts.
        KindRow{"BlockTable", FaultKind::Open, 4, false,
                [] { return seen.append == Acad::eNotApplicable; }},
        KindRow{"Intersect", FaultKind::Intersect, 1, false,
                [] { return seen.intersect != Acad::eOk; }}),
    [](const ::testing::TestParamInfo<KindRow>& info) { return std::string(info.param.name); });

// The test's own calls, outside any module command, and a built-in command's own opens are
// the host's: none counts. (Within a module's command the same holds: see the count of five
// opens above, which leaves out the opens of the ERASE the module ran.)
TEST_F(FaultInjection, CallsOutsideModuleCodeNeitherCountNorFail) {
    cadhost::armFault(FaultKind::Open, 1);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, target, AcDb::kForRead), Acad::eOk);
    entity->close();
    ASSERT_TRUE(app.runScript(L".ERASE L\n\n", L"f.scr"));
    EXPECT_EQ(cadhost::faultCallCount(FaultKind::Open), 0);
    EXPECT_FALSE(cadhost::faultFired());
}

TEST(FaultSwitchText, KindAndCountOrRefused) {
    EXPECT_TRUE(cadhost::armFaultFromText("open:7"));
    EXPECT_TRUE(cadhost::armFaultFromText("cancel:1"));
    EXPECT_TRUE(cadhost::armFaultFromText("intersect:12"));
    for (const char* bad : {"open", "open:", "open:0", "open:-2", "open:7x", "drop:3", ":3"})
        EXPECT_FALSE(cadhost::armFaultFromText(bad)) << bad;
    cadhost::disarmFaults();
}

}  // namespace
