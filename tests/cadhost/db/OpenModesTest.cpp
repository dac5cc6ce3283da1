// Open modes: many readers or one writer, erased objects, closing, upgrading and downgrading.
#include <gtest/gtest.h>

#include "cadhost/db/DbTestSupport.h"

using dbtest::TestEntity;

namespace {

// Checks the rules for opening database objects: many readers or a single writer, each successful
// open matched by one close. The tests provoke a refusal, check its status, and then open the
// object again, often for write, because that succeeds only if nothing was left open. They also
// cover erased objects, changing the mode of an opening, opening as the wrong class, and the state
// in which an append leaves an entity.
struct OpenConflict {
    const char* name;
    AcDb::OpenMode first;
    AcDb::OpenMode second;
    Acad::ErrorStatus expected;
};

class OpenConflictTest : public ::testing::TestWithParam<OpenConflict> {};

TEST_P(OpenConflictTest, SecondOpenGetsTheMatchingStatus) {
    const OpenConflict& row = GetParam();
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    AcDbObject* first = nullptr;
    ASSERT_EQ(acdbOpenObject(first, id, row.first), Acad::eOk);
    AcDbObject* second = nullptr;
    EXPECT_EQ(acdbOpenObject(second, id, row.second), row.expected);
    if (row.expected == Acad::eOk) {
        EXPECT_EQ(second, first);  // the same object, opened twice
        EXPECT_EQ(second->close(), Acad::eOk);
    } else {
        // A refused open leaves the pointer null, so there is nothing to close.
        EXPECT_EQ(second, nullptr);
    }
    // One close is enough, whether the second open was refused or has been closed already.
    EXPECT_EQ(first->close(), Acad::eOk);
    // Both closed: a writer can have it now.
    AcDbObject* writer = nullptr;
    EXPECT_EQ(acdbOpenObject(writer, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(writer->close(), Acad::eOk);
}

// The status names the mode the object is already held in, not the mode asked for: a read refused
// by a writer gives eWasOpenedForWrite.
INSTANTIATE_TEST_SUITE_P(
    Modes, OpenConflictTest,
    ::testing::Values(
        OpenConflict{"ReadThenRead", AcDb::kForRead, AcDb::kForRead, Acad::eOk},
        OpenConflict{"ReadThenWrite", AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenedForRead},
        OpenConflict{"WriteThenRead", AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenedForWrite},
        OpenConflict{"WriteThenWrite", AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenedForWrite}),
    [](const ::testing::TestParamInfo<OpenConflict>& info) { return info.param.name; });

// An object takes 256 readers at once; the next gets eAtMaxReaders and does not count as an
// opening.
TEST(OpenModes, ReadersAreLimited) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    AcDbObject* object = nullptr;
    for (int i = 0; i < 256; ++i) ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    AcDbObject* oneTooMany = nullptr;
    EXPECT_EQ(acdbOpenObject(oneTooMany, id, AcDb::kForRead), Acad::eAtMaxReaders);
    // Each opening gave the same pointer, so closing through it 256 times ends them all. One close
    // more finds nothing open.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(object->close(), Acad::eOk);
    EXPECT_EQ(object->close(), Acad::eNotOpenForRead);
}

TEST(OpenModes, ClosingWhatIsNotOpenIsAnErrorAndChangesNothing) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(object->close(), Acad::eOk);
    EXPECT_EQ(object->close(), Acad::eNotOpenForRead);
    EXPECT_FALSE(object->isReadEnabled());
    // The failed close did not leave it in some other state: a writer still gets it.
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_TRUE(object->isWriteEnabled());
    EXPECT_EQ(object->close(), Acad::eOk);

    // An object not in a database is not open either.
    TestEntity loose;
    EXPECT_EQ(loose.close(), Acad::eNotOpenForRead);
}

// Follows an entity through erasing and restoring. An ordinary open refuses it while it is erased,
// and the extra argument lets it through so that it can be restored.
TEST(OpenModes, ErasedObjectsOpenOnlyWhenAsked) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(object->erase(), Acad::eOk);
    ASSERT_EQ(object->close(), Acad::eOk);
    // The id itself tells that its object is erased, without an open.
    EXPECT_TRUE(id.isErased());

    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eWasErased);
    EXPECT_EQ(entity, nullptr);
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite, true), Acad::eOk);
    EXPECT_TRUE(entity->isErased());
    EXPECT_EQ(entity->erase(), Acad::eWasErased);  // erased already
    // Passing false restores the entity. It needs write access, hence the opening for write above.
    EXPECT_EQ(entity->erase(false), Acad::eOk);
    EXPECT_EQ(entity->close(), Acad::eOk);
    EXPECT_FALSE(id.isErased());
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->close(), Acad::eOk);
}

TEST(OpenModes, EraseNeedsWriteAccess) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    // The refused erase changes nothing: the object closes normally and its id is still not
    // erased.
    EXPECT_EQ(object->erase(), Acad::eNotOpenForWrite);
    EXPECT_EQ(object->close(), Acad::eOk);
    EXPECT_FALSE(id.isErased());
}

