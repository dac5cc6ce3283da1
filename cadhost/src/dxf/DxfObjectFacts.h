// Facts read straight from a scanned DXF object: its layer, colour and visibility, the plane
// its coordinates lie in, the region tag on a region boundary curve, and number sanity.
#pragma once

#include <initializer_list>
#include <string>

#include "dxf/DxfScan.h"
#include "dxf/RegionTags.h"
#include "gegeom.h"

namespace cadhost {

struct Attributes {
    std::string layer = "0";
    int color = 256;  // by layer
    bool invisible = false;
};

Attributes attributesOf(const DxfObject& object);

// The object's extrusion direction (210/220/230), a unit vector; +Z when not given.
AcGeVector3d extrusionOf(const DxfObject& object);

// Where an object's own coordinates lie: the XY plane seen from +Z, seen from -Z (x mirrored,
// as other programs write mirrored arcs), or some other plane.
enum class Plane { Up, Down, Other };
Plane planeOf(const DxfObject& object);

// The region tag of the extended data; region 0 when the object carries none.
RegionTag regionTagOf(const DxfObject& object);

// True when every number is finite and within any drawing's range.
bool sane(std::initializer_list<double> values);

// An ellipse's parameter range with the start brought into one turn when it lies several
// turns out; the sweep from start to end (counter-clockwise, at most one turn) is kept.
void ellipseRange(double& start, double& end);

}  // namespace cadhost
