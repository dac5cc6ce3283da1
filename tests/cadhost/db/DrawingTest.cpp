// A new drawing's tables and records, handles, ids, and the host's working database.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "cadhost/db/DbTestSupport.h"
#include "db/DatabaseImpl.h"

namespace {

// Checks what a fresh drawing contains and how its objects are numbered, found and walked. Most
// tests build their own database, add to it through the shared helpers and then compare ids,
// handles or statuses. Handles belong to one drawing and are counted or taken from a file, while
// id values must differ across drawings. The later tests erase entities and compare the block
// iterator and the database's own live-entity lookups with the order of appending.
TEST(Drawing, ANewDrawingHasModelSpacePaperSpaceAndLayerZero) {
    AcDbDatabase db;
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db.getSymbolTable(blocks, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(blocks->has(ACDB_MODEL_SPACE));
    EXPECT_TRUE(blocks->has(L"*MODEL_SPACE"));  // names are the same in any case
    EXPECT_TRUE(blocks->has(ACDB_PAPER_SPACE));
    EXPECT_FALSE(blocks->has(L"*Other"));
    AcDbObjectId model;
    ASSERT_EQ(blocks->getAt(ACDB_MODEL_SPACE, model), Acad::eOk);
    EXPECT_EQ(model, db.currentSpaceId());
    EXPECT_EQ(model, db.impl().modelSpaceId());
    EXPECT_EQ(blocks->recordIds().size(), 2u);
    AcDbObjectId none;
    // A lookup that fails reports eKeyNotFound and leaves the caller's id null.
    EXPECT_EQ(blocks->getAt(L"nothing", none), Acad::eKeyNotFound);
    EXPECT_TRUE(none.isNull());
    blocks->close();

    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db.getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* zero = nullptr;
    ASSERT_EQ(layers->getAt(L"0", zero, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(zero->objectId(), db.clayer());
    EXPECT_EQ(zero->ownerId(), db.layerTableId());
    EXPECT_EQ(zero->colorIndex(), 7);
    zero->close();
    layers->close();
}

// A table compares names without regard to case, checks the record's class and must itself be open
// for write. Each refusal leaves the record with the caller.
TEST(Drawing, TablesTakeOnlyTheirOwnKindOfRecordAndNoDuplicates) {
    AcDbDatabase db;
    dbtest::addLayer(db, L"Walls");
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* duplicate = new AcDbLayerTableRecord;
    duplicate->setName(L"WALLS");
    EXPECT_EQ(layers->add(duplicate), Acad::eDuplicateKey);
    // Still a new object, so the table did not take it and the test has to delete it.
    EXPECT_TRUE(duplicate->isNewObject());
    delete duplicate;
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"Door");
    EXPECT_EQ(layers->add(block), Acad::eWrongObjectType);
    delete block;
    layers->close();

    ASSERT_EQ(db.getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    // The class fits and the name is unused, so the read-only opening of the table is the one
    // reason left to refuse it.
    auto* late = new AcDbLayerTableRecord;
    late->setName(L"Late");
    EXPECT_EQ(layers->add(late), Acad::eNotOpenForWrite);
    delete late;
    layers->close();
}

// One counter serves tables, records and entities alike: the five default objects use 1 to 5, so
// the entity, layer and entity added next get 6, 7 and 8.
TEST(Drawing, EveryObjectGetsTheNextHandle) {
    AcDbDatabase db;
    // A set, because the test fixes which five handles are used and not which default object has
    // which.
    std::set<Adesk::UInt64> defaults;
    for (AcDbObjectId id : {db.blockTableId(), db.layerTableId(), db.currentSpaceId(),
                            db.impl().paperSpaceId(), db.clayer()})
        defaults.insert(dbtest::handleOf(id));
    EXPECT_EQ(defaults, (std::set<Adesk::UInt64>{1, 2, 3, 4, 5}));
    const AcDbObjectId first = dbtest::appendEntity(db);
    const AcDbObjectId layer = dbtest::addLayer(db, L"Walls");
    const AcDbObjectId second = dbtest::appendEntity(db);
    EXPECT_EQ(dbtest::handleOf(first), 6u);
    EXPECT_EQ(dbtest::handleOf(layer), 7u);
    EXPECT_EQ(dbtest::handleOf(second), 8u);

    // Another drawing counts its own handles.
    AcDbDatabase other;
    EXPECT_EQ(dbtest::handleOf(dbtest::appendEntity(other)), 6u);
}

TEST(Drawing, HandlesFindTheirObjects) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    AcDbObjectId found;
    ASSERT_EQ(db.getAcDbObjectId(found, false, AcDbHandle(dbtest::handleOf(id))), Acad::eOk);
    EXPECT_EQ(found, id);
    AcDbObjectId missing;
    EXPECT_EQ(db.getAcDbObjectId(missing, false, AcDbHandle(999)), Acad::eKeyNotFound);
    // A default handle finds nothing even when the second argument is true, and the id stays null
    // after both failures.
    EXPECT_EQ(db.getAcDbObjectId(missing, true, AcDbHandle()), Acad::eKeyNotFound);
    EXPECT_TRUE(missing.isNull());
}

// A drawing read from a file takes the file's handles: one given twice stays with the first
// object, one at the top of the range counts as none; those objects, the drawing's own and new
// ones take handles above the highest given and the seed, and every handle finds its object.
TEST(Drawing, TakesTheFilesHandles) {
    AcDbDatabase db;
    const AcDbObjectId first = dbtest::appendEntity(db), twice = dbtest::appendEntity(db),
                       huge = dbtest::appendEntity(db);
    // The first object keeps 0x50; the second asks for the same handle and the third for the
    // highest 64-bit value, so both are numbered anew. The highest handle kept, 0x50, is above the
    // seed 0x20, so counting goes on at 0x51: seven objects take 0x51 to 0x57 and the next append
    // gets 0x58.
    db.impl().takeFileHandles({{first, 0x50}, {twice, 0x50}, {huge, ~Adesk::UInt64(0)}}, 0x20);
    const AcDbObjectId later = dbtest::appendEntity(db);
    EXPECT_EQ(dbtest::handleOf(first), 0x50u);
    std::set<Adesk::UInt64> others;
    for (AcDbObjectId id : {db.blockTableId(), db.layerTableId(), db.currentSpaceId(),
                            db.impl().paperSpaceId(), db.clayer(), twice, huge, later})
        others.insert(dbtest::handleOf(id));
    // Eight different values mean that no renumbered object shares a handle with another.
    EXPECT_EQ(others.size(), 8u);
    EXPECT_EQ(*others.begin(), 0x51u);
    EXPECT_EQ(dbtest::handleOf(later), 0x58u);  // after the five the drawing holds and two more
    // Lookup by handle must follow the renumbering, both for kept handles and for newly given
    // ones.
    for (AcDbObjectId id : {first, twice, huge, later, db.clayer()}) {
        AcDbObjectId found;
        ASSERT_EQ(db.getAcDbObjectId(found, false, AcDbHandle(dbtest::handleOf(id))), Acad::eOk);
        EXPECT_EQ(found, id);
    }
}

// One row: a handle's value, the room offered in characters with the terminator included, whether
// the text fits, and the text. The text is compared only when it fits.
struct HandleText {
    Adesk::UInt64 value;
    size_t room;
    bool fits;
    const wchar_t* text;
};

class HandleTextTest : public ::testing::TestWithParam<HandleText> {};

TEST_P(HandleTextTest, UpperCaseHexWithoutLeadingZeros) {
    const HandleText& row = GetParam();
    // The filler makes a call that claims success without writing fail the comparison. The buffer
    // is larger than any room a row offers.
    ACHAR buffer[32] = L"untouched";
    EXPECT_EQ(AcDbHandle(row.value).getIntoAsciiBuffer(buffer, row.room), row.fits);
    if (row.fits) {
        EXPECT_STREQ(buffer, row.text);
    }
}

// A 64-bit value needs at most 16 hex digits, so 17 characters hold any handle. With room for 4,
// 100 just fits with its terminator and 1000 does not.
INSTANTIATE_TEST_SUITE_P(
    Values, HandleTextTest,
    ::testing::Values(HandleText{0x1A, 17, true, L"1A"}, HandleText{0x7, 17, true, L"7"},
                      HandleText{0xABCDEF0123, 17, true, L"ABCDEF0123"},
                      HandleText{0xFFFFFFFFFFFFFFFF, 17, true, L"FFFFFFFFFFFFFFFF"},
                      HandleText{0x100, 4, true, L"100"}, HandleText{0x1000, 4, false, L""}));

// Both entities are the first appended to their drawings and so have the same handle, yet their id
// values must differ. Zero is kept for the null id.
TEST(Drawing, IdValuesAreUniqueAcrossDrawings) {
    AcDbDatabase a, b;
    const AcDbObjectId ida = dbtest::appendEntity(a), idb = dbtest::appendEntity(b);
    EXPECT_NE(ida.asOldId(), idb.asOldId());
    EXPECT_NE(ida.asOldId(), 0);
    EXPECT_EQ(AcDbObjectId::kNull.asOldId(), 0);
    // The value must fit a positive signed 32-bit integer.
    EXPECT_LE(ida.asOldId(), 0x7FFFFFFF);
    EXPECT_EQ(ida.database(), &a);
    EXPECT_EQ(idb.database(), &b);
}

// The database is on the heap so that it can be destroyed before the last check. The host services
// must then return null and not a dangling pointer.
TEST(Drawing, TheWorkingDatabaseIsForgottenWhenItGoes) {
    auto* db = new AcDbDatabase;
    acdbHostApplicationServices()->setWorkingDatabase(db);
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
    delete db;
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
}

TEST(Drawing, TheBlockIteratorWalksModelSpaceInOrder) {
    AcDbDatabase db;
    const AcDbObjectId a = dbtest::appendEntity(db, 1);
    const AcDbObjectId b = dbtest::appendEntity(db, 2);
    const AcDbObjectId c = dbtest::appendEntity(db, 3);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, b, AcDb::kForWrite), Acad::eOk);
    object->erase();
    object->close();

    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db.currentSpaceId(), AcDb::kForRead), Acad::eOk);
    // The record's id list still holds the erased entity; leaving it out is up to the iterator.
    EXPECT_EQ(model->entityIds(), (std::vector<AcDbObjectId>{a, b, c}));
    AcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(model->newIterator(it), Acad::eOk);
    std::vector<AcDbObjectId> forward;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        ASSERT_EQ(it->getEntityId(id), Acad::eOk);
        forward.push_back(id);
    }
    EXPECT_EQ(forward, (std::vector<AcDbObjectId>{a, c}));  // the erased one skipped
    std::vector<AcDbObjectId> backward;
    // The first false walks from the end, the second keeps erased entities in the walk. That is
    // why getEntity must be told to open erased ones, or it would fail at b.
    for (it->start(false, false); !it->done(); it->step(false, false)) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(it->getEntity(entity, AcDb::kForRead, true), Acad::eOk);
        backward.push_back(entity->objectId());
        entity->close();
    }
    EXPECT_EQ(backward, (std::vector<AcDbObjectId>{c, b, a}));
    AcDbObjectId past;
    // The backward walk has run off the end, so there is no current entity to give.
    EXPECT_EQ(it->getEntityId(past), Acad::eInvalidIndex);
    // The iterator belongs to the caller and is deleted while the record it walks is still open.
    delete it;
    model->close();
}

