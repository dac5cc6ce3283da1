// Writing a drawing database as an ASCII DXF file (R12 or R2000) through dxflib's writer.
#pragma once

#include <string>

#include <dxflib/dl_codes.h>

#include "dbobject.h"

namespace cadhost {

// Writes the layers and every model-space entity to path (created or truncated). Regions go
// out as their boundary curves tagged with extended data. false with error when the file
// cannot be written or an entity cannot be expressed.
bool writeDxfFile(const std::string& path, AcDbDatabase& database, std::wstring& error,
                  DL_Codes::version version = DL_Codes::AC1015);

}  // namespace cadhost
