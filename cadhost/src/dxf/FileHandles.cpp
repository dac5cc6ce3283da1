// Handles read from a drawing file and given to the drawing read from it.
#include "dxf/FileHandles.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "db/DatabaseImpl.h"
#include "dxf/KeptDrawing.h"

namespace cadhost {

// Text is copied to a std::string first because a string_view need not end in a null, which
// strtoull relies on. Base 16 reads "2A" as 42, and an empty value gives 0, so a missing handle
// sorts below every real one in the maxima taken from these numbers.
unsigned long long handleValue(std::string_view text) {
    return std::strtoull(std::string(text).c_str(), nullptr, 16);
}

unsigned long long handlesAbove(const DxfScan& scan) {
    unsigned long long top = 1;
    for (const DxfObject& o : scan.objects)
        o.forEach([&top](int code, std::string_view value) {
            // Most objects carry their handle in group 5, DIMSTYLE records in group 105. With 1F
            // and 2A as the only handles the result is 2B.
            if (code == 5 || code == 105) top = std::max(top, handleValue(value) + 1);
            return true;
        });
    return top;
}

void takeFileHandles(AcDbDatabase& database, const KeptDrawing& kept,
                     const std::map<std::string, AcDbObjectId>& layers) {
    DatabaseImpl& impl = database.impl();
    std::vector<std::pair<AcDbObjectId, Adesk::UInt64>> handles;
    const std::vector<DxfObject>& objects = kept.scan.objects;
    handles.reserve(kept.held.size() + 16);
    for (size_t i = 0; i < objects.size(); ++i) {
        const DxfObject& o = objects[i];
        if (!o.has(5)) continue;
        const std::string name = o.value(2);
        // heldAs runs parallel to scan.objects, so the same index serves both; it is null for an
        // object no entity was made of.
        AcDbObjectId id = kept.heldAs[i];
        if (o.type == "VERTEX" || o.type == "SEQEND") continue;  // the polyline has its own
        if (o.section == DxfSection::Tables) {
            // Table objects are matched by name, since heldAs covers entities only.
            if (o.type == "LAYER" && layers.count(name)) id = layers.at(name);
            if (o.type == "TABLE" && name == "LAYER") id = impl.layerTableId();
            if (o.type == "TABLE" && name == "BLOCK_RECORD") id = impl.blockTableId();
            if (o.type == "BLOCK_RECORD" && name == "*Model_Space") id = impl.modelSpaceId();
            if (o.type == "BLOCK_RECORD" && name == "*Paper_Space") id = impl.paperSpaceId();
        }
        if (!id.isNull()) handles.emplace_back(id, handleValue(o.value(5)));
    }
    // $HANDSEED may be missing or lower than a handle in use, so the larger of the two wins: a
    // seed of 20 beside a handle 2A gives 2B.
    const unsigned long long seed = handleValue(headerValue(kept.scan, "$HANDSEED", "0"));
    impl.takeFileHandles(handles, std::max(seed, handlesAbove(kept.scan)));
}

}  // namespace cadhost
