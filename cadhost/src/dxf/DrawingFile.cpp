// Reading checks the file's structure first, then lets dxflib deliver its contents; writing
// goes through a temporary file.
#include "dxf/DrawingFile.h"

#include "dxf/DxfReader.h"
#include "dxf/DxfScan.h"
#include "dxf/DxfWriter.h"
#include "os/SafeFileWrite.h"
#include "os/Utf8.h"

namespace cadhost {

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
    if (!readDxfContent(path, scan, database, skipped, problem)) {
        error = fromUtf8(path) + L": " + problem;
        return false;
    }
    note = skipped.note();
    return true;
}

bool writeDrawing(const std::string& path, AcDbDatabase& database, std::wstring& error) {
    return writeFileSafely(
        path,
        [&database](const std::string& temp, std::wstring& writeError) {
            return writeDxfFile(temp, database, writeError);
        },
        error);
}

}  // namespace cadhost
