// U and REDO in a real editing session: commands typed in a script, the drawing checked after.
#include <gtest/gtest.h>

#include "arx.h"
#include "db/DatabaseImpl.h"
#include "editor/Application.h"

namespace {

class UndoSession : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so each starts with its own application and
    // an empty document.
    UndoSession() { app.newDocument(); }

    bool run(const std::wstring& script) { return app.runScript(script, L"undo.scr"); }
    std::wstring transcript() const { return app.transcriptText(); }

    std::vector<AcDbObjectId> live() {
        std::vector<AcDbObjectId> ids;
        // The model space list can hold erased entities too, so they are filtered out here.
        // Without this, the tests that erase something would count too many.
        for (AcDbObjectId id : app.database()->impl().modelSpaceEntityIds())
            if (!id.isErased()) ids.push_back(id);
        return ids;
    }

    // The areas of the live regions, in model-space order.
    std::vector<double> regionAreas() {
        std::vector<double> areas;
        for (AcDbObjectId id : live()) {
            AcDbRegion* region = nullptr;
            // Opening fails for an entity that is not a region, and such entities are passed over.
            // Only the regions add an area.
            if (acdbOpenObject(region, id, AcDb::kForRead) != Acad::eOk) continue;
            double area = 0.0;
            EXPECT_EQ(region->getArea(area), Acad::eOk);
            areas.push_back(area);
            region->close();
        }
        return areas;
    }

    cadhost::Application app;
};

TEST_F(UndoSession, ULinesUpWithTheCommandsTyped) {
    // Each line break stands for Enter. The blank line ends LINE after one segment, and CIRCLE
    // then takes its centre and the radius 2, so two commands make two entities.
    ASSERT_TRUE(run(L"LINE\n0,0\n10,0\n\nCIRCLE\n0,0\n2\n")) << transcript();
    ASSERT_EQ(live().size(), 2u);
    ASSERT_TRUE(run(L"U\n")) << transcript();
    EXPECT_EQ(live().size(), 1u);
    ASSERT_TRUE(run(L"U\n")) << transcript();
    EXPECT_TRUE(live().empty());
    ASSERT_TRUE(run(L"U\n")) << transcript();
    // Redo starts with the step undone last. U took the circle and then the line, so the line
    // comes back first and the count is 1. The U that found nothing in between does no harm.
    ASSERT_TRUE(run(L"REDO\n")) << transcript();
    EXPECT_EQ(live().size(), 1u);
    EXPECT_NE(transcript().find(L"Command: U\nCIRCLE\nCommand: U\nLINE\nCommand: U\n"
                                L"Nothing to undo\nCommand: REDO\nLINE"),
              std::wstring::npos)
        << transcript();
}

TEST_F(UndoSession, UBringsBackWhatEraseTook) {
    // L picks the entity drawn last, and the blank line after it ends the selection.
    ASSERT_TRUE(run(L"LINE\n0,0\n10,0\n\nERASE\nL\n\n")) << transcript();
    EXPECT_TRUE(live().empty());
    ASSERT_TRUE(run(L"U\n")) << transcript();
    EXPECT_EQ(live().size(), 1u);
    EXPECT_NE(transcript().find(L"Command: U\nERASE"), std::wstring::npos) << transcript();
}

// Two 4 x 3 rectangles overlapping in a 2 x 3 strip: 12 each, 12 + 12 - 6 = 18 united.
// Areas of straight-edged faces come out exact to rounding: 1e-9.
TEST_F(UndoSession, UTakesBackAModificationAndTheEraseBesideIt) {
    ASSERT_TRUE(run(L"RECTANG\n0,0\n4,3\nRECTANG\n2,0\n6,3\nREGION\nALL\n\n")) << transcript();
    ASSERT_EQ(regionAreas().size(), 2u);
    // The union leaves one region with the area 18 and takes the other away. A single U must
    // therefore restore a shape and bring back an erased region, giving 12 and 12 again.
    ASSERT_TRUE(run(L"UNION\nALL\n\n")) << transcript();
    std::vector<double> areas = regionAreas();
    ASSERT_EQ(areas.size(), 1u) << transcript();
    EXPECT_NEAR(areas[0], 18.0, 1e-9);

    ASSERT_TRUE(run(L"U\n")) << transcript();
    areas = regionAreas();
    ASSERT_EQ(areas.size(), 2u) << transcript();
    EXPECT_NEAR(areas[0], 12.0, 1e-9);
    EXPECT_NEAR(areas[1], 12.0, 1e-9);

    ASSERT_TRUE(run(L"REDO\n")) << transcript();
    areas = regionAreas();
    ASSERT_EQ(areas.size(), 1u) << transcript();
    EXPECT_NEAR(areas[0], 18.0, 1e-9);
}

}  // namespace
