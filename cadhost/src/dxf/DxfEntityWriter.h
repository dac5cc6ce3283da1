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

    // Region numbers in the extended data continue after regionsBefore (those already in the
    // file).
    void setRegionsBefore(int regionsBefore) { m_regions = regionsBefore; }
    // Polylines as R12 writes them: POLYLINE, VERTEX objects, SEQEND.
    void setR12(bool r12) { m_r12 = r12; }

private:
    // A curve with the given attributes; tag adds the region extended data.
    bool writeCurve(const AcDbCurve& curve, const AcDbEntity& attributesFrom, const RegionTag* tag,
                    std::wstring& error);
    bool writeRegion(const AcDbRegion& region, std::wstring& error);
    bool writeHatch(const AcDbHatch& hatch, std::wstring& error);
    void writeTail(const AcDbEntity& attributesFrom, const RegionTag* tag);
    // The extrusion groups of an entity whose plane does not face +Z.
    void writeExtrusion(const AcGeVector3d& normal);

    DL_Dxf& m_dxf;
    DL_WriterA& m_dw;
    int m_regions = 0;
    bool m_r12 = false;
};

}  // namespace cadhost
