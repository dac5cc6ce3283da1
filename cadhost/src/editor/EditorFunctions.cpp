// The editor functions a module calls: output, system variables, the entity pick, running
// commands from typed lists, and the external-function table.
#include <algorithm>
#include <cstdarg>
#include <cwctype>
#include <iostream>
#include <sstream>

#include "editor.h"
#include "editor/Application.h"
#include "editor/Editor.h"
#include "editor/Prompts.h"
#include "editor/Transcript.h"
#include "os/FaultInjection.h"
#include "os/HostCalls.h"
#include "os/Utf8.h"
#include "os/WideFormat.h"

namespace {

// Lets a module print, read and set system variables, prompt for values and run commands. Almost
// all of these calls reach the editor through editor() and answer with an error or cancel code
// when there is no application; text output falls back to standard output instead. The value
// prompts go through promptFor, which uses up the keywords left by acedInitGet and keeps a chosen
// one for acedGetInput. The two command calls turn their whole list into Reply values with toReply
// before Editor::runList starts, so an unsupported element is refused before any command has
// begun.
cadhost::Editor* editor() {
    cadhost::Application* application = cadhost::Application::instance();
    return application ? &application->editor() : nullptr;
}

// The external-function table is keyed by this form both when defining and when undefining, so
// names match whatever their case.
std::wstring upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// Without an application, output goes straight to standard output.
void output(const std::wstring& text) {
    if (cadhost::Application* application = cadhost::Application::instance())
        application->write(text);
    else
        std::cout << cadhost::toUtf8(text) << std::flush;
}

// A command list's value as a reply; false for a type a command list cannot carry.
bool toReply(int type, const resbuf* rb, va_list* args, cadhost::Reply& reply) {
    using Kind = cadhost::Reply::Kind;
    // Values come from rb when it is given and otherwise from args, which is dereferenced only
    // then: acedCmd passes no args, acedCommand no rb. Each case must read exactly the type the
    // caller passed, because va_arg moves on by that type and a wrong one would garble every later
    // element.
    switch (type) {
        case RTSTR: {
            const ACHAR* text = rb ? rb->resval.rstring : va_arg(*args, const ACHAR*);
            reply.kind = Kind::Text;
            // A null string gives the same reply as an empty one.
            reply.text = text ? text : L"";
            return true;
        }
        case RTENAME:
        case RTPICKS: {
            const std::int64_t* name = rb ? rb->resval.rlname : va_arg(*args, const std::int64_t*);
            reply.kind = type == RTENAME ? Kind::EntityName : Kind::SelectionSet;
            if (name) reply.name[0] = name[0], reply.name[1] = name[1];
            return true;
        }
        case RTPOINT:
        case RT3DPOINT: {
            const double* p = rb ? rb->resval.rpoint : va_arg(*args, const double*);
            // A null string or name is accepted, but a null point is refused because its
            // coordinates have to be read here.
            if (!p) return false;
            reply.kind = Kind::Point;
            reply.point3d = type == RT3DPOINT;
            // An RTPOINT may have only two numbers behind it, so p[2] is left unread: {3, 4}
            // becomes (3, 4, 0) with point3d false.
            reply.point = AcGePoint3d(p[0], p[1], type == RT3DPOINT ? p[2] : 0.0);
            return true;
        }
        case RTREAL:
        case RTANG:
            reply.kind = Kind::Real;
            reply.real = rb ? rb->resval.rreal : va_arg(*args, double);
            return true;
        case RTSHORT:
            reply.kind = Kind::Integer;
            // A short passed through "..." arrives promoted to int, so int is the type to read.
            reply.integer = rb ? rb->resval.rint : va_arg(*args, int);
            return true;
        case RTLONG:
            reply.kind = Kind::Integer;
            reply.integer = rb ? rb->resval.rlong : va_arg(*args, std::int32_t);
            return true;
        default: return false;
    }
}

}  // namespace

