// The editor's working state while commands run: system variables, the input stack, entity
// names and selection sets, and the command runner. Built-in commands reach it through
// CommandContext::editor().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/CommandAliases.h"
#include "editor/CommandContext.h"
#include "editor/EntityNames.h"
#include "editor/Input.h"
#include "editor/SystemVariables.h"

class AcEdCommand;

namespace cadhost {

class Application;
class Prompts;

class Editor {
public:
    explicit Editor(Application& application);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    Application& application() { return m_application; }
    // The current document's database; asserts there is one.
    AcDbDatabase& database();
    // The current document's database, or null without a document.
    AcDbDatabase* currentDatabase();

    // --- System variables: host-internal reads and writes (read-only ones included) -----
    double realVariable(const wchar_t* name);
    int shortVariable(const wchar_t* name);
    AcGePoint3d pointVariable(const wchar_t* name);
    std::wstring stringVariable(const wchar_t* name);
    void setRealVariable(const wchar_t* name, double value);
    void setShortVariable(const wchar_t* name, int value);
    void setPointVariable(const wchar_t* name, const AcGePoint3d& value);
    SystemVariables& variables() { return m_variables; }

    // --- Entity names and selection sets ------------------------------------------------
    void nameOf(AcDbObjectId id, ads_name name) { m_names.nameOf(id, name); }
    AcDbObjectId idOf(const ads_name name) const { return m_names.idOf(name); }
    SelectionSets& selectionSets() { return m_selectionSets; }
    // Forgets names, sets and variables of a database that is going away.
    void forgetDatabase(const AcDbDatabase* database);

    // --- Running commands -------------------------------------------------------------
    // Reads commands from input until it runs out. false when the input failed (an unknown
    // command, an invalid reply outside the terminal, a command that failed); the input then
    // tells where and why. At the terminal the next command simply follows.
    bool runCommands(InputSource& input);
    // Runs the command list of acedCommand / acedCmd: RTNORM when its commands finished,
    // RTCAN when one was cancelled, RTERROR when one failed or is unknown.
    int runList(std::vector<Reply> replies);
    // Runs one command, named as typed (with the "." and "_" prefixes), taking its replies
    // from the current input: RTNORM, RTCAN or RTERROR.
    int runCommand(const std::wstring& typedName);
    bool commandActive() const { return m_commandDepth > 0; }
    // Whether a built-in or a loaded module's command answers to name (with its prefixes).
    bool commandExists(const std::wstring& typedName);
    // A name typed at the command prompt with an alias replaced by its command; a command's own
    // name is never taken for an alias. Prefixes ("'", ".", "_") are kept.
    std::wstring expandAlias(const std::wstring& typedName);
    CommandAliases& aliases() { return m_aliases; }
    // The names of the commands running, the outermost first.
    const std::vector<std::wstring>& runningCommands() const { return m_running; }
    // The running command was typed with a leading ' at another command's prompt.
    bool transparentRun() const { return m_transparent; }

    // --- Cancel ---------------------------------------------------------------------------
    // How the editor learns that the user asked to cancel (Escape, Ctrl-C) while a command runs
    // without reading a line: polled at every prompt, before every command of a command list
    // and after every command of a script.
    void setBreakPoll(std::function<bool()> poll) { m_breakPoll = std::move(poll); }
    // Whether the running command is being cancelled. Once the user has cancelled, every further
    // prompt and command list of that command is cancelled until the outermost command ends;
    // what it changed before stays, as one undo group.
    bool userBreak();

    // --- Input --------------------------------------------------------------------------
    enum class Answer {
        Given,   // reply holds the answer
        Cancel,  // cancelled, or the input has run out where Enter has no meaning
    };
    // Asks the current input, echoing prompt and answer unless quiet. When a list or script
    // has run out the answer is Enter, and a prompt asked again right after such an Enter
    // (Enter had no meaning for it) is cancelled.
    // enterWhenRunOut false: running out cancels at once (a pick).
    Answer ask(const std::wstring& prompt, bool spacesEnd, Reply& reply,
               bool enterWhenRunOut = true);
    InputSource* input() { return m_inputs.empty() ? nullptr : m_inputs.back(); }
    // Makes input the current one until popInput (tests driving prompts directly).
    void pushInput(InputSource& input) { m_inputs.push_back(&input); }
    void popInput() { m_inputs.pop_back(); }
    // An invalid reply: at the terminal the message is shown and the caller asks again (true);
    // elsewhere the input fails, the command is to be cancelled (false).
    bool invalidReply(const std::wstring& message);
    bool quiet() const { return !m_inputs.empty() && m_inputs.back()->quiet; }

    // --- Output -------------------------------------------------------------------------
    // A line of a command's own output; nothing while the input is quiet.
    void message(const std::wstring& text);
    // A line that is always shown (errors, reports).
    void report(const std::wstring& text);

    // --- Picks ----------------------------------------------------------------------------
    // The pick box in drawing units: PICKBOX pixels at VIEWSIZE / Y of SCREENSIZE units each.
    double pickAperture();
    // The entity nearest to point within the pick box, or null.
    AcDbObjectId pickAt(const AcGePoint3d& point);
    // The last non-erased entity of model space, or null.
    AcDbObjectId lastEntity();

    // What the last ERASE erased, for OOPS.
    std::vector<AcDbObjectId>& lastErased() { return m_lastErased; }

    // --- External functions (acedDefun) ---------------------------------------------------
    int functionCode() const { return m_functionCode; }
    void setFunctionCode(int code) { m_functionCode = code; }
    std::map<std::wstring, int>& definedFunctions() { return m_defuns; }

    // --- Keywords of acedInitGet, offered by the next acedGetXxx call only ------------------
    std::vector<std::wstring>& pendingKeywords() { return m_pendingKeywords; }
    // The text of the last keyword or reply that acedGetInput hands out.
    std::wstring& lastInput() { return m_lastInput; }

    CommandContext& context();

private:
    std::wstring echoText(const Reply& reply) const;
    Answer askOnce(const std::wstring& prompt, bool spacesEnd, Reply& reply, bool enterWhenRunOut);
    // Runs a command typed with a leading ' at another command's prompt; false when it is no
    // command that may run so.
    bool runTransparent(const std::wstring& typedName);
    // The command that answers to a name without its prefixes.
    bool findCommand(const std::wstring& name, bool builtinOnly, bool global,
                     AcEdCommand*& registered, const BuiltinCommand*& builtin);

    Application& m_application;
    SystemVariables m_variables;
    EntityNames m_names;
    SelectionSets m_selectionSets;
    std::vector<InputSource*> m_inputs;
    std::unique_ptr<Prompts> m_prompts;
    std::vector<AcDbObjectId> m_lastErased;
    int m_commandDepth = 0;
    int m_functionCode = -1;
    std::map<std::wstring, int> m_defuns;
    std::vector<std::wstring> m_pendingKeywords;
    std::wstring m_lastInput;
    CommandAliases m_aliases;
    std::vector<std::wstring> m_running;
    bool m_transparent = false;
    std::function<bool()> m_breakPoll;
    bool m_cancelling = false;
};

}  // namespace cadhost
