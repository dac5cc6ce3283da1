// Attaching the kept file to its drawing and following the changes of the held entities.
#include "dxf/KeptDrawing.h"

#include <algorithm>

namespace cadhost {

void KeptDrawing::objectModified(const AcDbDatabase*, const AcDbObject* object) {
    changed.insert(object->objectId());
}

bool KeptDrawing::isHeld(AcDbObjectId id) const {
    return std::binary_search(held.begin(), held.end(), id);
}

KeptDrawing* keptDrawingOf(AcDbDatabase& database) {
    return dynamic_cast<KeptDrawing*>(database.impl().fileData());
}

void keepDrawing(AcDbDatabase& database, std::unique_ptr<KeptDrawing> kept) {
    database.addReactor(kept.get());
    database.impl().setFileData(std::move(kept));
}

}  // namespace cadhost
