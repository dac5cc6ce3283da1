// HELP and ?: every command with a line each (built-in ones and those of loaded modules), or one
// command's prompts and options. Typed with ' at another command's prompt (or F1 there), HELP
// describes that command.
#include <algorithm>
#include <cwctype>

#include "editor/Application.h"
#include "editor/CommandContext.h"
#include "editor/CommandStack.h"
#include "editor/Editor.h"

namespace cadhost {
namespace {

// Answers from two sources, the table of built-in commands and the command stack that holds the
// commands of loaded modules. helpCommand takes the name of the command it was started inside, or
// asks for one, and passes it to describe; an empty reply, ? or * goes to listCommands instead.
// describe expands an alias first and looks among the registered commands before the built-in
// ones, so a module's command hides a built-in of the same name here.
constexpr size_t kNameWidth = 12;

std::wstring upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

std::wstring padded(const std::wstring& name) {
    // HELP gets eight spaces to fill the twelve columns; a name of twelve or more characters still
    // gets one, so it does not run into the text after it.
    return name.size() < kNameWidth ? name + std::wstring(kNameWidth - name.size(), L' ')
                                    : name + L' ';
}

std::wstring aliasList(Editor& editor, const std::wstring& command) {
    std::wstring text;
    for (const std::wstring& alias : editor.aliases().aliasesOf(command))
        text += (text.empty() ? L"" : L", ") + alias;
    return text;
}

void listCommands(CommandContext& context) {
    Editor& editor = context.editor();
    context.message(L"Commands (HELP NAME shows a command's prompts; aliases in brackets):");
    std::vector<const BuiltinCommand*> builtins;
    // Pointers are sorted, not the table itself, which keeps its own order. They are used after
    // this loop, so the elements must outlive it.
    for (const BuiltinCommand& command : builtinCommands()) builtins.push_back(&command);
    std::sort(builtins.begin(), builtins.end(),
              [](const BuiltinCommand* a, const BuiltinCommand* b) { return a->name < b->name; });
    for (const BuiltinCommand* command : builtins) {
        const std::wstring aliases = aliasList(editor, command->name);
        std::wstring line = padded(command->name);
        // A null summary must be skipped, since appending a null pointer to a string is undefined;
        // the line then holds just the name and its aliases.
        if (command->description.summary) line += command->description.summary;
        if (!aliases.empty()) line += L"  [" + aliases + L"]";
        context.message(line);
    }
    const auto registered = editor.application().commandStack().allCommands();
    if (registered.empty()) return;
    context.message(L"Commands of loaded modules:");
    for (const RegisteredCommand* command : registered) {
        const std::wstring aliases = aliasList(editor, command->localName());
        context.message(padded(command->localName()) +
                        (aliases.empty() ? L"" : L"[" + aliases + L"]"));
    }
}

// false when no command answers to the name.
bool describe(CommandContext& context, const std::wstring& typed) {
    Editor& editor = context.editor();
    std::wstring name = editor.expandAlias(typed);
    // Strips leading marks in any number and order, so '_LINE becomes LINE. The emptiness test
    // comes first because a name made up of marks alone shrinks to nothing.
    while (!name.empty() && (name[0] == L'\'' || name[0] == L'.' || name[0] == L'_'))
        name = name.substr(1);
    if (!editor.commandExists(name)) return false;
    if (upper(name) != upper(typed))
        context.message(upper(typed) + L" is an alias of " + name + L".");
    CommandStack& stack = editor.application().commandStack();
    AcEdCommand* registered = stack.lookupLocalCmd(name.c_str());
    if (!registered) registered = stack.lookupGlobalCmd(name.c_str());
    // Stays null for a module's command, so the transparent note and the prompts below are printed
    // for built-in commands alone.
    const BuiltinCommand* builtin = registered ? nullptr : findBuiltinCommand(name);
    // Without a registered command, builtin must not be null here; that rests on commandExists
    // having turned unknown names away above.
    const std::wstring shownName = registered ? registered->localName() : builtin->name;
    const std::wstring aliases = aliasList(editor, shownName);
    if (registered) {
        context.message(shownName + L": a command of the loaded module group " +
                        registered->groupName() + L".");
    } else if (builtin->description.summary) {
        context.message(shownName + L": " + builtin->description.summary + L".");
    } else {
        context.message(shownName);
    }
    if (!aliases.empty()) context.message(L"Aliases: " + aliases);
    if (builtin && builtin->description.transparent)
        context.message(L"May be typed with a leading ' at another command's prompt.");
    if (builtin && builtin->description.prompts) {
        const std::wstring prompts = builtin->description.prompts;
        size_t start = 0;
        // Prints one indented line per piece between newlines. For "A\nB" the first end is 1 and
        // start becomes 2; the next find gives npos, which min cuts to the size 3, so B is printed
        // and start becomes 4, ending the loop.
        while (start <= prompts.size()) {
            const size_t end = std::min(prompts.find(L'\n', start), prompts.size());
            context.message(L"  " + prompts.substr(start, end - start));
            start = end + 1;
        }
    }
    return true;
}

CommandResult helpCommand(CommandContext& context) {
    Editor& editor = context.editor();
    // Run inside another command: that command's help, without asking.
    const std::vector<std::wstring>& running = editor.runningCommands();
    // The last running entry is HELP itself, so the one before it is the interrupted command: with
    // LINE and HELP running, index 0. The size test keeps the unsigned subtraction from wrapping
    // round.
    if (editor.transparentRun() && running.size() >= 2) {
        describe(context, running[running.size() - 2]);
        return RTNORM;
    }
    Reply reply;
    if (editor.ask(L"Enter a command name or [?] <?>: ", true, reply) == Editor::Answer::Cancel)
        return RTCAN;
    if (reply.kind != Reply::Kind::Text) {
        return editor.invalidReply(L"Requires a command name.") ? RTERROR : RTCAN;
    }
    if (reply.text.empty() || reply.text == L"?" || reply.text == L"*") {
        listCommands(context);
        return RTNORM;
    }
    if (!describe(context, reply.text))
        context.message(L"Unknown command \"" + upper(reply.text) + L"\".  Type ? for the list.");
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(L"HELP", helpCommand,
                {L"Lists the commands, or shows a command's prompts and options",
                 L"Enter a command name or [?] <?>:   (Enter or ? lists them all)", true});
CADHOST_BUILTIN(L"?", helpCommand, {L"Same as HELP"});

}  // namespace cadhost
