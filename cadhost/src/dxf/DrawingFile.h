// Drawing files: reading a DXF file into a new drawing and saving a drawing as DXF.
#pragma once

#include <string>

#include "dbobject.h"

namespace cadhost {

// Reads the ASCII DXF file at path into database (a new, empty drawing). false with error
// naming the file, what is wrong and where (line, group code) for a file that cannot be read,
// is empty, binary, malformed or truncated; the database is then left as it was. note tells
// what the drawing held that cadhost does not ("Skipped: 3 TEXT, 1 INSERT"), empty when
// everything was read.
bool readDrawing(const std::string& path, AcDbDatabase& database, std::wstring& error,
                 std::wstring& note);

// Saves database as an ASCII DXF file at path, through a temporary file beside it, so that
// an existing file is replaced only by a complete new one. false with error when it cannot.
bool writeDrawing(const std::string& path, AcDbDatabase& database, std::wstring& error);

}  // namespace cadhost
