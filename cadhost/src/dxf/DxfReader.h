// Reading a checked DXF file through dxflib into a drawing database: layers and every entity
// kind the host holds; everything else is counted as skipped, by kind.
#pragma once

#include <string>

#include "dbobject.h"
#include "dxf/DxfScan.h"
#include "dxf/SkippedEntities.h"

namespace cadhost {

// Reads the file that scan describes (scanDxfFile succeeded on it) into database, which
// should be a new drawing, and keeps the scan with it for the next save: layers and lines,
// circles, arcs, ellipses, rays and construction lines straight from their groups, polylines,
// splines and hatches through dxflib. false with error when dxflib cannot read them.
bool readDxfContent(DxfScan scan, AcDbDatabase& database, SkippedEntities& skipped,
                    std::wstring& error);

}  // namespace cadhost
