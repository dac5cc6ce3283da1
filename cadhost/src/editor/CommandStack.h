// The command stack: module commands by group, in the order they were added, found by local
// or global name regardless of case. Registered in the system registry while the
// application lives.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor.h"

namespace cadhost {

class RegisteredCommand : public AcEdCommand {
public:
    RegisteredCommand(std::wstring group, std::wstring global, std::wstring local,
                      Adesk::Int32 flags, AcRxFunctionPtr function, HINSTANCE resource,
                      int functionCode)
        : m_group(std::move(group)),
          m_global(std::move(global)),
          m_local(std::move(local)),
          m_flags(flags),
          m_function(function),
          m_resource(resource),
          m_functionCode(functionCode) {}
    const ACHAR* groupName() const override { return m_group.c_str(); }
    const ACHAR* globalName() const override { return m_global.c_str(); }
    const ACHAR* localName() const override { return m_local.c_str(); }
    Adesk::Int32 commandFlags() const override { return m_flags; }
    AcRxFunctionPtr functionAddr() const override { return m_function; }
    HINSTANCE resourceHandle() const override { return m_resource; }
    int functionCode() const { return m_functionCode; }

private:
    std::wstring m_group, m_global, m_local;
    Adesk::Int32 m_flags;
    AcRxFunctionPtr m_function;
    HINSTANCE m_resource;
    int m_functionCode;
};

class CommandStack : public AcEdCommandStack {
public:
    // A second command of the same global or local name in one group is refused
    // (eDuplicateKey); missing names or function, eInvalidInput.
    Acad::ErrorStatus addCommand(const ACHAR* groupName, const ACHAR* globalName,
                                 const ACHAR* localName, Adesk::Int32 flags,
                                 AcRxFunctionPtr function, AcEdUIContext* uiContext,
                                 int functionCode, HINSTANCE resourceHandle,
                                 AcEdCommand** commandOut) override;
    Acad::ErrorStatus removeCmd(const ACHAR* groupName, const ACHAR* globalName) override;
    Acad::ErrorStatus removeGroup(const ACHAR* groupName) override;
    // The groups added last are searched first.
    AcEdCommand* lookupGlobalCmd(const ACHAR* globalName) override;
    AcEdCommand* lookupLocalCmd(const ACHAR* localName) override;
    int groupCommandCount(const ACHAR* groupName) const override;
    AcEdCommand* groupCommandAt(const ACHAR* groupName, int index) const override;

    // Removes every command whose function the test picks (the commands a module being
    // unloaded left behind); returns how many.
    int removeCommandsIf(const std::function<bool(AcRxFunctionPtr)>& test);
    int groupCount() const { return static_cast<int>(m_groups.size()); }
    // Every command, group by group in the order the groups were first used.
    std::vector<const RegisteredCommand*> allCommands() const;

private:
    struct Group {
        std::wstring name;
        std::vector<std::unique_ptr<RegisteredCommand>> commands;
    };
    Group* findGroup(const ACHAR* name) const;

    std::vector<std::unique_ptr<Group>> m_groups;  // in the order they were first used
};

}  // namespace cadhost
