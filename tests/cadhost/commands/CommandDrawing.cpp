// The command tests' drawing: an application with a new document, scripts and entities.
#include "cadhost/commands/CommandDrawing.h"

#include <gtest/gtest.h>

#include "db/DatabaseImpl.h"
#include "editor/Editor.h"

namespace commandtest {

CommandDrawing::CommandDrawing() {
    m_app.newDocument();
}

CommandDrawing::~CommandDrawing() {
    EXPECT_FALSE(said(L"left open by")) << transcript();
}

bool CommandDrawing::run(const std::wstring& script) {
    return m_app.runScript(script, L"test.scr");
}

AcDbObjectId CommandDrawing::add(AcDbEntity* entity) {
    AcDbBlockTableRecord* space = nullptr;
    AcDbObjectId id;
    if (acdbOpenObject(space, db().currentSpaceId(), AcDb::kForWrite) != Acad::eOk) {
        delete entity;
        return id;
    }
    if (space->appendAcDbEntity(id, entity) == Acad::eOk)
        entity->close();
    else
        delete entity;
    space->close();
    return id;
}

std::vector<AcDbObjectId> CommandDrawing::entities() {
    std::vector<AcDbObjectId> live;
    for (const AcDbObjectId& id : db().impl().modelSpaceEntityIds())
        if (!id.isErased()) live.push_back(id);
    return live;
}

std::wstring CommandDrawing::className(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return L"";
    const std::wstring name = object->isA()->name();
    object->close();
    return name;
}

double CommandDrawing::realVariable(const wchar_t* name) {
    return m_app.editor().realVariable(name);
}

AcGePoint3d CommandDrawing::pointVariable(const wchar_t* name) {
    return m_app.editor().pointVariable(name);
}

}  // namespace commandtest
