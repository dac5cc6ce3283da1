// Saving a drawing as a DXF file of a given version. What was read from the drawing's file
// is written back as read, in its place and with its handles: everything cadhost does not
// model, and the held entities nobody changed. Changed held entities are written anew with
// the groups of theirs that cadhost does not use; new entities and layers get new handles.
#pragma once

#include <string>
#include <vector>

#include "dbobject.h"

namespace cadhost {

// Writes database to path (created or truncated) as the DXF version versionCode ("AC1015").
// false with error when it cannot; notes tells what the save changed that the user should
// know (kept parts left out, references to erased entities).
bool writeDrawingFile(const std::string& path, AcDbDatabase& database,
                      const std::string& versionCode, std::wstring& error,
                      std::vector<std::wstring>& notes);

}  // namespace cadhost
