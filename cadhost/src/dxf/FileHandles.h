// The handles a drawing file gives its objects: their values, the lowest one above them all,
// and the drawing read from the file taking them over for the objects made of the file's.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "dbobject.h"
#include "dxf/DxfScan.h"

namespace cadhost {

class KeptDrawing;

// A handle's hexadecimal text as a number; 0 for text that is none.
unsigned long long handleValue(std::string_view text);

// One above every handle the file's objects carry (groups 5 and 105); 1 when they carry none.
unsigned long long handlesAbove(const DxfScan& scan);

// The entities, layers, tables and spaces of the drawing take the handles their objects have
// in the kept file; every other object, and every object made afterwards, takes one from
// $HANDSEED on (above every handle in the file), as a save writes them.
void takeFileHandles(AcDbDatabase& database, const KeptDrawing& kept,
                     const std::map<std::string, AcDbObjectId>& layers);

}  // namespace cadhost
