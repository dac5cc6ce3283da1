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
#include "support/TestEntities.h"

namespace editortest {

class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() { app.newDocument(); }

    AcDbDatabase& db() { return *app.database(); }
    cadhost::Editor& editor() { return app.editor(); }
    std::wstring transcript() const { return app.transcriptText(); }
    bool said(const std::wstring& part) const {
        return transcript().find(part) != std::wstring::npos;
    }

    // A line appended to model space and closed.
    AcDbObjectId addLine(double x1, double y1, double x2, double y2) {
        return testsupport::appendToCurrentSpace(
            db(), new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)));
    }

    // The entity name of id; a null name (and a failure) when it has none.
    void nameOf(AcDbObjectId id, ads_name name) {
        ads_name found = {0, 0};
        const Acad::ErrorStatus es = acdbGetAdsName(found, id);
        name[0] = found[0];
        name[1] = found[1];
        ASSERT_EQ(es, Acad::eOk);
    }

    // Model space's entities that are not erased, in order.
    std::vector<AcDbObjectId> liveEntities() { return testsupport::liveModelSpace(db()); }

    cadhost::Application app;
};

}  // namespace editortest
