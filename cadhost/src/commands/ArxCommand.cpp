// ARX: lists, loads and unloads modules.
#include "editor/Application.h"
#include "editor/CommandContext.h"
#include "editor/Editor.h"
#include "loader/ModuleLoader.h"

namespace cadhost {

namespace {

// Runs one module request per call. The ? option prints a line for each loaded module, while Load
// and Unload share one path that asks for a name and passes it to the application together with a
// string for the error text. Enter at either prompt ends the command normally; any other reply
// that is not an answer cancels it.
CommandResult arxCommand(CommandContext& context) {
    Application& application = context.editor().application();
    std::wstring option;
    const PromptStatus status = context.getKeyword(L"Enter an option [?/Load/Unload]: ",
                                                   {L"?", L"Load", L"Unload"}, option);
    if (status == PromptStatus::None) return RTNORM;
    if (status != PromptStatus::Keyword) return RTCAN;
    if (option == L"?") {
        ModuleLoader& modules = application.modules();
        if (modules.count() == 0) context.message(L"No modules are loaded.");
        for (int i = 0; i < modules.count(); ++i) {
            const LoadedModule& module = modules.at(i);
            std::wstring line = module.fileName();
            // Both the resources and the version pointer can be null; the line then holds the file
            // name alone.
            const CadhostVersionInfo* version =
                module.resources ? module.resources->version : nullptr;
            if (version) {
                line += L"  ";
                // A null field is replaced by empty text, because appending a null character
                // pointer to a wstring is undefined.
                line += version->productName ? version->productName : L"";
                line += L" ";
                line += version->fileVersion ? version->fileVersion : L"";
            }
            context.message(line);
        }
        return RTNORM;
    }
    // Only Load and Unload get this far, so one flag picks the prompt, the call and the closing
    // message.
    const bool loading = option == L"Load";
    std::wstring name;
    const PromptStatus named = context.getString(
        loading ? L"Runtime extension file: " : L"Unload ARX application: ", name);
    if (named == PromptStatus::None) return RTNORM;
    if (named != PromptStatus::Ok) return RTCAN;
    std::wstring error;
    const bool ok =
        loading ? application.loadModule(name, error) : application.unloadModule(name, error);
    if (!ok) {
        context.editor().report(error);
        return RTERROR;
    }
    context.message(loading ? L"Loaded " + name + L"." : L"Unloaded " + name + L".");
    return RTNORM;
}

}  // namespace

CADHOST_BUILTIN(L"ARX", arxCommand,
                {L"Lists, loads and unloads modules",
                 L"Enter an option [?/Load/Unload]:\nLoad: Runtime extension file:\nUnload: Unload "
                 L"ARX application:"});

}  // namespace cadhost
