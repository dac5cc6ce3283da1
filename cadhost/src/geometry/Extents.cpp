// AcDbExtents: an axis-aligned box, invalid while empty.
#include <algorithm>
#include <limits>

#include "dbentities.h"

namespace {
// Keeps a box as two corners that grow to take in points and other boxes. An empty box starts
// inside out, with the largest double as minimum and its negative as maximum, so the first point
// added becomes both corners without a special case.
constexpr double kBig = std::numeric_limits<double>::max();
}

AcDbExtents::AcDbExtents() : m_min(kBig, kBig, kBig), m_max(-kBig, -kBig, -kBig) {}

AcDbExtents::AcDbExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint) {
    set(minPoint, maxPoint);
}

void AcDbExtents::set(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint) {
    // The corners may come in any order: x of 5 and 2 is stored as 2 to 5.
    m_min = AcGePoint3d(std::min(minPoint.x, maxPoint.x), std::min(minPoint.y, maxPoint.y),
                        std::min(minPoint.z, maxPoint.z));
    m_max = AcGePoint3d(std::max(minPoint.x, maxPoint.x), std::max(minPoint.y, maxPoint.y),
                        std::max(minPoint.z, maxPoint.z));
}

void AcDbExtents::addPoint(const AcGePoint3d& p) {
    m_min = AcGePoint3d(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
    m_max = AcGePoint3d(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
}

void AcDbExtents::addExt(const AcDbExtents& other) {
    // An empty box's corners are the extreme doubles, and adding them would stretch this box over
    // the whole range.
    if (!other.isValid()) return;
    addPoint(other.minPoint());
    addPoint(other.maxPoint());
}
