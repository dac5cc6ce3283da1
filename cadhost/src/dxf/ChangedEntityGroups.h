// A changed entity's groups: what cadhost writes of it, with what the file held of it and
// cadhost does not use put back in place.
#pragma once

#include <string>

#include "dxf/GroupCapture.h"

namespace cadhost {

// The groups of an entity cadhost changed: written (its groups as cadhost writes them, the
// handle left out), with read's head (handle, reactors, owner) and the groups cadhost does not
// use (linetype and its scale, thickness, lineweight, plot style, material, true colour,
// transparency, a polyline's vertex ids while its vertex count stays) put back in their
// subclasses, a hatch's loop kinds, a circle's or arc's view from -Z, and read's extended data of
// other applications. type is the entity's kind.
DxfPairs mergeObject(const std::string& type, const DxfPairs& written, const DxfPairs& read);

}  // namespace cadhost
