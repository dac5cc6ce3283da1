// Command stack bookkeeping.
#include "editor/CommandStack.h"

#include <algorithm>
#include <cwctype>

#include "os/HostCalls.h"

// Keeps commands in named groups and finds them again by global or local name. addCommand makes a
// group for its first command, and both removeCmd and removeCommandsIf drop a group once its last
// command has gone. The order of m_groups carries meaning: allCommands lists from the oldest group
// to the newest, while the lookups search from the newest to the oldest. The stack owns the
// commands, so a pointer it hands out lasts until that command or its group is removed.
ACRX_DEFINE_MEMBERS(AcEdCommand, AcRxObject)
ACRX_DEFINE_MEMBERS(AcEdCommandStack, AcRxObject)
ACRX_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)

namespace cadhost {

namespace {
// A null name matches nothing, so the finders built on this report "not found" for null without a
// check of their own.
bool sameName(const std::wstring& a, const ACHAR* b) {
    if (!b) return false;
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towupper(a[i]) != std::towupper(b[i])) return false;
    // Both must end together, or a prefix would match: "LINE" against "LINETYPE" stops at i = 4
    // with b[4] still 'T', so the names differ.
    return i == a.size() && !b[i];
}
}  // namespace

CommandStack::Group* CommandStack::findGroup(const ACHAR* name) const {
    for (const auto& group : m_groups)
        if (sameName(group->name, name)) return group.get();
    return nullptr;
}

Acad::ErrorStatus CommandStack::addCommand(const ACHAR* groupName, const ACHAR* globalName,
                                           const ACHAR* localName, Adesk::Int32 flags,
                                           AcRxFunctionPtr function, AcEdUIContext*,
                                           int functionCode, HINSTANCE resourceHandle,
                                           AcEdCommand** commandOut) {
    countHostCall("AcEdCommandStack::addCommand");
    // Cleared before the checks, so a caller that ignores the status sees null after a refusal.
    if (commandOut) *commandOut = nullptr;
    if (!groupName || !*groupName || !globalName || !*globalName || !function)
        return Acad::eInvalidInput;
    const ACHAR* local = localName && *localName ? localName : globalName;
    Group* group = findGroup(groupName);
    if (group) {
        // Global is compared with global and local with local, within this group alone. Another
        // group may hold the same names, and the lookup order then decides between them.
        for (const auto& command : group->commands)
            if (sameName(command->globalName(), globalName) ||
                sameName(command->localName(), local))
                return Acad::eDuplicateKey;
    } else {
        // Reached after the arguments have passed, so a refused call leaves no empty group behind.
        // Going to the back makes the new group the first one searched.
        m_groups.push_back(std::make_unique<Group>());
        group = m_groups.back().get();
        group->name = groupName;
    }
    // Each command sits behind its own pointer, so its address stays the same when the vector
    // grows or neighbours are erased.
    group->commands.push_back(std::make_unique<RegisteredCommand>(
        groupName, globalName, local, flags, function, resourceHandle, functionCode));
    if (commandOut) *commandOut = group->commands.back().get();
    return Acad::eOk;
}

Acad::ErrorStatus CommandStack::removeCmd(const ACHAR* groupName, const ACHAR* globalName) {
    countHostCall("AcEdCommandStack::removeCmd");
    Group* group = findGroup(groupName);
    if (!group) return Acad::eKeyNotFound;
    auto& commands = group->commands;
    for (auto it = commands.begin(); it != commands.end(); ++it) {
        if (sameName((*it)->globalName(), globalName)) {
            // The erase invalidates the iterator; the function returns without stepping it again.
            commands.erase(it);
            if (commands.empty()) removeGroup(groupName);
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus CommandStack::removeGroup(const ACHAR* groupName) {
    countHostCall("AcEdCommandStack::removeGroup");
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        if (sameName((*it)->name, groupName)) {
            m_groups.erase(it);
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}

AcEdCommand* CommandStack::lookupGlobalCmd(const ACHAR* globalName) {
    countHostCall("AcEdCommandStack::lookupGlobalCmd");
    // Groups run newest first, but commands inside a group run in the order added. If groups A and
    // then B both hold LINE, B's is returned, and A's shows again once B's is removed.
    for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g)
        for (const auto& command : (*g)->commands)
            if (sameName(command->globalName(), globalName)) return command.get();
    return nullptr;
}

AcEdCommand* CommandStack::lookupLocalCmd(const ACHAR* localName) {
    countHostCall("AcEdCommandStack::lookupLocalCmd");
    for (auto g = m_groups.rbegin(); g != m_groups.rend(); ++g)
        for (const auto& command : (*g)->commands)
            if (sameName(command->localName(), localName)) return command.get();
    return nullptr;
}

int CommandStack::groupCommandCount(const ACHAR* groupName) const {
    countHostCall("AcEdCommandStack::groupCommandCount");
    const Group* group = findGroup(groupName);
    return group ? static_cast<int>(group->commands.size()) : 0;
}

AcEdCommand* CommandStack::groupCommandAt(const ACHAR* groupName, int index) const {
    countHostCall("AcEdCommandStack::groupCommandAt");
    const Group* group = findGroup(groupName);
    if (!group || index < 0 || index >= static_cast<int>(group->commands.size())) return nullptr;
    return group->commands[static_cast<size_t>(index)].get();
}

std::vector<const RegisteredCommand*> CommandStack::allCommands() const {
    std::vector<const RegisteredCommand*> commands;
    for (const auto& group : m_groups)
        for (const auto& command : group->commands) commands.push_back(command.get());
    return commands;
}

int CommandStack::removeCommandsIf(const std::function<bool(AcRxFunctionPtr)>& test) {
    int removed = 0;
    for (auto& group : m_groups) {
        auto& commands = group->commands;
        const auto inside = [&](const std::unique_ptr<RegisteredCommand>& c) {
            return test(c->functionAddr());
        };
        const auto first = std::remove_if(commands.begin(), commands.end(), inside);
        // Counted before the erase, while the tail still exists: with 5 commands of which 2 are
        // picked, first stands at index 3 and the difference is 2.
        removed += static_cast<int>(commands.end() - first);
        commands.erase(first, commands.end());
    }
    // Emptied groups go in a second pass, because erasing from m_groups inside the loop above
    // would invalidate its iteration.
    m_groups.erase(
        std::remove_if(m_groups.begin(), m_groups.end(),
                       [](const std::unique_ptr<Group>& g) { return g->commands.empty(); }),
        m_groups.end());
    return removed;
}

}  // namespace cadhost
