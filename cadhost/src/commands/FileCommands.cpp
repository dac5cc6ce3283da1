// SAVE, SAVEAS, PNGOUT and SVGOUT: the drawing as a DXF file, model space as a picture.
// Every write goes through a temporary file, so a failed save leaves the old file intact.
#include "commands/FileCommands.h"

#include <filesystem>
#include <string>
#include <vector>

#include "dxf/DrawingFile.h"
#include "dxf/DxfVersions.h"
#include "editor/Application.h"
#include "editor/CommandContext.h"
#include "editor/Editor.h"
#include "os/Utf8.h"
#include "render/Picture.h"

namespace cadhost {
namespace {

bool hasExtension(const std::wstring& name) {
    const size_t slash = name.find_last_of(L'/');
    const size_t dot = name.find_last_of(L'.');
    return dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash + 1);
}

// The name with its extension replaced by (or, without one, given) extension.
std::wstring withExtension(const std::wstring& name, const std::wstring& extension) {
    if (name.empty()) return L"Drawing1" + extension;
    if (!hasExtension(name)) return name + extension;
    return name.substr(0, name.find_last_of(L'.')) + extension;
}

// Asks for a file name, offering a default that Enter takes. false on cancel, or on Enter
// without a default.
bool askFileName(CommandContext& context, const std::wstring& what, const std::wstring& fallback,
                 const std::wstring& extension, std::wstring& name) {
    const std::wstring prompt = fallback.empty()
                                    ? L"Enter " + what + L" file name: "
                                    : L"Enter " + what + L" file name <" + fallback + L">: ";
    std::wstring reply;
    const PromptStatus status = context.getString(prompt, reply);
    if (status == PromptStatus::Cancel) return false;
    if (status == PromptStatus::None || reply.empty()) {
        if (fallback.empty()) return false;
        reply = fallback;
    }
    name = hasExtension(reply) ? reply : reply + extension;
    return true;
}

// Asks for the file format, offering the drawing's own. A reply that names no format is taken
// as the file name, in the drawing's own format (scripts written before the question).
// false on cancel.
bool askVersion(CommandContext& context, std::string& version, std::wstring& fileName) {
    const std::wstring current = fromUtf8(versionName(drawingVersion(context.database())));
    const std::wstring prompt =
        L"Enter file format [" + fromUtf8(versionChoices()) + L"] <" + current + L">: ";
    std::wstring reply;
    const PromptStatus status = context.getString(prompt, reply);
    if (status == PromptStatus::Cancel) return false;
    if (status == PromptStatus::None || reply.empty()) reply = current;
    version = versionCode(toUtf8(reply));
    if (version.empty()) {
        version = drawingVersion(context.database());
        fileName = hasExtension(reply) ? reply : reply + L".dxf";
    }
    return true;
}

// Whether a file other than the drawing's own may be written over: there is no such file, or
// the user says Yes. false on No, Enter or a cancel.
bool mayReplace(CommandContext& context, const std::wstring& name) {
    const Document* document = context.editor().application().currentDocument();
    std::error_code error;
    if ((document && name == document->fileName()) ||
        !std::filesystem::is_regular_file(toUtf8(name), error))
        return true;
    std::wstring answer;
    const PromptStatus status = context.getKeyword(
        L"\"" + name + L"\" already exists. Replace it? [Yes/No] <N>: ", {L"Yes", L"No"}, answer);
    return status == PromptStatus::Keyword && answer == L"Yes";
}

CommandResult saveTo(CommandContext& context, const std::wstring& name,
                     const std::string& version) {
    if (!mayReplace(context, name)) {
        context.message(L"Drawing not saved.");
        return RTCAN;
    }
    std::wstring error;
    std::vector<std::wstring> notes;
    if (!writeDrawing(toUtf8(name), context.database(), version, error, notes)) {
        context.message(L"Drawing not saved: " + error);
        return RTERROR;
    }
    for (const std::wstring& note : notes) context.message(note);
    Application& application = context.editor().application();
    if (Document* document = application.currentDocument()) {
        document->setFileName(name);
        application.documentSaved(*document);
    }
    context.message(L"Drawing saved as \"" + name + L"\".");
    return RTNORM;
}

std::wstring currentFileName(CommandContext& context) {
    const Document* document = context.editor().application().currentDocument();
    return document ? std::wstring(document->fileName()) : std::wstring();
}

// Asks for the file name and saves in version (empty: the drawing's own).
CommandResult saveAsNamed(CommandContext& context, const std::string& version) {
    std::wstring name;
    const std::wstring current = currentFileName(context);
    if (!askFileName(context, L"drawing", current.empty() ? std::wstring() : current, L".dxf",
                     name))
        return RTCAN;
    return saveTo(context, name, version);
}

CommandResult saveAsCommand(CommandContext& context) {
    std::string version;
    std::wstring fileName;
    if (!askVersion(context, version, fileName)) return RTCAN;
    return fileName.empty() ? saveAsNamed(context, version) : saveTo(context, fileName, version);
}

CommandResult saveCommand(CommandContext& context) {
    const std::wstring current = currentFileName(context);
    if (current.empty()) return saveAsNamed(context, std::string());  // a new drawing: no name
    return saveTo(context, current, std::string());                   // the drawing's own version
}

CommandResult pictureCommand(CommandContext& context, PictureFormat format) {
    const std::wstring extension = format == PictureFormat::Png ? L".png" : L".svg";
    std::wstring name;
    if (!askFileName(context, format == PictureFormat::Png ? L"PNG" : L"SVG",
                     withExtension(currentFileName(context), extension), extension, name))
        return RTCAN;
    std::wstring error;
    if (!writePicture(toUtf8(name), format, context.database(), error)) {
        context.message(L"Picture not written: " + error);
        return RTERROR;
    }
    context.message(L"Picture written to \"" + name + L"\".");
    return RTNORM;
}

CommandResult pngOutCommand(CommandContext& context) {
    return pictureCommand(context, PictureFormat::Png);
}

CommandResult svgOutCommand(CommandContext& context) {
    return pictureCommand(context, PictureFormat::Svg);
}

}  // namespace

CommandResult saveCurrentDrawing(CommandContext& context) {
    return saveCommand(context);
}

CADHOST_BUILTIN(L"SAVE", saveCommand,
                {L"Saves the drawing as a DXF file", L"Enter drawing file name <current name>:"});
CADHOST_BUILTIN(L"SAVEAS", saveAsCommand,
                {L"Saves the drawing under a new name", L"Enter drawing file name:"});
CADHOST_BUILTIN(L"PNGOUT", pngOutCommand,
                {L"Writes model space as a PNG picture", L"Enter PNG file name:"});
CADHOST_BUILTIN(L"SVGOUT", svgOutCommand,
                {L"Writes model space as an SVG picture", L"Enter SVG file name:"});

}  // namespace cadhost
