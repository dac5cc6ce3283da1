// The command runner and the input stack: commands found by name, run inside the database's
// command scope, prompts answered from the current input.
#include "editor/Editor.h"

#include <cstring>
#include <cwctype>
#include <exception>

#include "db/DatabaseImpl.h"
#include "db/HostAssert.h"
#include "db/Opened.h"
#include "editor/Application.h"
#include "editor/CommandStack.h"
#include "editor/Prompts.h"
#include "editor/Transcript.h"
#include "geometry/Pick.h"
#include "os/FaultInjection.h"

namespace cadhost {

namespace {

// Reads command names from an input, finds the matching module or built-in command and runs it,
// while the prompts that command issues come back through ask to the current input. Inputs form a
// stack, so a nested runList answers its own commands and then gives way to the input below.
// m_cancelling is shared by all of this: a prompt or a break poll sets it, running commands see it
// through userBreak, and runCommands clears it before reading the next command. m_running and
// m_commandDepth follow the nesting of commands, which transparent runs and the closing of
// deferred work depend on.
std::wstring upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// A typed name without its prefixes: "." asks for the built-in command, "_" for the global
// name, "'" for a transparent run; in any order.
struct TypedName {
    std::wstring prefix, name;
    bool builtinOnly = false, global = false, transparent = false;
};

TypedName splitTypedName(const std::wstring& typed) {
    TypedName split;
    size_t i = 0;
    for (; i < typed.size(); ++i) {
        const wchar_t c = typed[i];
        if (c == L'.')
            split.builtinOnly = true;
        else if (c == L'_')
            split.global = true;
        else if (c == L'\'')
            split.transparent = true;
        else
            break;
    }
    // Prefix and name together give back the typed text, which expandAlias relies on: "'_.LINE"
    // splits into "'_." and "LINE". A name of prefixes alone leaves name empty, and findCommand
    // refuses that.
    split.prefix = typed.substr(0, i);
    split.name = typed.substr(i);
    return split;
}

// Keeps an input on the editor's stack for a scope.
class PushedInput {
public:
    PushedInput(std::vector<InputSource*>& stack, InputSource& input) : m_stack(stack) {
        m_stack.push_back(&input);
    }
    // Popping in the destructor covers early returns and exceptions too. Scopes must nest
    // strictly, as this removes whatever is on top; the input itself must outlive the scope,
    // because the stack holds a bare pointer.
    ~PushedInput() { m_stack.pop_back(); }
    PushedInput(const PushedInput&) = delete;
    PushedInput& operator=(const PushedInput&) = delete;

private:
    std::vector<InputSource*>& m_stack;
};

std::wstring handleText(const AcDbHandle& handle) {
    // A 64-bit handle takes at most 16 hexadecimal digits, plus the terminating null.
    ACHAR buffer[17] = L"";
    handle.getIntoAsciiBuffer(buffer, 17);
    return buffer;
}

// How many prompts a run-out input answers with Enter before it cancels them all.
constexpr int kMaxRunOutAnswers = 64;

}  // namespace

Editor::Editor(Application& application)
    : m_application(application), m_prompts(std::make_unique<Prompts>(*this)) {}

Editor::~Editor() = default;

AcDbDatabase& Editor::database() {
    AcDbDatabase* database = currentDatabase();
    CADHOST_DB_CHECK(database, "a command needs a current document");
    return *database;
}

AcDbDatabase* Editor::currentDatabase() {
    return m_application.database();
}

CommandContext& Editor::context() {
    return *m_prompts;
}

double Editor::realVariable(const wchar_t* name) {
    const VariableValue v = m_variables.get(name, currentDatabase());
    // The type is checked before the value is read, so asking for a variable through the wrong
    // accessor is caught here instead of returning an unrelated field.
    CADHOST_DB_CHECK(v.type == RTREAL, "not a real variable");
    return v.realValue;
}

int Editor::shortVariable(const wchar_t* name) {
    const VariableValue v = m_variables.get(name, currentDatabase());
    CADHOST_DB_CHECK(v.type == RTSHORT, "not a short variable");
    return v.shortValue;
}

AcGePoint3d Editor::pointVariable(const wchar_t* name) {
    const VariableValue v = m_variables.get(name, currentDatabase());
    CADHOST_DB_CHECK(v.type == RTPOINT || v.type == RT3DPOINT, "not a point variable");
    return v.pointValue;
}

std::wstring Editor::stringVariable(const wchar_t* name) {
    const VariableValue v = m_variables.get(name, currentDatabase());
    CADHOST_DB_CHECK(v.type == RTSTR, "not a string variable");
    return v.stringValue;
}

void Editor::setRealVariable(const wchar_t* name, double value) {
    // The current value is fetched first so that its type and other fields are kept; only the
    // number is replaced before it is stored again.
    VariableValue v = m_variables.get(name, currentDatabase());
    v.realValue = value;
    m_variables.setInternal(name, v, currentDatabase());
}

void Editor::setShortVariable(const wchar_t* name, int value) {
    VariableValue v = m_variables.get(name, currentDatabase());
    v.shortValue = value;
    m_variables.setInternal(name, v, currentDatabase());
}

void Editor::setPointVariable(const wchar_t* name, const AcGePoint3d& value) {
    VariableValue v = m_variables.get(name, currentDatabase());
    // A 2D variable has its z flattened: (1, 2, 5) is stored as (1, 2, 0) in an RTPOINT and
    // unchanged in a 3D point.
    v.pointValue = v.type == RTPOINT ? AcGePoint3d(value.x, value.y, 0.0) : value;
    m_variables.setInternal(name, v, currentDatabase());
}

// Clears what the editor holds for one database: names, selection sets, variables and last-erased
// ids. Ids of other databases keep their order in m_lastErased.
void Editor::forgetDatabase(const AcDbDatabase* database) {
    m_names.forget(database);
    m_selectionSets.forget(database);
    m_variables.forget(database);
    std::vector<AcDbObjectId> kept;
    for (AcDbObjectId id : m_lastErased)
        if (id.database() != database) kept.push_back(id);
    m_lastErased = kept;
}

// --- Running commands ----------------------------------------------------------------------

bool Editor::runCommands(InputSource& input) {
    PushedInput pushed(m_inputs, input);
    std::wstring lastCommand;  // what Enter at the terminal's empty command prompt repeats
    for (;;) {
        // A cancel lasts for one round. Left set, it would make userBreak cancel the next command
        // at its first prompt.
        m_cancelling = false;
        Reply reply;
        Transcript& transcript = m_application.transcript();
        // Running out at the command prompt ends the input; it is not an Enter.
        if (!input.next(kCommandPrompt, true, reply)) {
            // Cancel at the command prompt has no command to stop, so it is echoed and the prompt
            // is asked again.
            if (input.lastKey() == InputSource::Key::Cancel) {
                transcript.prompt(kCommandPrompt, L"", true);
                report(L"*Cancel*");
                continue;
            }
            // Ctrl-D quits through QUIT, which asks about unsaved changes.
            if (input.lastKey() != InputSource::Key::Quit || !commandExists(L"QUIT")) break;
            transcript.prompt(kCommandPrompt, L"QUIT", true);
            // The reply is filled in as if QUIT had been typed, and from here takes the ordinary
            // path for a text reply.
            reply.text = L"QUIT";
        } else if (!input.quiet) {
            transcript.prompt(kCommandPrompt, echoText(reply), input.showedLastReply());
        }
        if (reply.kind != Reply::Kind::Text) {
            report(L"Invalid command: " + echoText(reply));
            input.fail(L"invalid command " + echoText(reply));
        } else if (!reply.text.empty() || (input.interactive() && !lastCommand.empty())) {
            // At the terminal an empty reply repeats the last command; scripts are read once.
            const bool repeating = reply.text.empty();
            // The repeated name was stored after alias expansion, so it is not expanded again.
            const std::wstring name = repeating ? lastCommand : expandAlias(reply.text);
            if (repeating) message(lastCommand);
            if (input.interactive() && commandExists(name)) {
                const TypedName typed = splitTypedName(name);
                // Names that match no command are not remembered, so Enter after a typing error
                // repeats the last good command. A leading ' is dropped with the other prefixes:
                // "'ZOOM" is repeated as "ZOOM".
                lastCommand = typed.transparent ? typed.name : name;
            }
            // A command that fails fails its script line too; a cancel alone does not, unless the
            // user cancelled.
            const int result = runCommand(name);
            if (result == RTERROR) input.fail(upper(reply.text) + L" failed.");
            // A cancel that came after the command's last prompt stops a script there.
            if (!m_cancelling && !input.interactive() && m_breakPoll && m_breakPoll()) {
                m_cancelling = true;
                report(L"*Cancel*");
            }
            if (m_cancelling) {
                // Replies meant for the cancelled command may still wait on the line; left there,
                // they would be read as command names.
                input.dropRestOfLine();
                if (!input.interactive()) input.fail(L"*Cancel*");
            }
        }
        if (input.failed) {
            // A script stops at its first failure, and false tells the caller so. PushedInput
            // takes the input off the stack on the way out.
            if (!input.interactive()) return false;
            input.failed = false;  // at the terminal the next command simply follows
        }
        if (m_application.quitRequested()) break;
    }
    return !input.failed;
}

int Editor::runList(std::vector<Reply> replies) {
    if (!currentDatabase()) return RTERROR;
    ListInput input(std::move(replies));
    // The list is silent if the editor already is, or if CMDECHO is 0. This affects the echo of
    // replies; report still writes.
    input.quiet = quiet() || m_variables.get(L"CMDECHO", currentDatabase()).shortValue == 0;
    PushedInput pushed(m_inputs, input);
    int result = RTNORM;
    // Stops at the first command that does not return RTNORM, leaving later replies unread. One
    // list may hold several commands with their answers, since prompts consume replies from the
    // same input.
    while (!input.empty() && result == RTNORM && !m_application.quitRequested()) {
        if (userBreak()) return RTCAN;
        Reply reply;
        input.next(kCommandPrompt, true, reply);
        if (!input.quiet) m_application.transcript().prompt(kCommandPrompt, echoText(reply), false);
        if (reply.kind != Reply::Kind::Text) return RTERROR;
        // An empty reply between commands is skipped; unlike the terminal prompt, a list does not
        // repeat the last command.
        if (reply.text.empty()) continue;
        result = runCommand(reply.text);
    }
    return result;
}

// Fills at most one of the two results. Module commands are tried before built-ins, so a module
// can replace a built-in of the same name, which then stays reachable with the "." prefix.
bool Editor::findCommand(const std::wstring& name, bool builtinOnly, bool global,
                         AcEdCommand*& registered, const BuiltinCommand*& builtin) {
    registered = nullptr;
    builtin = nullptr;
    if (name.empty()) return false;
    if (!builtinOnly) {
        CommandStack& stack = m_application.commandStack();
        if (global) {
            // Global names may themselves begin with '_'.
            registered = stack.lookupGlobalCmd((L"_" + name).c_str());
            if (!registered) registered = stack.lookupGlobalCmd(name.c_str());
        } else {
            registered = stack.lookupLocalCmd(name.c_str());
            // A plain name falls back to the global one, so a command whose local name differs is
            // still found without "_".
            if (!registered) registered = stack.lookupGlobalCmd(name.c_str());
        }
    }
    if (!registered) builtin = findBuiltinCommand(name);
    return registered || builtin;
}

bool Editor::commandExists(const std::wstring& typedName) {
    const TypedName typed = splitTypedName(typedName);
    AcEdCommand* registered = nullptr;
    const BuiltinCommand* builtin = nullptr;
    return findCommand(typed.name, typed.builtinOnly, typed.global, registered, builtin);
}

std::wstring Editor::expandAlias(const std::wstring& typedName) {
    const TypedName typed = splitTypedName(typedName);
    // Real commands win over aliases, and a "." or "_" prefix rules aliases out, so an alias
    // cannot hide a command.
    if (typed.builtinOnly || typed.global || commandExists(typedName)) return typedName;
    const std::wstring command = m_aliases.commandFor(typed.name);
    // The prefix is put back in front: if L stands for LINE, "'L" becomes "'LINE" and still counts
    // as transparent.
    return command.empty() ? typedName : typed.prefix + command;
}

// Runs one command to its end and returns RTNORM, RTCAN or RTERROR. Exceptions from the handler
// stop here and become RTERROR, so the bookkeeping after the try block still runs. An unknown name
// or a missing drawing also fails the current input, which ends a script.
int Editor::runCommand(const std::wstring& typedName) {
    // A ' at the command prompt just runs the command.
    const TypedName typed = splitTypedName(typedName);
    AcEdCommand* registered = nullptr;
    const BuiltinCommand* builtin = nullptr;
    if (!findCommand(typed.name, typed.builtinOnly, typed.global, registered, builtin)) {
        const std::wstring text =
            L"Unknown command \"" + upper(typedName) + L"\".  Press F1 for help.";
        message(text);
        if (InputSource* in = input()) in->fail(text);
        return RTERROR;
    }
    AcDbDatabase* db = currentDatabase();
    if (!db) {
        report(L"No drawing is open.");
        if (InputSource* in = input()) in->fail(L"no drawing is open");
        return RTERROR;
    }
    // A copy, because a module's handler may remove its own command while running, and the name is
    // still needed for the reports afterwards.
    const std::wstring commandName = registered ? registered->localName() : builtin->name;
    m_application.commandStarting(commandName);
    int result = RTNORM;
    ++m_commandDepth;
    m_running.push_back(commandName);
    CommandScope scope(db->impl(), commandName);
    try {
        // Only a module's own handler is module code; a built-in's work is the host's.
        const ModuleCodeScope moduleCode(registered != nullptr);
        if (builtin) {
            result = builtin->function(*m_prompts);
        } else {
            // A module's function returns no status, so its result stays RTNORM unless it throws
            // or the user cancels.
            registered->functionAddr()();
        }
    } catch (const std::exception& e) {
        report(L"*** " + commandName + L" failed: " +
               std::wstring(e.what(), e.what() + std::strlen(e.what())));
        result = RTERROR;
    } catch (...) {
        report(L"*** " + commandName + L" failed.");
        result = RTERROR;
    }
    // Ended by hand, not left to the destructor, because its list of objects left open is reported
    // below.
    const ScopeResult left = scope.end();
    m_running.pop_back();
    // Deferred closing waits for the outermost command. A command run inside another takes the
    // depth from 2 to 1 here, and the outer one may still be using what would be closed.
    if (--m_commandDepth == 0) m_application.closeDeferred();
    for (const OpenObjectReport& object : left.leftOpen)
        report(L"*** object left open by " + upper(commandName) + L": " + object.className +
               L" handle " + handleText(object.handle) +
               (object.mode == AcDb::kForWrite ? L" (write)" : L" (read)"));
    // A command that carried on after the user's cancel (a module's) is cancelled all the same.
    if (m_cancelling && result == RTNORM) result = RTCAN;
    if (result == RTCAN) message(L"*Cancel*");
    return result;
}

// False means that nothing was run, and ask then rejects the reply. True means that the command
// ran, even if it failed or was cancelled. There must be a command to interrupt, and a transparent
// command cannot start another.
bool Editor::runTransparent(const std::wstring& typedName) {
    const TypedName typed = splitTypedName(expandAlias(typedName));
    AcEdCommand* registered = nullptr;
    const BuiltinCommand* builtin = nullptr;
    if (m_transparent || m_running.empty() ||
        !findCommand(typed.name, typed.builtinOnly, typed.global, registered, builtin))
        return false;
    const bool allowed = builtin ? builtin->description.transparent
                                 : (registered->commandFlags() & ACRX_CMD_TRANSPARENT) != 0;
    if (!allowed) return false;
    // Copied before the run, because runCommand pushes onto m_running and may move its elements.
    const std::wstring resumed = m_running.back();
    m_transparent = true;
    const int result = runCommand(typed.name);
    m_transparent = false;
    InputSource* in = input();
    if (result == RTERROR && in && !in->interactive()) in->fail(upper(typed.name) + L" failed.");
    // The interrupted command does not resume after a cancel or a failed input, so the line is
    // left out then.
    if (!m_cancelling && !(in && in->failed)) message(L"Resuming " + upper(resumed) + L" command.");
    return true;
}

// Once seen, a cancel sticks until runCommands begins its next round, so nested commands and their
// callers all find it. The poll is made only while a command runs; between commands runCommands
// polls for itself.
bool Editor::userBreak() {
    if (!m_cancelling && m_commandDepth > 0 && m_breakPoll && m_breakPoll()) m_cancelling = true;
    return m_cancelling;
}

// --- Input ------------------------------------------------------------------------------

Editor::Answer Editor::ask(const std::wstring& prompt, bool spacesEnd, Reply& reply,
                           bool enterWhenRunOut) {
    // The prompts of a command typed with ' show that it runs inside another.
    std::wstring shown = prompt;
    // The marker goes after a leading line break so that it starts the visible line: "\nSpecify
    // point:" becomes "\n>>Specify point:".
    if (m_transparent) shown.insert(!shown.empty() && shown[0] == L'\n' ? 1 : 0, L">>");
    for (;;) {
        if (userBreak()) return Answer::Cancel;
        const Answer answer = askOnce(shown, spacesEnd, reply, enterWhenRunOut);
        // A leading ' calls a transparent command only where a space ends the reply. Where spaces
        // belong to the text, it is part of the answer, as is a ' standing alone.
        if (answer == Answer::Cancel || !spacesEnd || reply.kind != Reply::Kind::Text ||
            reply.text.size() < 2 || reply.text[0] != L'\'')
            return answer;
        // A transparent command runs, and the prompt is asked again.
        if (!runTransparent(reply.text.substr(1)) &&
            !invalidReply(L"** That command may not be invoked transparently **"))
            return Answer::Cancel;
    }
}

Editor::Answer Editor::askOnce(const std::wstring& prompt, bool spacesEnd, Reply& reply,
                               bool enterWhenRunOut) {
    InputSource* in = input();
    // A failed input gives no more answers, so a command still asking is cancelled at each prompt
    // and can wind down.
    if (!in || in->failed) return Answer::Cancel;
    Transcript& transcript = m_application.transcript();
    if (in->next(prompt, spacesEnd, reply)) {
        // A real reply ends the run of made-up Enters, so the same prompt may get one again later.
        in->runOutPrompt.clear();
        if (!in->quiet) transcript.prompt(prompt, echoText(reply), in->showedLastReply());
        return Answer::Given;
    }
    // The user cancelled at the prompt: the whole command goes.
    if (in->lastKey() != InputSource::Key::None) {
        // Set here as well as returned, so that the whole chain of commands stops even if the one
        // asking ignores the Cancel.
        m_cancelling = true;
        return Answer::Cancel;
    }
    // The input has run out: Enter, unless the same prompt comes back for it.
    if (!enterWhenRunOut || in->interactive() || ++in->runOutAnswers > kMaxRunOutAnswers ||
        (!in->runOutPrompt.empty() && in->runOutPrompt == prompt)) {
        // The prompt still shows; the terminal has shown it itself.
        if (!in->quiet && !in->interactive()) transcript.prompt(prompt, L"", false);
        return Answer::Cancel;
    }
    // Remembering the prompt catches a command that rejects Enter and asks the same thing again:
    // the second time it is cancelled. Two prompts that take turns are never equal to the one
    // before, so they go on until the count passes kMaxRunOutAnswers.
    in->runOutPrompt = prompt;
    reply = Reply();
    if (!in->quiet) transcript.prompt(prompt, L"", false);
    return Answer::Given;
}

// True tells the caller to ask again, which makes sense only at the terminal. A script or list
// cannot correct itself, so its input is failed and the caller must give up.
bool Editor::invalidReply(const std::wstring& text) {
    InputSource* in = input();
    if (in && in->interactive()) {
        m_application.transcript().line(text);
        return true;
    }
    if (in) {
        if (!in->quiet) m_application.transcript().line(text);
        in->fail(text);
    }
    return false;
}

std::wstring Editor::echoText(const Reply& reply) const {
    switch (reply.kind) {
        case Reply::Kind::Text: return reply.text;
        case Reply::Kind::Point:
            return formatNumber(reply.point.x) + L"," + formatNumber(reply.point.y) +
                   (reply.point3d ? L"," + formatNumber(reply.point.z) : L"");
        case Reply::Kind::Real: return formatNumber(reply.real);
        case Reply::Kind::Integer: return std::to_wstring(reply.integer);
        case Reply::Kind::EntityName: {
            const AcDbObjectId id = m_names.idOf(reply.name);
            AcDbHandle handle;
            if (!id.isNull()) {
                // Echoing may happen while a module's handler runs; opening the object is the
                // host's work, so it is marked as such for this block.
                const ModuleCodeScope hostWork(false);
                const Opened<AcDbObject> object(id, AcDb::kForRead, true);
                if (object) handle = object->objectHandle();
            }
            return L"<Entity name: " + handleText(handle) + L">";
        }
        case Reply::Kind::SelectionSet:
            return L"<Selection set: " + std::to_wstring(reply.name[0]) + L">";
    }
    return L"";
}

// --- Output -------------------------------------------------------------------------------

void Editor::message(const std::wstring& text) {
    if (!quiet()) m_application.transcript().line(text);
}

void Editor::report(const std::wstring& text) {
    m_application.transcript().line(text);
}

// --- Picks ------------------------------------------------------------------------------

double Editor::pickAperture() {
    const double screenY = pointVariable(L"SCREENSIZE").y;
    // Turns the pick box from pixels into drawing units by the view height per pixel: with PICKBOX
    // 3, VIEWSIZE 10 and a screen 1000 pixels high, the aperture is 3 * 10 / 1000 = 0.03. Zooming
    // in therefore narrows a pick in drawing units while it looks the same on screen.
    return shortVariable(L"PICKBOX") * (realVariable(L"VIEWSIZE") / screenY);
}

AcDbObjectId Editor::pickAt(const AcGePoint3d& point) {
    AcDbDatabase* db = currentDatabase();
    // Without a drawing the null id is returned here, before pickAperture reads variables that
    // need a database. Callers must test the id.
    if (!db) return AcDbObjectId();
    return pickEntity(*db, point, pickAperture());
}

AcDbObjectId Editor::lastEntity() {
    AcDbDatabase* db = currentDatabase();
    if (!db) return AcDbObjectId();
    return db->impl().lastLiveModelSpaceEntity();
}

}  // namespace cadhost
