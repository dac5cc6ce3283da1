// The DXF file layout (header, tables, blocks, entities, objects) and the drawing's layers;
// the entities themselves are written by DxfEntityWriter.
#include "dxf/DxfWriter.h"

#include <memory>

#include <dxflib/dl_dxf.h>

#include "dbsymtab.h"
#include "dxf/DrawingLayers.h"
#include "dxf/DxfEntityWriter.h"
#include "dxf/PreciseWriter.h"
#include "dxf/RegionTags.h"
#include "os/Utf8.h"

namespace cadhost {

bool writeDxfFile(const std::string& path, AcDbDatabase& database, std::wstring& error,
                  DL_Codes::version version) {
    PreciseWriter dw(path.c_str(), version);
    if (dw.openFailed()) {
        error = L"cannot open the file for writing";
        return false;
    }
    DL_Dxf dxf;
    // dxflib takes the version its entities are written in from the writer it makes itself.
    delete dxf.out("/dev/null", version);
    std::string currentLayer = "0";
    const std::vector<LayerEntry> layers = drawingLayers(database, currentLayer);

    dxf.writeHeader(dw);
    dw.dxfString(9, "$CLAYER");
    dw.dxfString(8, currentLayer);
    dw.sectionEnd();

    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "BYBLOCK", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "BYLAYER", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();
    dw.tableLayers(static_cast<int>(layers.size()));
    for (const LayerEntry& layer : layers) {
        // Written here rather than by dxflib, which drops the sign of the colour: a layer
        // that is off has its colour written negative.
        dw.tableLayerEntry(layer.name == "0" ? 0x10 : 0);
        dw.dxfString(2, layer.name);
        dw.dxfInt(70, (layer.frozen ? 1 : 0) | (layer.locked ? 4 : 0));
        dw.dxfInt(62, layer.off ? -layer.color : layer.color);
        dw.dxfString(6, "CONTINUOUS");
        dw.dxfHex(390, 0xF);
    }
    dw.tableEnd();
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(2);
    dxf.writeAppid(dw, "ACAD");
    dxf.writeAppid(dw, kRegionAppName);
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();

    dw.sectionBlocks();
    for (const char* name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(dw, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, name);
    }
    dw.sectionEnd();

    dw.sectionEntities();
    DxfEntityWriter entities(dxf, dw);
    entities.setR12(version < DL_Codes::AC1012);
    if (!entities.writeModelSpace(database, error)) return false;
    dw.sectionEnd();

    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.dxfEOF();
    dw.close();
    if (dw.openFailed()) {
        error = L"writing the file failed (is the disk full?)";
        return false;
    }
    return true;
}

}  // namespace cadhost
