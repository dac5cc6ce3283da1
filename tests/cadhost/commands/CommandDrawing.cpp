// The command tests' drawing: an application with a new document, scripts and entities.
#include "cadhost/commands/CommandDrawing.h"

#include <gtest/gtest.h>

#include "editor/Editor.h"

namespace commandtest {

CommandDrawing::CommandDrawing() : EditorDrawing(L"test.scr") {}

CommandDrawing::~CommandDrawing() {
    EXPECT_FALSE(said(L"left open by")) << transcript();
}

std::vector<AcDbObjectId> CommandDrawing::entities() {
    return testsupport::liveModelSpace(db());
}

double CommandDrawing::realVariable(const wchar_t* name) {
    return app().editor().realVariable(name);
}

AcGePoint3d CommandDrawing::pointVariable(const wchar_t* name) {
    return app().editor().pointVariable(name);
}

}  // namespace commandtest
