// How a region travels through a DXF file: its boundary curves, each tagged with extended
// data naming the region, the face and the loop it belongs to, so that other programs see
// ordinary curves and cadhost reads the region back.
#pragma once

namespace cadhost {

// The application name of the extended data on region boundary curves.
constexpr const char* kRegionAppName = "CADHOST_REGION";

// The tag's fields, in order: 1071 region number (1-based, per file), 1071 face index,
// 1071 loop index within the face, 1000 loop role.
constexpr const char* kOuterLoopRole = "OUTER";
constexpr const char* kHoleLoopRole = "HOLE";

struct RegionTag {
    int region = 0;  // 0: not tagged
    int face = 0;
    int loop = 0;
    bool outer = true;
};

}  // namespace cadhost
