// An entity's layer, visibility and colour, in and out of a database.
#include <gtest/gtest.h>

#include "cadhost/db/DbTestSupport.h"

using dbtest::TestEntity;

namespace {

// Checks how an entity's layer, colour and visibility are set, refused and copied. The
// table-driven test sets the layer by name, both on an entity in a database, where the name must
// match a layer, and on a loose one, which has no layer table to check against. The other tests
// open an appended entity, try bad values or the wrong mode first, and confirm that a refusal
// leaves the old value.
struct LayerCase {
    const char* name;
    bool inDatabase;
    const wchar_t* layer;
    Acad::ErrorStatus expected;
    const wchar_t* layerAfter;
};

class SetLayerTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(SetLayerTest, ByName) {
    const LayerCase& row = GetParam();
    AcDbDatabase db;
    dbtest::addLayer(db, L"Walls");
    if (!row.inDatabase) {
        // A loose entity lives on the stack and was never opened, so it needs no close.
        TestEntity loose;
        EXPECT_EQ(loose.setLayer(row.layer), row.expected);
        EXPECT_STREQ(loose.layer(), row.layerAfter);
        EXPECT_TRUE(loose.layerId().isNull());  // no database to find a layer in
        return;
    }
    const AcDbObjectId id = dbtest::appendEntity(db);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(entity->setLayer(row.layer), row.expected);
    EXPECT_STREQ(entity->layer(), row.layerAfter);
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db.getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbObjectId expectedId;
    // Looks up the id through the name expected afterwards, so name and id must agree. For a
    // refused row that is layer 0, where the entity started.
    ASSERT_EQ(layers->getAt(row.layerAfter, expectedId), Acad::eOk);
    layers->close();
    EXPECT_EQ(entity->layerId(), expectedId);
    entity->close();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetLayerTest,
    ::testing::Values(LayerCase{"ExistingLayer", true, L"Walls", Acad::eOk, L"Walls"},
                      // the layer's own spelling is kept
                      LayerCase{"OtherCase", true, L"WALLS", Acad::eOk, L"Walls"},
                      LayerCase{"MissingLayer", true, L"Doors", Acad::eKeyNotFound, L"0"},
                      LayerCase{"EmptyName", true, L"", Acad::eInvalidInput, L"0"},
                      LayerCase{"LooseTakesAnyName", false, L"Doors", Acad::eOk, L"Doors"}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return info.param.name; });

TEST(EntityProperties, SetLayerByIdChecksTheId) {
    AcDbDatabase db, other;
    const AcDbObjectId walls = dbtest::addLayer(db, L"Walls");
    // The same name in another drawing: the refusal below has to come from the id's database, as
    // the name would match.
    const AcDbObjectId foreign = dbtest::addLayer(other, L"Walls");
    const AcDbObjectId id = dbtest::appendEntity(db);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(entity->setLayer(foreign), Acad::eWrongDatabase);
    // This id is in the right drawing but names a block table record, so the class is checked as
    // well.
    EXPECT_EQ(entity->setLayer(db.currentSpaceId()), Acad::eWrongObjectType);
    EXPECT_EQ(entity->setLayer(AcDbObjectId::kNull), Acad::eNullObjectId);
    // Three refusals in a row have left the entity on its first layer.
    EXPECT_STREQ(entity->layer(), L"0");
    EXPECT_EQ(entity->setLayer(walls), Acad::eOk);
    EXPECT_EQ(entity->layerId(), walls);
    entity->close();
}

TEST(EntityProperties, ModifiersNeedWriteAccess) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    // Layer 0 is the layer it already has, so access is checked even when nothing would change.
    EXPECT_EQ(entity->setLayer(L"0"), Acad::eNotOpenForWrite);
    EXPECT_EQ(entity->setColorIndex(1), Acad::eNotOpenForWrite);
    EXPECT_EQ(entity->setVisibility(AcDb::kInvisible), Acad::eNotOpenForWrite);
    // Reading is allowed in this mode and shows the defaults: colour 256, which means by layer,
    // and visible.
    EXPECT_EQ(entity->colorIndex(), 256);
    EXPECT_EQ(entity->visibility(), AcDb::kVisible);
    entity->close();
}

TEST(EntityProperties, ColourAndVisibility) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    // The two values lie just outside the range, one above 256 and one below 0.
    EXPECT_EQ(entity->setColorIndex(257), Acad::eOutOfRange);
    EXPECT_EQ(entity->setColorIndex(-1), Acad::eOutOfRange);
    EXPECT_FALSE(entity->isModified());  // refused changes change nothing
    EXPECT_EQ(entity->setColorIndex(1), Acad::eOk);
    EXPECT_EQ(entity->setVisibility(AcDb::kInvisible), Acad::eOk);
    EXPECT_TRUE(entity->isModified());
    entity->close();
    // Opened again to show that the changes outlast the close.
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->colorIndex(), 1);
    EXPECT_EQ(entity->visibility(), AcDb::kInvisible);
    entity->close();
}

TEST(EntityProperties, ACopyKeepsPropertiesButNotMembership) {
    AcDbDatabase db;
    dbtest::addLayer(db, L"Walls");
    const AcDbObjectId id = dbtest::appendEntity(db, 4);
    TestEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    entity->setLayer(L"Walls");
    entity->setColorIndex(3);
    // The copy is taken before the close because clone asserts read access, which an opening for
    // write includes. The copy is in no database, so the test owns it.
    std::unique_ptr<AcRxObject> copy(entity->clone());
    entity->close();
    auto* twin = TestEntity::cast(copy.get());
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(twin->isNewObject());
    EXPECT_EQ(twin->database(), nullptr);
    // The layer travels as a name, though the copy has no database to look it up in.
    EXPECT_STREQ(twin->layer(), L"Walls");
    EXPECT_EQ(twin->colorIndex(), 3);
    EXPECT_EQ(twin->size(), 4);
}

}  // namespace
