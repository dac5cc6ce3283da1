// A fresh application with one new drawing for each editor test, and helpers that add
// entities through the host's public classes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arx.h"
#include "db/DatabaseImpl.h"
#include "editor/Application.h"
#include "editor/Editor.h"

namespace editortest {

class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() { app.newDocument(); }

    AcDbDatabase& db() { return *app.database(); }
    cadhost::Editor& editor() { return app.editor(); }
    std::wstring transcript() const { return app.transcriptText(); }

    // A line appended to model space and closed.
    AcDbObjectId addLine(double x1, double y1, double x2, double y2) {
        auto* line = new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db().getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        space->close();
        return id;
    }

    void nameOf(AcDbObjectId id, ads_name name) {
        ads_name found = {0, 0};
        ASSERT_EQ(acdbGetAdsName(found, id), Acad::eOk);
        name[0] = found[0];
        name[1] = found[1];
    }

    // Model space's entities that are not erased, in order.
    std::vector<AcDbObjectId> liveEntities() {
        std::vector<AcDbObjectId> live;
        for (AcDbObjectId id : db().impl().modelSpaceEntityIds())
            if (!id.isErased()) live.push_back(id);
        return live;
    }

    cadhost::Application app;
};

}  // namespace editortest
