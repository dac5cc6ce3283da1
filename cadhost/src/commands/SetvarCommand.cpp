// SETVAR: a system variable's name, then its new value, typed as the variable's type.
#include <cwctype>

#include "editor/CommandContext.h"
#include "editor/Editor.h"
#include "editor/Prompts.h"

namespace cadhost {

namespace {

// Asks for a system variable's name, looks it up in the editor's variables and either displays a
// read-only value or prompts for a new one. The type of the current value steers everything: how
// it is displayed, which prompt reads the reply and which field of the resbuf carries it to the
// variables' set, which can still refuse it. Enter at either prompt changes nothing.
std::wstring shown(const VariableValue& value) {
    switch (value.type) {
        case RTSHORT: return std::to_wstring(value.shortValue);
        case RTREAL: return formatNumber(value.realValue);
        case RTPOINT:
            return formatNumber(value.pointValue.x) + L"," + formatNumber(value.pointValue.y);
        case RT3DPOINT:
            return formatNumber(value.pointValue.x) + L"," + formatNumber(value.pointValue.y) +
                   L"," + formatNumber(value.pointValue.z);
        case RTSTR: return L"\"" + value.stringValue + L"\"";
        default: return L"";
    }
}

CommandResult setvarCommand(CommandContext& context) {
    Editor& editor = context.editor();
    // A variable's name has no spaces: a space ends it, as it ends a command name.
    Reply reply;
    if (editor.ask(L"Enter variable name: ", true, reply) == Editor::Answer::Cancel) return RTCAN;
    if (reply.kind != Reply::Kind::Text) {
        return editor.invalidReply(L"Requires a variable name.") ? RTERROR : RTCAN;
    }
    if (reply.text.empty()) return RTNORM;
    std::wstring name = reply.text;
    // The upper-case form is used for the lookup, for get and set, and in the messages.
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
    const VariableDefinition* definition = editor.variables().find(name);
    if (!definition) {
        editor.report(L"Unknown variable name.  Type SETVAR ? for a list of variables.");
        return RTERROR;
    }
    const VariableValue current = editor.variables().get(name, editor.currentDatabase());
    if (definition->readOnly) {
        context.message(name + L" = " + shown(current) + L" (read only)");
        return RTNORM;
    }
    const std::wstring prompt = L"Enter new value for " + name + L" <" + shown(current) + L">: ";
    resbuf value{};
    // The new value takes the current value's type, and each case below fills the resval field
    // that goes with it.
    value.restype = static_cast<short>(current.type);
    std::wstring text;
    // A type without a case below asks nothing and keeps this status, so the command ends as
    // cancelled instead of setting an unfilled value.
    PromptStatus status = PromptStatus::Cancel;
    switch (current.type) {
        case RTSHORT: {
            int v = 0;
            status = context.getInteger(prompt, v);
            value.resval.rint = static_cast<short>(v);
            break;
        }
        case RTREAL: status = context.getReal(prompt, value.resval.rreal); break;
        case RTPOINT:
        // Both point types store all three coordinates; restype still tells them apart.
        case RT3DPOINT: {
            AcGePoint3d p;
            status = context.getPoint(prompt, p);
            value.resval.rpoint[0] = p.x, value.resval.rpoint[1] = p.y,
            value.resval.rpoint[2] = p.z;
            break;
        }
        case RTSTR:
            status = context.getString(prompt, text);
            // Only a pointer into text is stored, so text is declared outside the switch and must
            // stay unchanged until set has been called.
            value.resval.rstring = &text[0];
            break;
        default: break;
    }
    if (status == PromptStatus::None) return RTNORM;  // Enter keeps the value
    if (status != PromptStatus::Ok) return RTCAN;
    // Reached only after an Ok reply, so value has been filled.
    if (editor.variables().set(name, value, editor.currentDatabase()) != RTNORM) {
        editor.report(L"Invalid value for " + name + L".");
        return RTERROR;
    }
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(
    L"SETVAR", setvarCommand,
    {L"Shows or changes a system variable",
     L"Enter variable name:\nEnter new value for NAME <current>:   (Enter keeps the value)", true});

}  // namespace cadhost
