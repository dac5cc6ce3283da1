// The editor's working state while commands run: system variables, the input stack, entity
// names and selection sets, and running commands. Built-in commands reach it through
// CommandContext::editor().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CommandContext.h"
#include "dbobject.h"

namespace cadhost {

class Application;
class SystemVariables;
class SelectionSets;
class InputSource;

class Editor {
public:
    explicit Editor(Application& application);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    Application& application() { return m_application; }
    // The current document's database; asserts there is one.
    AcDbDatabase& database();

    // --- System variables: host-internal reads and writes (read-only ones included) -----
    double realVariable(const wchar_t* name) const;
    int shortVariable(const wchar_t* name) const;
    AcGePoint3d pointVariable(const wchar_t* name) const;
    std::wstring stringVariable(const wchar_t* name) const;
    void setRealVariable(const wchar_t* name, double value);
    void setShortVariable(const wchar_t* name, int value);
    void setPointVariable(const wchar_t* name, const AcGePoint3d& value);
    SystemVariables& variables() { return *m_variables; }

    // --- Entity names -------------------------------------------------------------------
    static void nameOf(AcDbObjectId id, ads_name name);
    static AcDbObjectId idOf(const ads_name name);
    SelectionSets& selectionSets() { return *m_selectionSets; }

    // --- What ERASE erased last, for OOPS -------------------------------------------------
    std::vector<AcDbObjectId>& lastErased() { return m_lastErased; }

private:
    Application& m_application;
    std::unique_ptr<SystemVariables> m_variables;
    std::unique_ptr<SelectionSets> m_selectionSets;
    std::vector<AcDbObjectId> m_lastErased;
};

}  // namespace cadhost
