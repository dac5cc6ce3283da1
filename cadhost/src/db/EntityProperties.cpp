// The properties every entity has besides its geometry: layer, visibility and colour.
#include "db/DatabaseImpl.h"
#include "db/ObjectAccess.h"
#include "db/SymbolTableImpl.h"
#include "dbentities.h"

// Stores an entity's layer, visibility and colour; the layer is kept as a name and looked up in
// the database's layer table when its id is asked for. Setters share one order: check the
// argument, return a status if the entity is not writable, announce the change with
// assertWriteEnabled, then assign. A refused call therefore leaves the entity as it was.
ACRX_DEFINE_MEMBERS(AcDbEntity, AcDbObject)

AcDbEntity::AcDbEntity() = default;

// The base class copies no record, so the copy has the same properties but belongs to no database.
AcDbEntity::AcDbEntity(const AcDbEntity&) = default;

AcDbEntity& AcDbEntity::operator=(const AcDbEntity&) = default;

AcDbEntity::~AcDbEntity() = default;

namespace {

// The layer of that name in the database, or null.
AcDbObjectId findLayer(const AcDbDatabase& database, const std::wstring& name) {
    // Peeking needs no open, so the lookup works even while someone has the layer table open for
    // write.
    const auto* layers =
        static_cast<AcDbSymbolTable*>(cadhost::ObjectAccess::peek(database.layerTableId()));
    return layers ? cadhost::findSymbolRecord(*layers, name, false) : AcDbObjectId::kNull;
}

}  // namespace

const ACHAR* AcDbEntity::layer() const {
    assertReadEnabled();
    return m_layer.c_str();
}

// Null when the entity is in no database or its layer name is not found there.
AcDbObjectId AcDbEntity::layerId() const {
    assertReadEnabled();
    const AcDbDatabase* db = database();
    return db ? findLayer(*db, m_layer) : AcDbObjectId::kNull;
}

// In a database the layer must exist there; an entity not yet in one takes any name.
Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* layerName, Adesk::Boolean, bool) {
    if (!layerName || !*layerName) return Acad::eInvalidInput;
    // Tested here because assertWriteEnabled would stop the program instead of returning a status.
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    std::wstring name = layerName;
    if (const AcDbDatabase* db = database()) {
        const AcDbObjectId id = findLayer(*db, name);
        if (id.isNull()) return Acad::eKeyNotFound;
        // Takes the name as the layer record spells it, not as the caller wrote it.
        name = static_cast<AcDbSymbolTableRecord*>(cadhost::ObjectAccess::peek(id))->getName();
    }
    assertWriteEnabled();
    m_layer = name;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, Adesk::Boolean, bool) {
    if (layerId.isNull()) return Acad::eNullObjectId;
    const auto* layer = AcDbLayerTableRecord::cast(cadhost::ObjectAccess::peek(layerId));
    if (!layer) return Acad::eWrongObjectType;
    if (layerId.isErased()) return Acad::eWasErased;
    // An entity not yet in a database may take a layer from any database, since only the name is
    // kept.
    if (database() && layerId.database() != database()) return Acad::eWrongDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    assertWriteEnabled();
    m_layer = layer->getName();
    return Acad::eOk;
}

AcDb::Visibility AcDbEntity::visibility() const {
    assertReadEnabled();
    return m_visibility;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility visibility, Adesk::Boolean) {
    if (visibility != AcDb::kVisible && visibility != AcDb::kInvisible) return Acad::eInvalidInput;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    assertWriteEnabled();
    m_visibility = visibility;
    return Acad::eOk;
}

int AcDbEntity::colorIndex() const {
    assertReadEnabled();
    return m_color;
}

// 0 is by block, 1 to 255 the indexed colours, 256 by layer.
Acad::ErrorStatus AcDbEntity::setColorIndex(int color) {
    // Both ends are allowed: 0 and 256 pass, -1 and 257 are refused.
    if (color < 0 || color > 256) return Acad::eOutOfRange;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    assertWriteEnabled();
    m_color = color;
    return Acad::eOk;
}
