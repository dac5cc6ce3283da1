// What the region-dividing commands share before their searches: the pick of a region, and the
// entity to measure made from it (copy, explode, classify the pieces, tell the faces apart,
// rebuild the region when splines bound it).
#pragma once

#include <vector>

#include "divide/RegionInfo.h"
#include "host/HostServices.h"

// What the preparation found and chose.
struct Preparation {
    bool hasEllipse;
    bool hasSpline;
    ads_name measured;              // the entity the search measures
    ads_name copy;                  // the copy in place: all that follows it is the preparation's
    std::vector<RegionFace> faces;  // built faces, when the region is not measured as it is
};

// Prompts until an entity is picked, silent on a pick that hits nothing. False on a cancel or
// an empty reply.
bool PickEntity(const ACHAR* prompt, ads_name picked, ads_point pickPoint);
// Prompts until a region is picked. False on a cancel or an empty reply.
bool PickRegion(ads_name picked);

// Hides or shows an entity, trying the open again when it is refused. False when it could not
// be opened for write: nothing changed then.
bool SetEntityVisible(ads_name name, bool visible);

// Deletes every entity that follows first in the drawing's order: all that a preparation
// made after its copy (pieces, polylines, what a region command left).
void DeleteEntitiesAfter(ads_name first);

// Makes the entity to measure: a region without splines is measured itself; one with splines
// is rebuilt from polylines and hidden meanwhile. False when nothing measurable could be made;
// everything the preparation made is then gone again and the picked region is visible.
bool PrepareMeasuredRegion(ads_name picked, const CRegionInfo& info, Preparation& prep);

// Prints the line that follows a result whose search could reach only the region's rounding,
// not the settings' tolerance: what agrees ("The halves agree"), and the bound it agrees to.
void PrintReachedOnly(const ACHAR* what, double bound);