// Runs of erased entities at the end, entities erased and unerased in between and new ones
// after: the last live entity and the walk over the live ones after each are what a scan of
// every entity gives.
TEST(Drawing, LastAndNextLiveEntityAfterErasingAndUnerasing) {
    AcDbDatabase db;
    std::vector<AcDbObjectId> all;
    // A fixed seed repeats the same sequence on each run with the same standard library, so a
    // reported step can be reproduced.
    std::mt19937 random(7);
    auto setErased = [](AcDbObjectId id, bool erased) {
        AcDbObject* object = nullptr;
        // Opens erased entities too, since the one picked may be in either state.
        ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite, true), Acad::eOk);
        object->erase(erased);
        object->close();
    };
    for (int step = 0; step < 400; ++step) {
        const int op = std::uniform_int_distribution<int>(0, 9)(random);
        if (op < 4 || all.empty()) {
            all.push_back(dbtest::appendEntity(db));
        } else {
            const AcDbObjectId id =
                all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(random)];
            // Values 0 to 3 append. Values 4 to 7 flip the picked entity: a live one is erased, an
            // erased one restored. Values 8 and 9 pass false, which restores an erased entity and
            // leaves a live one live.
            setErased(id, op < 8 && !id.isErased());
        }
        // The expected answer, worked out the slow way: all ids in order of appending, less those
        // now erased.
        std::vector<AcDbObjectId> live;
        for (const AcDbObjectId& id : all)
            if (!id.isErased()) live.push_back(id);
        ASSERT_EQ(db.impl().lastLiveModelSpaceEntity(), live.empty() ? AcDbObjectId() : live.back())
            << "step " << step;
        std::vector<AcDbObjectId> walked;
        AcDbObjectId at;
        // A null id starts the walk, and each id found is the place to go on from. A null result
        // ends it.
        for (AcDbObjectId next; db.impl().nextLiveModelSpaceEntity(at, next) && !next.isNull();
             at = next)
            walked.push_back(next);
        ASSERT_EQ(walked, live) << "step " << step;
    }
}

}  // namespace
