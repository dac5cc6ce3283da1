// Small operations on entities that the region division uses from several places: an
// entity's area by the host's AREA command, appending to model space, class tests, and
// telling which entity a host command made.
#pragma once

#include "host/HostServices.h"

// The drawing's last entity at one moment, so that a caller can tell afterwards whether a
// host command made anything.
struct LastEntityMark {
    bool present;
    ads_name name;
};
LastEntityMark MarkLastEntity();

// The entity's area in square drawing units by the host's ".AREA" command; 0.0 when the
// command fails or "AREA" cannot be read as a real.
double GetEntityArea(ads_name& name);
// The same area, and whether the host's command and "AREA" could be had at all: a caller that
// sums areas must know a failed measurement from an area of 0.
bool MeasureEntityArea(ads_name& name, double& area);
// Erases a live entity: open for write, erase, close, tried again when the open is refused,
// then the host's delete. True when the entity is erased afterwards.
bool EraseLiveEntity(AcDbObjectId id);
// Erases every live entity that follows the mark in the drawing's order: all that came after
// it. True when none is left.
bool EraseEntitiesAfter(const LastEntityMark& mark);

// Appends a new entity to model space of the current drawing on the given layer and closes
// it. Owns the entity from the call on: on failure it is destroyed. Writes the id only on
// success and returns the status of the first step that failed.
Acad::ErrorStatus AppendToModelSpace(AcDbObjectId& id, AcDbEntity* entity, const ACHAR* layer);

// The object when its run-time class is hostClass or derives from it, else none.
const AcRxObject* IsOfClass(const AcRxObject* object, const AcRxClass* hostClass);

// True with the drawing's last entity in made when an entity has come after the mark in the
// drawing's order; false when the drawing holds nothing new.
bool EntityMadeSince(const LastEntityMark& mark, ads_name made);
