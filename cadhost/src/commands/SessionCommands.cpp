// OPEN, NEW, QUIT and EXIT: the drawing replaced by one read from a file or by an empty one,
// or the program ended; each first asks whether to save a drawing with unsaved changes.
#include <unistd.h>

#include <string>

#include "commands/FileCommands.h"
#include "editor/Application.h"
#include "editor/CommandContext.h"
#include "editor/Editor.h"
#include "os/Utf8.h"
#include "program/ProgramFiles.h"

namespace cadhost {
namespace {

// Asks whether to save the current drawing when it has unsaved changes, and saves it on Yes
// (Enter). true when the command may go on: nothing to save, saved, or No; false on Cancel, a
// cancel, or a save that did not happen.
bool settleUnsavedChanges(CommandContext& context) {
    Application& application = context.editor().application();
    Document* document = application.currentDocument();
    if (!document || !document->hasUnsavedChanges()) return true;
    const std::wstring name = *document->fileName() ? document->fileName() : L"Drawing1.dxf";
    std::wstring answer;
    const PromptStatus status =
        context.getKeyword(L"Save changes to " + name + L"? [Yes/No/Cancel] <Yes>: ",
                           {L"Yes", L"No", L"Cancel"}, answer);
    if (status == PromptStatus::Cancel) return false;
    if (status == PromptStatus::Keyword && answer == L"Cancel") return false;
    if (status == PromptStatus::Keyword && answer == L"No") return true;
    return saveCurrentDrawing(context) == RTNORM;
}

CommandResult quitCommand(CommandContext& context) {
    if (!settleUnsavedChanges(context)) return RTCAN;
    context.editor().application().requestQuit();
    return RTNORM;
}

CommandResult newCommand(CommandContext& context) {
    if (!settleUnsavedChanges(context)) return RTCAN;
    Application& application = context.editor().application();
    Document* old = application.currentDocument();
    application.newDocument();
    if (old) application.closeAfterCommands(*old);
    return RTNORM;
}

CommandResult openCommand(CommandContext& context) {
    if (!settleUnsavedChanges(context)) return RTCAN;
    std::wstring name;
    const PromptStatus status = context.getString(L"Enter name of drawing to open: ", name);
    if (status != PromptStatus::Ok) return RTCAN;
    std::string path = toUtf8(name);
    // A name typed without its extension finds the DXF file.
    if (access(path.c_str(), F_OK) != 0 && access((path + ".dxf").c_str(), F_OK) == 0)
        path += ".dxf";
    Application& application = context.editor().application();
    Document* old = application.currentDocument();
    std::wstring error;
    if (!openDrawingDocument(application, path, error)) {
        context.editor().report(error);
        return RTERROR;
    }
    if (old) application.closeAfterCommands(*old);
    context.message(L"Opened \"" + fromUtf8(path) + L"\".");
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(L"OPEN", openCommand,
                {L"Opens a DXF drawing in place of the current one",
                 L"Save changes to NAME? [Yes/No/Cancel] <Yes>: (when there are unsaved changes)\n"
                 L"Enter name of drawing to open: (.dxf is added when the name has no extension)"});
CADHOST_BUILTIN(L"NEW", newCommand,
                {L"Starts a new empty drawing in place of the current one",
                 L"Save changes to NAME? [Yes/No/Cancel] <Yes>: (when there are unsaved changes)"});
CADHOST_BUILTIN(
    L"QUIT", quitCommand,
    {L"Ends cadhost, asking first whether to save unsaved changes",
     L"Save changes to NAME? [Yes/No/Cancel] <Yes>: Yes saves to the drawing's file (a new "
     L"drawing asks for a name), No discards, Cancel returns to Command:"});
CADHOST_BUILTIN(L"EXIT", quitCommand, {L"Ends cadhost, as QUIT does", L"As QUIT."});

}  // namespace cadhost
