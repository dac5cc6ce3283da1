// Entities and layers the tests make through the public interface, and what class an object
// turned out to be.
#pragma once

#include <string>
#include <vector>

#include "arx.h"

namespace testsupport {

// A new closed polyline around the rectangle, counter-clockwise from (x0, y0).
AcDbPolyline* closedRectangle(double x0, double y0, double x1, double y1);

// The one region bounded by the curve, which is deleted; null (with a test failure) when
// createFromCurves fails, and a test failure when it makes another number of regions.
AcDbRegion* regionOf(AcDbCurve* curve);

// Appends the new entity (taking it over) to the database's current space; its id, null with
// a test failure when it could not be appended.
AcDbObjectId appendToCurrentSpace(AcDbDatabase& database, AcDbEntity* entity);

// The live (not erased) entities of the database's model space, in order.
std::vector<AcDbObjectId> liveModelSpace(AcDbDatabase& database);

// A new layer of that name, switched on or off, closed with its table; its id, null with a
// test failure.
AcDbObjectId addLayer(AcDbDatabase& database, const wchar_t* name, bool off = false);

// The object's class name ("AcDbLine"), empty when it cannot be opened.
std::wstring className(AcDbObjectId id);

}  // namespace testsupport
