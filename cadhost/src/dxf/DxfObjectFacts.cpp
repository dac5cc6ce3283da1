// Facts read straight from an object's group pairs: attributes, the plane of its coordinates,
// the region tag, and whether its numbers are within reach.
#include "dxf/DxfObjectFacts.h"

#include <cmath>
#include <cstdlib>

#include "geometry/Pi.h"
#include "geometry/Tolerances.h"

namespace cadhost {

namespace {

// Numbers beyond this are no drawing's coordinates, lengths or angles: such an entity is
// refused rather than handed on to geometry that cannot work with it.
constexpr double kLargest = 1e12;

}  // namespace

bool sane(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v) || std::abs(v) > kLargest) return false;
    return true;
}

void ellipseRange(double& start, double& end) {
    if (std::abs(start) <= 4 * kPi && std::abs(end) <= 4 * kPi) return;
    double sweep = end - start;
    if (sweep <= 0.0) sweep = std::fmod(sweep, 2 * kPi) + 2 * kPi;
    if (sweep > 2 * kPi) sweep = 2 * kPi;
    start = std::fmod(start, 2 * kPi);
    if (start < 0.0) start += 2 * kPi;
    end = start + sweep;
}

Attributes attributesOf(const DxfObject& object) {
    Attributes a;
    a.layer = object.value(8, "0");
    if (a.layer.empty()) a.layer = "0";
    a.color = object.integer(62, 256);
    a.invisible = object.integer(60, 0) == 1;
    return a;
}

AcGeVector3d extrusionOf(const DxfObject& object) {
    return AcGeVector3d(object.real(210, 0.0), object.real(220, 0.0), object.real(230, 1.0))
        .normal();
}

Plane planeOf(const DxfObject& object) {
    const AcGeVector3d n = extrusionOf(object);
    if (std::abs(n.x) < kExtrusionAlongZ && std::abs(n.y) < kExtrusionAlongZ)
        return n.z > 0.0 ? Plane::Up : Plane::Down;
    return Plane::Other;
}

RegionTag regionTagOf(const DxfObject& object) {
    RegionTag tag;
    bool inTag = false;
    int field = 0;
    object.forEach([&](int code, std::string_view value) {
        if (code == 1001) {
            if (inTag) return false;
            inTag = value == kRegionAppName;
            return true;
        }
        if (!inTag) return true;
        if (code == 1070 || code == 1071) {
            const int v = std::atoi(std::string(value).c_str());
            if (field == 0) tag.region = v;
            if (field == 1) tag.face = v;
            if (field == 2) tag.loop = v;
            ++field;
        } else if (code == 1000) {
            tag.outer = value != kHoleLoopRole;
        }
        return true;
    });
    if (field < 3 || tag.region <= 0) tag.region = 0;
    return tag;
}

}  // namespace cadhost
