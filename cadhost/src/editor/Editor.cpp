// The command runner and the input stack: commands found by name, run inside the database's
// command scope, prompts answered from the current input.
#include "editor/Editor.h"

#include <cstring>
#include <cwctype>
#include <exception>

#include "db/DatabaseImpl.h"
#include "db/HostAssert.h"
#include "editor/Application.h"
#include "editor/CommandStack.h"
#include "editor/Prompts.h"
#include "editor/Transcript.h"
#include "geometry/Pick.h"
#include "os/FaultInjection.h"

namespace cadhost {

namespace {

std::wstring upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

const BuiltinCommand* findBuiltin(const std::wstring& name) {
    const std::wstring key = upper(name);
    for (const BuiltinCommand& command : builtinCommands())
        if (upper(command.name) == key) return &command;
    return nullptr;
}

// Keeps an input on the editor's stack for a scope.
class PushedInput {
public:
    PushedInput(std::vector<InputSource*>& stack, InputSource& input) : m_stack(stack) {
        m_stack.push_back(&input);
    }
    ~PushedInput() { m_stack.pop_back(); }
    PushedInput(const PushedInput&) = delete;
    PushedInput& operator=(const PushedInput&) = delete;

private:
    std::vector<InputSource*>& m_stack;
};

std::wstring handleText(const AcDbHandle& handle) {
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
    v.pointValue = v.type == RTPOINT ? AcGePoint3d(value.x, value.y, 0.0) : value;
    m_variables.setInternal(name, v, currentDatabase());
}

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
    for (;;) {
        Reply reply;
        // Running out at the command prompt ends the input; it is not an Enter.
        Transcript& transcript = m_application.transcript();
        if (!input.next(L"Command: ", true, reply)) break;
        if (!input.quiet) transcript.prompt(L"Command: ", echoText(reply), input.showedLastReply());
        if (reply.kind != Reply::Kind::Text) {
            report(L"Invalid command: " + echoText(reply));
            input.fail(L"invalid command " + echoText(reply));
        } else if (!reply.text.empty()) {
            // A command that fails fails its script line too; a cancel alone does not.
            if (runCommand(reply.text) == RTERROR) input.fail(upper(reply.text) + L" failed.");
        }
        if (input.failed) {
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
    input.quiet = quiet() || m_variables.get(L"CMDECHO", currentDatabase()).shortValue == 0;
    PushedInput pushed(m_inputs, input);
    int result = RTNORM;
    while (!input.empty() && result == RTNORM && !m_application.quitRequested()) {
        Reply reply;
        input.next(L"Command: ", true, reply);
        if (!input.quiet) m_application.transcript().prompt(L"Command: ", echoText(reply), false);
        if (reply.kind != Reply::Kind::Text) return RTERROR;
        if (reply.text.empty()) continue;
        result = runCommand(reply.text);
    }
    return result;
}

int Editor::runCommand(const std::wstring& typedName) {
    // "." asks for the built-in command, "_" for the global name; either order.
    bool builtinOnly = false, global = false;
    std::wstring name = typedName;
    while (!name.empty() && (name[0] == L'.' || name[0] == L'_')) {
        (name[0] == L'.' ? builtinOnly : global) = true;
        name = name.substr(1);
    }
    AcEdCommand* registered = nullptr;
    if (!builtinOnly && !name.empty()) {
        CommandStack& stack = m_application.commandStack();
        if (global) {
            // Global names may themselves begin with '_'.
            registered = stack.lookupGlobalCmd((L"_" + name).c_str());
            if (!registered) registered = stack.lookupGlobalCmd(name.c_str());
        } else {
            registered = stack.lookupLocalCmd(name.c_str());
            if (!registered) registered = stack.lookupGlobalCmd(name.c_str());
        }
    }
    const BuiltinCommand* builtin = registered ? nullptr : findBuiltin(name);
    if (!registered && !builtin) {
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
    const std::wstring commandName = registered ? registered->localName() : builtin->name;
    m_application.commandStarting(commandName);
    int result = RTNORM;
    ++m_commandDepth;
    CommandScope scope(db->impl(), commandName);
    try {
        // Only a module's own handler is module code; a built-in's work is the host's.
        const ModuleCodeScope moduleCode(registered != nullptr);
        if (builtin) {
            result = builtin->function(*m_prompts);
        } else {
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
    const ScopeResult left = scope.end();
    if (--m_commandDepth == 0) m_application.closeDeferred();
    for (const OpenObjectReport& object : left.leftOpen)
        report(L"*** object left open by " + upper(commandName) + L": " + object.className +
               L" handle " + handleText(object.handle) +
               (object.mode == AcDb::kForWrite ? L" (write)" : L" (read)"));
    if (result == RTCAN) message(L"*Cancel*");
    return result;
}

// --- Input ------------------------------------------------------------------------------

Editor::Answer Editor::ask(const std::wstring& prompt, bool spacesEnd, Reply& reply,
                           bool enterWhenRunOut) {
    InputSource* in = input();
    if (!in || in->failed) return Answer::Cancel;
    Transcript& transcript = m_application.transcript();
    if (in->next(prompt, spacesEnd, reply)) {
        in->runOutPrompt.clear();
        if (!in->quiet) transcript.prompt(prompt, echoText(reply), in->showedLastReply());
        return Answer::Given;
    }
    // The input has run out: Enter, unless the same prompt comes back for it.
    if (!enterWhenRunOut || in->interactive() || ++in->runOutAnswers > kMaxRunOutAnswers ||
        (!in->runOutPrompt.empty() && in->runOutPrompt == prompt)) {
        // The prompt still shows; the terminal has shown it itself.
        if (!in->quiet && !in->interactive()) transcript.prompt(prompt, L"", false);
        return Answer::Cancel;
    }
    in->runOutPrompt = prompt;
    reply = Reply();
    if (!in->quiet) transcript.prompt(prompt, L"", false);
    return Answer::Given;
}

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
                const ModuleCodeScope hostWork(false);
                AcDbObject* object = nullptr;
                if (acdbOpenObject(object, id, AcDb::kForRead, true) == Acad::eOk) {
                    handle = object->objectHandle();
                    object->close();
                }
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
    return shortVariable(L"PICKBOX") * (realVariable(L"VIEWSIZE") / screenY);
}

AcDbObjectId Editor::pickAt(const AcGePoint3d& point) {
    AcDbDatabase* db = currentDatabase();
    if (!db) return AcDbObjectId();
    return pickEntity(*db, point, pickAperture());
}

AcDbObjectId Editor::lastEntity() {
    AcDbDatabase* db = currentDatabase();
    if (!db) return AcDbObjectId();
    return db->impl().lastLiveModelSpaceEntity();
}

}  // namespace cadhost