TEST(OpenModes, TheDrawingsOwnRecordsCannotBeErased) {
    AcDbDatabase db;
    AcDbBlockTableRecord* model = nullptr;
    // Opened for write, so the refusal below comes from the record itself and not from the open
    // mode.
    ASSERT_EQ(acdbOpenObject(model, db.currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(model->erase(), Acad::eCannotBeErasedByCaller);
    EXPECT_EQ(model->close(), Acad::eOk);
    AcDbLayerTableRecord* zero = nullptr;
    ASSERT_EQ(acdbOpenObject(zero, db.clayer(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(zero->erase(), Acad::eCannotBeErasedByCaller);
    EXPECT_EQ(zero->close(), Acad::eOk);
}

// Changes the mode of one opening without closing it. An upgrade needs the caller to be the sole
// reader, and a downgrade needs the object to be open for write.
TEST(OpenModes, UpgradeAndDowngrade) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    AcDbObject* secondReader = nullptr;
    ASSERT_EQ(acdbOpenObject(secondReader, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(object->upgradeOpen(), Acad::eWasOpenedForRead);  // another reader holds it
    ASSERT_EQ(secondReader->close(), Acad::eOk);
    // The refused upgrade left the object open for read, so there is no write access to give up.
    EXPECT_EQ(object->downgradeOpen(), Acad::eNotOpenForWrite);
    ASSERT_EQ(object->upgradeOpen(), Acad::eOk);
    EXPECT_TRUE(object->isWriteEnabled());
    // Upgrading twice is an error, not a silent success.
    EXPECT_EQ(object->upgradeOpen(), Acad::eWasOpenedForWrite);
    ASSERT_EQ(object->downgradeOpen(), Acad::eOk);
    EXPECT_FALSE(object->isWriteEnabled());
    EXPECT_TRUE(object->isReadEnabled());
    ASSERT_EQ(acdbOpenObject(secondReader, id, AcDb::kForRead), Acad::eOk);  // a reader again
    EXPECT_EQ(secondReader->close(), Acad::eOk);
    EXPECT_EQ(object->close(), Acad::eOk);
    // Upgrading and downgrading changed the mode but added no opening, so the single close above
    // was enough.
    EXPECT_EQ(object->close(), Acad::eNotOpenForRead);
}

// The class is checked as part of the open, and a mismatch must not leave the object held.
TEST(OpenModes, OpeningAsTheWrongClassLeavesNothingOpen) {
    AcDbDatabase db;
    AcDbLayerTableRecord* notALayer = nullptr;
    EXPECT_EQ(acdbOpenObject(notALayer, db.currentSpaceId(), AcDb::kForWrite),
              Acad::eNotThatKindOfClass);
    EXPECT_EQ(notALayer, nullptr);
    AcDbEntity* notAnEntity = nullptr;
    // A layer record is a database object but not an entity.
    EXPECT_EQ(acdbOpenAcDbEntity(notAnEntity, db.clayer(), AcDb::kForRead),
              Acad::eNotThatKindOfClass);
    AcDbObject* object = nullptr;
    // Had the failed open as a layer kept its write access, this would get eWasOpenedForWrite.
    ASSERT_EQ(acdbOpenObject(object, db.currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(object->close(), Acad::eOk);
    EXPECT_EQ(acdbOpenObject(object, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
}

TEST(OpenModes, AHeldModelSpaceCannotBeOpenedForWrite) {
    // What a caller sees when model space is busy: the block table opens, model space does not.
    AcDbDatabase db;
    AcDbBlockTableRecord* held = nullptr;
    ASSERT_EQ(acdbOpenObject(held, db.currentSpaceId(), AcDb::kForWrite), Acad::eOk);

    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db.getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* model = nullptr;
    // The lookup finds the name, but opening the record fails with the same status as a direct
    // open. The table stays open and is closed as usual.
    EXPECT_EQ(blocks->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eWasOpenedForWrite);
    EXPECT_EQ(model, nullptr);
    EXPECT_EQ(blocks->close(), Acad::eOk);

    EXPECT_EQ(held->close(), Acad::eOk);
    // Closing the first holder is all it takes to make model space available again.
    ASSERT_EQ(acdbOpenObject(model, db.currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(model->close(), Acad::eOk);
}

// Appending moves a new entity into the database and keeps it open for write, so whoever appended
// it must close it.
TEST(OpenModes, AppendLeavesTheEntityOpenForWrite) {
    AcDbDatabase db;
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db.currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* entity = new TestEntity(3);
    EXPECT_TRUE(entity->isNewObject());
    AcDbObjectId id;
    ASSERT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
    EXPECT_FALSE(entity->isNewObject());
    // The append fills in the id, owner and database, which a new entity does not have.
    EXPECT_EQ(entity->objectId(), id);
    EXPECT_EQ(entity->ownerId(), db.currentSpaceId());
    EXPECT_EQ(entity->database(), &db);
    EXPECT_TRUE(entity->isWriteEnabled());
    AcDbObject* again = nullptr;
    EXPECT_EQ(acdbOpenObject(again, id, AcDb::kForRead), Acad::eWasOpenedForWrite);
    // The second append is refused and the entity stays open as it was, so one close still ends
    // it.
    EXPECT_EQ(model->appendAcDbEntity(entity), Acad::eAlreadyInDb);
    EXPECT_EQ(entity->close(), Acad::eOk);
    EXPECT_EQ(model->close(), Acad::eOk);

    // Appending needs model space open for write.
    ASSERT_EQ(acdbOpenObject(model, db.currentSpaceId(), AcDb::kForRead), Acad::eOk);
    // An entity on the stack works here because the append is refused: the database does not take
    // it, and it is destroyed with the test.
    TestEntity loose;
    EXPECT_EQ(model->appendAcDbEntity(&loose), Acad::eNotOpenForWrite);
    EXPECT_TRUE(loose.isNewObject());
    EXPECT_EQ(model->close(), Acad::eOk);
}

}  // namespace
