// A drawing in a running editor for the tests: an application with one new document, scripts
// run on it, entities appended to its current space, and what the editor said.
#pragma once

#include <string>

#include "arx.h"
#include "editor/Application.h"

namespace testsupport {

class EditorDrawing {
public:
    // scriptName is the file name the scripts run under, as a script failure names it.
    explicit EditorDrawing(std::wstring scriptName);
    AcDbDatabase& db() { return *m_app.database(); }
    cadhost::Application& app() { return m_app; }

    // Runs the script; true when every line ran.
    bool run(const std::wstring& script);
    std::wstring transcript() const { return m_app.transcriptText(); }
    bool said(const std::wstring& text) const {
        return transcript().find(text) != std::wstring::npos;
    }

    // Appends a new entity (taking it over) to the current space; its id.
    AcDbObjectId add(AcDbEntity* entity);

private:
    cadhost::Application m_app;
    std::wstring m_scriptName;
};

}  // namespace testsupport
