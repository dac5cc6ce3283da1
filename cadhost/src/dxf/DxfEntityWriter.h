// Writes host entities as DXF entities: curves as themselves, regions as their tagged
// boundary curves, hatches with edge loops.
#pragma once

#include <string>

#include <dxflib/dl_dxf.h>

#include "dbentities.h"

namespace cadhost {

struct RegionTag;

class DxfEntityWriter {
public:
    DxfEntityWriter(DL_Dxf& dxf, DL_WriterA& writer) : m_dxf(dxf), m_dw(writer) {}

    // Every non-erased model-space entity, in order. false with error naming the entity that
    // cannot be written.
    bool writeModelSpace(AcDbDatabase& database, std::wstring& error);

    bool writeEntity(const AcDbEntity& entity, std::wstring& error);

private:
    // A curve with the given attributes; tag adds the region extended data.
    bool writeCurve(const AcDbCurve& curve, const AcDbEntity& attributesFrom, const RegionTag* tag,
                    std::wstring& error);
    bool writeRegion(const AcDbRegion& region, std::wstring& error);
    bool writeHatch(const AcDbHatch& hatch, std::wstring& error);
    void writeTail(const AcDbEntity& attributesFrom, const RegionTag* tag);

    DL_Dxf& m_dxf;
    DL_WriterA& m_dw;
    int m_regions = 0;
};

}  // namespace cadhost
