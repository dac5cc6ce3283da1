// What a built-in command sees of the editor while it runs: prompts that take the next reply
// from the current input (a script, the terminal, or a module's acedCommand list), messages
// on the transcript, and the drawing it works on.
#pragma once

#include <string>
#include <vector>

#include "dbobject.h"

namespace cadhost {

class Editor;

enum class PromptStatus {
    Ok,       // a value was given
    None,     // an empty reply (Enter)
    Keyword,  // one of the offered keywords was given
    Cancel,   // cancelled, or input ran out where Enter has no meaning
};

// A built-in command's result: RTNORM when it finished, RTCAN when it was cancelled, RTERROR
// when it failed.
using CommandResult = int;

class CommandContext {
public:
    virtual ~CommandContext() = default;

    // Points: "x,y" or "x,y,z"; "@dx,dy" relative to base when one is given.
    virtual PromptStatus getPoint(const std::wstring& prompt, AcGePoint3d& point,
                                  const std::vector<std::wstring>& keywords = {},
                                  std::wstring* keyword = nullptr,
                                  const AcGePoint3d* base = nullptr) = 0;
    virtual PromptStatus getReal(const std::wstring& prompt, double& value,
                                 const std::vector<std::wstring>& keywords = {},
                                 std::wstring* keyword = nullptr) = 0;
    virtual PromptStatus getInteger(const std::wstring& prompt, int& value,
                                    const std::vector<std::wstring>& keywords = {},
                                    std::wstring* keyword = nullptr) = 0;
    // A distance typed as a number, or given as a point whose distance from base counts.
    virtual PromptStatus getDistance(const std::wstring& prompt, double& value,
                                     const AcGePoint3d* base = nullptr,
                                     const std::vector<std::wstring>& keywords = {},
                                     std::wstring* keyword = nullptr) = 0;
    // Keywords match case-insensitively on the capitalised prefix the host shows.
    virtual PromptStatus getKeyword(const std::wstring& prompt,
                                    const std::vector<std::wstring>& keywords,
                                    std::wstring& keyword) = 0;
    virtual PromptStatus getString(const std::wstring& prompt, std::wstring& text) = 0;
    // One entity by pick point or entity name.
    virtual PromptStatus getEntity(const std::wstring& prompt, AcDbObjectId& id,
                                   AcGePoint3d& pickPoint) = 0;
    // "Select objects:" until an empty reply: picks by point, L, ALL, W with two corners,
    // entity names and selection sets. Reports the count found for each reply.
    virtual PromptStatus selectObjects(std::vector<AcDbObjectId>& ids,
                                       const std::wstring& prompt = L"Select objects: ") = 0;

    // A line of the command's own output; nothing while the command runs with echo off.
    virtual void message(const std::wstring& text) = 0;

    virtual AcDbDatabase& database() = 0;
    virtual Editor& editor() = 0;
};

using BuiltinFunction = CommandResult (*)(CommandContext&);

// What HELP says of a built-in command: a line for the list, and its prompts and options (one
// per line). transparent: it may also be typed with a leading ' at another command's prompt.
struct BuiltinDescription {
    const wchar_t* summary = nullptr;
    const wchar_t* prompts = nullptr;
    bool transparent = false;
};

// Registers a built-in command under its name when the host library loads.
struct BuiltinRegistration {
    BuiltinRegistration(const wchar_t* name, BuiltinFunction function,
                        BuiltinDescription description = {});
};

struct BuiltinCommand {
    std::wstring name;
    BuiltinFunction function;
    BuiltinDescription description;
};

// Every built-in command, in registration order.
const std::vector<BuiltinCommand>& builtinCommands();
// The built-in command of that name (any case), or null.
const BuiltinCommand* findBuiltinCommand(const std::wstring& name);

// CADHOST_BUILTIN(L"NAME", function) or CADHOST_BUILTIN(L"NAME", function, {summary, prompts}).
#define CADHOST_BUILTIN(NAME, ...)                                                         \
    static const ::cadhost::BuiltinRegistration CADHOST_CONCAT(cadhostBuiltin_, __LINE__)( \
        NAME, __VA_ARGS__)

}  // namespace cadhost
