// Drawing files: reading a DXF file into a new drawing and saving a drawing as DXF.
#pragma once

#include <string>
#include <vector>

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
// an existing file is replaced only by a complete new one, in the version versionCode
// ("AC1015"; empty: the version of the file the drawing was read from, R2000 for a new one).
// What the drawing's file held that cadhost does not model is written back as read. false
// with error when it cannot; notes tells what the user should know about the saved file.
bool writeDrawing(const std::string& path, AcDbDatabase& database, const std::string& versionCode,
                  std::wstring& error, std::vector<std::wstring>& notes);
bool writeDrawing(const std::string& path, AcDbDatabase& database, std::wstring& error);

// The version a save without one writes: that of the drawing's file when cadhost writes it,
// else R2000 ("AC1015").
std::string drawingVersion(AcDbDatabase& database);

}  // namespace cadhost