int acutPrintf(const ACHAR* format, ...) {
    cadhost::countHostCall("acutPrintf");
    va_list args;
    va_start(args, format);
    const std::wstring text = cadhost::formatWide(format, args);
    va_end(args);
    output(text);
    // Counts wide characters without the terminator, not the bytes of the UTF-8 output.
    return static_cast<int>(text.size());
}

int acedAlert(const ACHAR* message) {
    cadhost::countHostCall("acedAlert");
    const std::wstring text = message ? message : L"";
    if (cadhost::Application* application = cadhost::Application::instance()) {
        application->transcript().line(text);
        application->transcript().endLine();
    } else {
        std::cout << cadhost::toUtf8(text) << std::endl;
    }
    return RTNORM;
}

int acedGetVar(const ACHAR* name, resbuf* result) {
    cadhost::countHostCall("acedGetVar");
    // Tested before the arguments, so to the module an injected fault looks just like an unknown
    // variable.
    if (cadhost::injectFault(cadhost::FaultKind::GetVar)) return RTERROR;
    cadhost::Editor* e = editor();
    if (!e || !name || !result || !e->variables().find(name)) return RTERROR;
    cadhost::SystemVariables::toResbuf(e->variables().get(name, e->currentDatabase()), *result);
    return RTNORM;
}

int acedSetVar(const ACHAR* name, const resbuf* value) {
    cadhost::countHostCall("acedSetVar");
    cadhost::Editor* e = editor();
    if (!e || !name || !value) return RTERROR;
    return e->variables().set(name, *value, e->currentDatabase());
}

// Repeats the prompt until a reply settles the pick. An entity name is taken directly and a point
// is looked up with pickAt; a reply that is neither goes to invalidReply, which allows another
// round only at the terminal, so a bad reply in a script or list ends in RTCAN instead of looping.
int acedEntSel(const ACHAR* prompt, ads_name result, ads_point pickPoint) {
    cadhost::countHostCall("acedEntSel");
    const cadhost::ModuleCodeScope hostWork(false);  // the pick opens entities itself
    cadhost::Editor* e = editor();
    if (!e || !e->currentDatabase() || !e->input()) return RTCAN;
    const std::wstring text = prompt ? prompt : L"\nSelect object: ";
    for (;;) {
        cadhost::Reply reply;
        // The final false makes an exhausted list cancel the pick; otherwise it would supply an
        // Enter and end up in the empty-text case below.
        if (e->ask(text, true, reply, false) == cadhost::Editor::Answer::Cancel) return RTCAN;
        AcGePoint3d point;
        bool isPoint = false;
        if (reply.kind == cadhost::Reply::Kind::EntityName) {
            const AcDbObjectId id = e->idOf(reply.name);
            // For an unknown or erased entity isPoint stays false, so control falls through to
            // invalidReply.
            if (!id.isNull() && !id.isErased()) {
                e->nameOf(id, result);
                // No point was picked when the entity came by name, so the origin is reported.
                if (pickPoint) pickPoint[0] = pickPoint[1] = pickPoint[2] = 0.0;
                return RTNORM;
            }
        } else if (reply.kind == cadhost::Reply::Kind::Point) {
            point = reply.point, isPoint = true;
        } else if (reply.kind == cadhost::Reply::Kind::Text) {
            if (reply.text.empty()) {
                // ERRNO lets the module tell the two RTERROR results apart: 52 after an empty
                // reply, 7 when the point hit nothing.
                e->setShortVariable(L"ERRNO", 52);
                return RTERROR;
            }
            isPoint = cadhost::parsePoint(reply.text, e->pointVariable(L"LASTPOINT"), point);
        }
        if (isPoint) {
            const AcDbObjectId id = e->pickAt(point);
            // A miss ends the call even at the terminal; only an unusable reply is asked for
            // again.
            if (id.isNull()) {
                e->setShortVariable(L"ERRNO", 7);
                return RTERROR;
            }
            e->nameOf(id, result);
            if (pickPoint) pickPoint[0] = point.x, pickPoint[1] = point.y, pickPoint[2] = point.z;
            return RTNORM;
        }
        if (!e->invalidReply(L"Invalid selection: select an object by a point.")) return RTCAN;
    }
}

