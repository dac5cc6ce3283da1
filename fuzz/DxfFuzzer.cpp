// Reads each input as a DXF file into a new drawing: the structure check, then dxflib and the
// entity conversion for the files that pass it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ScratchFile.h"
#include "dbobject.h"
#include "dxf/DrawingFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFile file(".dxf");
    const std::string& path = file.write(data, size);
    AcDbDatabase database;
    std::wstring error, note;
    if (!cadhost::readDrawing(path, database, error, note) && error.empty()) __builtin_trap();
    return 0;
}
