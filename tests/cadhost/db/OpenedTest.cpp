// The scoped open: open for its scope and closed when the scope ends, with the status of an
// open that failed and nothing left open.
#include <gtest/gtest.h>

#include "cadhost/db/DbTestSupport.h"
#include "db/Opened.h"

using dbtest::TestEntity;

namespace {

// Checks that the scoped open holds an object exactly as long as its scope lasts and reports an
// open that failed. Each test wraps an appended entity. The first two then open it for write
// directly, which succeeds only if the scope released it.
TEST(Opened, IsOpenForItsScopeAndClosedAfter) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    {
        const cadhost::Opened<TestEntity> entity(id, AcDb::kForWrite);
        ASSERT_TRUE(entity);
        EXPECT_EQ(entity.status(), Acad::eOk);
        // The wrapper is const, yet the object it holds can still be changed.
        entity->setSize(3);
        AcDbObject* again = nullptr;
        EXPECT_EQ(acdbOpenObject(again, id, AcDb::kForRead), Acad::eWasOpenedForWrite);
    }
    AcDbObject* after = nullptr;
    ASSERT_EQ(acdbOpenObject(after, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(TestEntity::cast(after)->size(), 3);
    EXPECT_EQ(after->close(), Acad::eOk);
}

TEST(Opened, AFailedOpenGivesItsStatusAndHoldsNothing) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    {
        const cadhost::Opened<AcDbCircle> circle(id, AcDb::kForRead);
        EXPECT_FALSE(circle);
        EXPECT_EQ(circle.status(), Acad::eNotThatKindOfClass);
        // A second way to fail: the id is null, where the one above named an object of another
        // class.
        const cadhost::Opened<AcDbEntity> missing(AcDbObjectId::kNull, AcDb::kForRead);
        EXPECT_FALSE(missing);
        EXPECT_NE(missing.status(), Acad::eOk);
    }
    AcDbObject* after = nullptr;
    // A reader left behind by the failed opens would make this eWasOpenedForRead.
    ASSERT_EQ(acdbOpenObject(after, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(after->close(), Acad::eOk);
}

TEST(Opened, GetGivesTheOpenObjectOrNullWhenTheOpenFailed) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    const cadhost::Opened<AcDbEntity> entity(id, AcDb::kForRead);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity.get(), &*entity);
    // Opened as the base class, the object is still a TestEntity.
    EXPECT_NE(TestEntity::cast(entity.get()), nullptr);
    const cadhost::Opened<AcDbCircle> circle(id, AcDb::kForRead);
    EXPECT_EQ(circle.get(), nullptr);
}

}  // namespace
