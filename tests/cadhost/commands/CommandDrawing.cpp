// The command tests' drawing: an application with a new document, scripts and entities.
#include "cadhost/commands/CommandDrawing.h"

#include <gtest/gtest.h>

#include "db/DatabaseImpl.h"
#include "editor/Editor.h"

namespace commandtest {

CommandDrawing::CommandDrawing() : EditorDrawing(L"test.scr") {}

CommandDrawing::~CommandDrawing() {
    EXPECT_FALSE(said(L"left open by")) << transcript();
}

std::vector<AcDbObjectId> CommandDrawing::entities() {
    std::vector<AcDbObjectId> live;
    for (const AcDbObjectId& id : db().impl().modelSpaceEntityIds())
        if (!id.isErased()) live.push_back(id);
    return live;
}

double CommandDrawing::realVariable(const wchar_t* name) {
    return app().editor().realVariable(name);
}

AcGePoint3d CommandDrawing::pointVariable(const wchar_t* name) {
    return app().editor().pointVariable(name);
}

}  // namespace commandtest