namespace {

// Room for a reply text in acedGetString and acedGetInput, terminator included.
constexpr size_t kInputRoom = 133;

// Cuts the text to 132 characters and always terminates it: a reply of 200 characters keeps its
// first 132, with the terminator at index 132. The size of result is not known here, so callers
// must provide room for 133 characters.
void copyInput(const std::wstring& text, ACHAR* result) {
    const size_t length = std::min(text.size(), kInputRoom - 1);
    text.copy(result, length);
    result[length] = L'\0';
}

// Runs one prompt with the keywords of the last acedInitGet, which it uses up, and turns
// its status into the host's result code.
template <typename Ask>
int promptFor(Ask ask) {
    cadhost::Editor* e = editor();
    if (!e || !e->input()) return RTCAN;
    // Taken out before the prompt runs, so the keywords are gone whatever the outcome and cannot
    // leak into the following prompt.
    const std::vector<std::wstring> keywords = std::move(e->pendingKeywords());
    e->pendingKeywords().clear();
    std::wstring keyword;
    switch (ask(e->context(), keywords, keyword)) {
        case cadhost::PromptStatus::Ok: return RTNORM;
        case cadhost::PromptStatus::None: return RTNONE;
        // Stored before returning, because a module that receives RTKWORD fetches the word with
        // acedGetInput.
        case cadhost::PromptStatus::Keyword: e->lastInput() = keyword; return RTKWORD;
        default: return RTCAN;
    }
}

}  // namespace

int acedInitGet(int, const ACHAR* keywords) {
    cadhost::countHostCall("acedInitGet");
    cadhost::Editor* e = editor();
    if (!e) return RTERROR;
    std::vector<std::wstring>& pending = e->pendingKeywords();
    // Each call replaces the earlier list, and null or blank keywords just clear it. Words are
    // split at white space: L"Yes No" gives the two entries Yes and No.
    pending.clear();
    std::wistringstream words(keywords ? keywords : L"");
    for (std::wstring word; words >> word;) pending.push_back(word);
    return RTNORM;
}

// A number prompt: the value goes to result only when one was given.
template <typename T, typename Ask>
int promptForNumber(T* result, Ask ask) {
    // Works on a local value so that the module's variable stays untouched on RTNONE, RTKWORD and
    // RTCAN; a default stored there before the call survives.
    T value{};
    const int status = promptFor(
        [&](cadhost::CommandContext& c, const auto& k, auto& w) { return ask(c, value, k, w); });
    if (status == RTNORM && result) *result = value;
    return status;
}

int acedGetInt(const ACHAR* prompt, int* result) {
    cadhost::countHostCall("acedGetInt");
    return promptForNumber(result, [&](cadhost::CommandContext& c, int& v, const auto& k, auto& w) {
        return c.getInteger(prompt ? prompt : L"", v, k, &w);
    });
}

int acedGetReal(const ACHAR* prompt, double* result) {
    cadhost::countHostCall("acedGetReal");
    return promptForNumber(result,
                           [&](cadhost::CommandContext& c, double& v, const auto& k, auto& w) {
                               return c.getReal(prompt ? prompt : L"", v, k, &w);
                           });
}

int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result) {
    cadhost::countHostCall("acedGetPoint");
    AcGePoint3d point;
    // A copy that has to outlive the prompt, since getPoint receives its address. Without a base
    // null is passed, so the origin held here is not mistaken for one. Copying also allows base
    // and result to be the same array.
    const AcGePoint3d from = base ? asPnt3d(base) : AcGePoint3d();
    const int status = promptFor([&](cadhost::CommandContext& c, const auto& k, auto& w) {
        return c.getPoint(prompt ? prompt : L"", point, k, &w, base ? &from : nullptr);
    });
    if (status == RTNORM && result) result[0] = point.x, result[1] = point.y, result[2] = point.z;
    return status;
}

