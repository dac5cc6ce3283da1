// A fixture for the file commands: a new drawing in an application that runs scripts, a
// scratch folder for the files they write, and what was said and saved.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cadhost/dxf/DxfTestSupport.h"
#include "editor/Application.h"
#include "os/Utf8.h"

namespace dxftest {

class ScriptedDrawing : public ::testing::Test {
protected:
    explicit ScriptedDrawing(const std::string& scratchName) : scratch(scratchName) {
        app.newDocument();
    }
    bool run(const std::string& script) { return app.runScript(cadhost::fromUtf8(script), L"t"); }
    bool said(const std::wstring& text) const {
        return app.transcriptText().find(text) != std::wstring::npos;
    }
    std::wstring fileName() const { return app.currentDocument()->fileName(); }
    // The entities of the drawing saved at path, read back.
    size_t entitiesIn(const std::string& path) {
        AcDbDatabase db;
        const ReadResult result = read(path, db);
        EXPECT_TRUE(result.ok) << cadhost::toUtf8(result.error);
        return entitiesOf(db).size();
    }

    cadhost::Application app;
    ScratchFolder scratch;
};

}  // namespace dxftest
