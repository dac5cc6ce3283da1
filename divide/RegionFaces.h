// The faces of a region, told from the closed loops that the host's region command makes of
// the region's exploded boundary: each loop inside an even number of others is the outer loop
// of a face, and the loops directly inside it are that face's holes.
#pragma once

#include <vector>

#include "divide/RegionInfo.h"
#include "host/EntityHelpers.h"

enum class FaceSplit {
    Failed,   // the loops could not be read, placed or made into faces
    OneFace,  // one face: nothing was built, the region can be measured as it is
    Faces,    // faces holds one region entity per face
};

// Reads the regions made since the mark, one per loop, and tells the faces they bound. With
// buildAlways, or when there are several faces, each face's holes are subtracted from its
// outer loop and faces receives the results; otherwise nothing is changed. Loops that lie
// side by side are told apart by which of them region (open for read) holds. expectedArea,
// when not negative, is region's area, which the faces must make up.
FaceSplit SplitIntoFaces(const LastEntityMark& beforeLoops, const CRegionInfo& info,
                         const AcDbEntity* region, bool buildAlways, double expectedArea,
                         std::vector<RegionFace>& faces);
