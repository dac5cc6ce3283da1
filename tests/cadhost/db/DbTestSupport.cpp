// The database tests' shared entity class, recording reactor and helpers.
#include "cadhost/db/DbTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace dbtest {

// Gives the database tests their entity class, a printable form of a heard notification, and
// helpers that append an entity to the current space or read a handle. The two helpers close what
// they open, so a test can then open the same object in either mode.
ACRX_DEFINE_MEMBERS(TestEntity, AcDbEntity)

std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << std::string(heard.event.begin(), heard.event.end()) << ' '
               << std::string(heard.className.begin(), heard.className.end()) << ' '
               << heard.handle;
}

void RecordingReactor::record(const wchar_t* event, const AcDbObject* object) {
    Heard entry{event, object ? object->isA()->name() : L"",
                object ? object->objectHandle().value() : 0};
    heard.push_back(entry);
    if (onHeard) onHeard(entry);
}

AcDbObjectId appendEntity(AcDbDatabase& db, int size) {
    AcDbBlockTableRecord* model = nullptr;
    EXPECT_EQ(acdbOpenObject(model, db.currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    if (!model) return AcDbObjectId::kNull;
    auto* entity = new TestEntity(size);
    AcDbObjectId id;
    EXPECT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
    // The append leaves the entity open for write; without this close the next open would get
    // eWasOpenedForWrite.
    EXPECT_EQ(entity->close(), Acad::eOk);
    EXPECT_EQ(model->close(), Acad::eOk);
    return id;
}

Adesk::UInt64 handleOf(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    // The last argument lets erased objects open too.
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk) return 0;
    const Adesk::UInt64 handle = object->objectHandle().value();
    object->close();
    return handle;
}

}  // namespace dbtest
