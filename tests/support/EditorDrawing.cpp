// The tests' editor drawing: a new document, scripts and appended entities.
#include "support/EditorDrawing.h"

#include <utility>

#include "support/TestEntities.h"

namespace testsupport {

EditorDrawing::EditorDrawing(std::wstring scriptName) : m_scriptName(std::move(scriptName)) {
    m_app.newDocument();
}

bool EditorDrawing::run(const std::wstring& script) {
    return m_app.runScript(script, m_scriptName);
}

AcDbObjectId EditorDrawing::add(AcDbEntity* entity) {
    return appendToCurrentSpace(db(), entity);
}

}  // namespace testsupport
