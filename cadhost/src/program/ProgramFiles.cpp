// Opening a drawing named on the command line, and the outputs written before exit.
#include "program/ProgramFiles.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "dxf/DrawingFile.h"
#include "editor/Application.h"
#include "editor/View.h"
#include "os/Utf8.h"
#include "render/Picture.h"

namespace cadhost {

// Loads a drawing into a new document at startup and writes the requested files at the end.
// Opening fills a separate database and hands it to the application only after a successful read,
// so a failed read opens no document. Both functions return false with a message in error, while
// notes from successful reads and writes go to the application's output.
bool openDrawingDocument(Application& application, const std::string& path, std::wstring& error) {
    std::error_code folder;
    if (std::filesystem::is_directory(path, folder)) {
        error = L"Cannot read drawing " + fromUtf8(path) + L": it is a folder";
        return false;
    }
    auto database = std::make_unique<AcDbDatabase>(true, false);
    std::wstring why, note;
    if (!readDrawing(path, *database, why, note)) {
        error = L"Cannot read drawing " + why;
        return false;
    }
    application.openDocument(std::move(database), fromUtf8(path));
    zoomExtents(application.editor());
    if (!note.empty()) application.write(note + L"\n");
    return true;
}

// An empty path skips that output. The order is drawing, PNG, SVG, and the first failure ends the
// run, leaving files already written in place.
bool writeProgramOutputs(Application& application, const std::string& dxfPath,
                         const std::string& pngPath, const std::string& svgPath,
                         std::wstring& error) {
    AcDbDatabase* database = application.database();
    if (!database) {
        error = L"There is no drawing to write.";
        return false;
    }
    std::wstring why;
    if (!dxfPath.empty()) {
        std::vector<std::wstring> notes;
        if (!writeDrawing(dxfPath, *database, std::string(), why, notes)) {
            error = L"Drawing not saved: " + why;
            return false;
        }
        for (const std::wstring& note : notes) application.write(note + L"\n");
        // The document takes the new name before the application is told it was saved.
        if (Document* document = application.currentDocument()) {
            document->setFileName(fromUtf8(dxfPath));
            application.documentSaved(*document);
        }
    }
    if (!pngPath.empty() && !writePicture(pngPath, PictureFormat::Png, *database, why)) {
        error = L"Picture not written: " + why;
        return false;
    }
    if (!svgPath.empty() && !writePicture(svgPath, PictureFormat::Svg, *database, why)) {
        error = L"Picture not written: " + why;
        return false;
    }
    return true;
}

}  // namespace cadhost
