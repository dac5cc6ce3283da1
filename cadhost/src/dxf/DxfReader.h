// Reading a checked DXF file through dxflib into a drawing database: layers and every entity
// kind the host holds; everything else is counted as skipped, by kind.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dbobject.h"
#include "dxf/DxfScan.h"

namespace cadhost {

// Entities that were not read, by kind ("TEXT", "ARC (not in the XY plane)"), in the order
// each kind was first met.
class SkippedEntities {
public:
    void add(const std::string& kind, int count = 1);
    bool empty() const { return m_counts.empty(); }
    const std::vector<std::pair<std::string, int>>& counts() const { return m_counts; }
    // "Skipped: 3 TEXT, 1 INSERT"; empty when nothing was skipped.
    std::wstring note() const;

private:
    std::vector<std::pair<std::string, int>> m_counts;
};

// Reads the file that scan describes (scanDxfFile succeeded on it) into database, which
// should be a new drawing. false with error when dxflib cannot read it.
bool readDxfContent(const std::string& path, const DxfScan& scan, AcDbDatabase& database,
                    SkippedEntities& skipped, std::wstring& error);

}  // namespace cadhost
