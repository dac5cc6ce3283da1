// Which entities the editor shows, the one rule behind pictures, picks, traced boundaries and
// the drawing's extents: not erased, visible themselves, on a layer neither off nor frozen.
#pragma once

#include <map>

#include "dbentities.h"

namespace cadhost {

// Answers for one look at the drawing, opening each layer once. A layer that cannot be opened
// (no layer of the entity's layer name) hides nothing.
class ShownEntities {
public:
    bool isShown(const AcDbEntity& entity);

private:
    bool layerShown(AcDbObjectId layerId);

    std::map<AcDbObjectId, bool> m_layers;
};

}  // namespace cadhost
