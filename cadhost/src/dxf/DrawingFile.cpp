// Reading checks the file's structure first, then lets dxflib deliver its contents; writing
// goes through a temporary file.
#include "dxf/DrawingFile.h"

#include <utility>

#include "dxf/DxfReader.h"
#include "dxf/DxfScan.h"
#include "dxf/DxfVersions.h"
#include "dxf/KeptDrawing.h"
#include "dxf/KeptDrawingWriter.h"
#include "os/SafeFileWrite.h"
#include "os/Utf8.h"

namespace cadhost {

// Reads a drawing into a database and writes one back, settling which DXF version a save uses.
// Reading scans the structure before any content is delivered, so a file that fails the scan
// leaves the database untouched. The version of a successful save is remembered in the database's
// KeptDrawing, where the next save looks first.
bool readDrawing(const std::string& path, AcDbDatabase& database, std::wstring& error,
                 std::wstring& note) {
    note.clear();
    DxfScan scan;
    std::wstring problem;
    if (!scanDxfFile(path, scan, problem)) {
        error = fromUtf8(path) + L": " + problem;
        return false;
    }
    SkippedEntities skipped;
    if (!readDxfContent(std::move(scan), database, skipped, problem)) {
        error = fromUtf8(path) + L": " + problem;
        return false;
    }
    note = skipped.note();
    return true;
}

std::string drawingVersion(AcDbDatabase& database) {
    const KeptDrawing* kept = keptDrawingOf(database);
    // The last saved version wins over the one the file was read with. A database with no kept
    // drawing, or a version with no known code, gives AC1015.
    const std::string code = !kept                         ? std::string()
                             : !kept->savedVersion.empty() ? kept->savedVersion
                             : kept->scan.version.empty()  ? std::string("AC1009")  // no header
                                                           : versionCode(kept->scan.version);
    return code.empty() ? "AC1015" : code;
}

bool writeDrawing(const std::string& path, AcDbDatabase& database, const std::string& versionCode,
                  std::wstring& error, std::vector<std::wstring>& notes) {
    const std::string version = versionCode.empty() ? drawingVersion(database) : versionCode;
    if (!writeFileSafely(
            path,
            [&](const std::string& temp, std::wstring& writeError) {
                return writeDrawingFile(temp, database, version, writeError, notes);
            },
            error))
        return false;
    // A database that was not read from a file needs a KeptDrawing to remember the version: once
    // saved as AC1015, it is saved so again by default. A failed write returns earlier and changes
    // nothing here.
    if (!keptDrawingOf(database)) keepDrawing(database, std::make_unique<KeptDrawing>(DxfScan()));
    keptDrawingOf(database)->savedVersion = version;
    return true;
}

bool writeDrawing(const std::string& path, AcDbDatabase& database, std::wstring& error) {
    std::vector<std::wstring> notes;
    // The empty version lets drawingVersion choose; the notes are dropped.
    return writeDrawing(path, database, std::string(), error, notes);
}

}  // namespace cadhost
