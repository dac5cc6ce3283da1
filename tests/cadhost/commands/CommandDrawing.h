// A drawing for the command tests: an editor application with one new document, scripts run
// on it, entities added through the public interface, and what model space holds afterwards.
#pragma once

#include <string>
#include <vector>

#include "arx.h"
#include "editor/Application.h"
#include "support/Pi.h"
#include "support/Reading.h"
#include "support/TestEntities.h"

namespace commandtest {

using testsupport::className;
using testsupport::kPi;
using testsupport::Reading;

class CommandDrawing {
public:
    CommandDrawing();
    // Fails the test when any command left an object open.
    ~CommandDrawing();
    AcDbDatabase& db() { return *m_app.database(); }
    cadhost::Application& app() { return m_app; }

    // Runs the script; true when every line ran.
    bool run(const std::wstring& script);
    std::wstring transcript() const { return m_app.transcriptText(); }
    bool said(const std::wstring& text) const {
        return transcript().find(text) != std::wstring::npos;
    }

    // Appends a new entity (taking it over) at the end of model space; its id.
    AcDbObjectId add(AcDbEntity* entity);
    // The live (not erased) entities of model space in order.
    std::vector<AcDbObjectId> entities();

    double realVariable(const wchar_t* name);
    AcGePoint3d pointVariable(const wchar_t* name);

private:
    cadhost::Application m_app;
};

}  // namespace commandtest