int acedGetString(int, const ACHAR* prompt, ACHAR* result) {
    cadhost::countHostCall("acedGetString");
    std::wstring text;
    // The keywords are not offered to a string prompt, yet promptFor still uses them up.
    const int status = promptFor([&](cadhost::CommandContext& c, const auto&, auto&) {
        return c.getString(prompt ? prompt : L"", text);
    });
    if (result) copyInput(status == RTNORM ? text : std::wstring(), result);
    // Enter alone is a valid empty string, so RTNONE becomes RTNORM; result was already set to an
    // empty string above, as it also is after a cancel.
    return status == RTNONE ? RTNORM : status;
}

int acedGetInput(ACHAR* result) {
    cadhost::countHostCall("acedGetInput");
    cadhost::Editor* e = editor();
    if (!e || !result) return RTERROR;
    // The stored text is not cleared, so repeated calls return the same word until another keyword
    // replaces it.
    copyInput(e->lastInput(), result);
    return RTNORM;
}

int acedCommand(int rtype, ...) {
    cadhost::countHostCall("acedCommand");
    if (const int fault = cadhost::injectedCommandFault()) return fault;
    cadhost::Editor* e = editor();
    if (!e) return RTERROR;
    std::vector<cadhost::Reply> replies;
    va_list args;
    va_start(args, rtype);
    // The arguments are pairs of type and value, ended by 0 or RTNONE; nothing else marks the end,
    // so the caller must supply it. RTSTR, L"LINE", RTSTR, L"0,0", RTNONE gives two text replies.
    for (int type = rtype; type != 0 && type != RTNONE; type = va_arg(args, int)) {
        cadhost::Reply reply;
        // The address of args is passed so that the reads in toReply move this loop forward too.
        // After an unsupported type the size of its value is unknown, so the walk cannot go on.
        if (!toReply(type, nullptr, &args, reply)) {
            va_end(args);
            return RTERROR;
        }
        replies.push_back(reply);
    }
    va_end(args);
    if (replies.empty()) return RTNORM;
    return e->runList(std::move(replies));
}

int acedCmd(const resbuf* list) {
    cadhost::countHostCall("acedCmd");
    if (const int fault = cadhost::injectedCommandFault()) return fault;
    cadhost::Editor* e = editor();
    if (!e) return RTERROR;
    std::vector<cadhost::Reply> replies;
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
        // RTNONE ends the list even when more nodes are linked behind it. A null list, or one that
        // starts with RTNONE, is empty and returns RTNORM without reaching runList.
        if (rb->restype == RTNONE) break;
        cadhost::Reply reply;
        if (!toReply(rb->restype, rb, nullptr, reply)) return RTERROR;
        replies.push_back(reply);
    }
    if (replies.empty()) return RTNORM;
    return e->runList(std::move(replies));
}

int acedGetFunCode() {
    cadhost::countHostCall("acedGetFunCode");
    cadhost::Editor* e = editor();
    // -1 is also the editor's initial function code. acedDefun refuses negative codes, so it
    // cannot be confused with a defined function.
    return e ? e->functionCode() : -1;
}

int acedDefun(const ACHAR* name, int functionCode) {
    cadhost::countHostCall("acedDefun");
    cadhost::Editor* e = editor();
    if (!e || !name || !*name || functionCode < 0) return RTERROR;
    // Defining a name again replaces its code, also when only the case differs.
    e->definedFunctions()[upper(name)] = functionCode;
    return RTNORM;
}

int acedUndef(const ACHAR* name, int functionCode) {
    cadhost::countHostCall("acedUndef");
    cadhost::Editor* e = editor();
    if (!e || !name) return RTERROR;
    auto& table = e->definedFunctions();
    const auto it = table.find(upper(name));
    // The code must match as well as the name: after a name was defined with 3 and then with 5,
    // undefining it with 3 is an error and the entry for 5 stays.
    if (it == table.end() || it->second != functionCode) return RTERROR;
    table.erase(it);
    return RTNORM;
}

void InitAcUiDLL() {
    cadhost::countHostCall("InitAcUiDLL");
}
