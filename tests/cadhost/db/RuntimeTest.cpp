// Run-time classes, the root object's defaults, the host heap, the system registry and the
// status names.
#include <gtest/gtest.h>

#include "cadhost/db/DbTestSupport.h"
#include "db/HostHeap.h"
#include "db/SystemRegistry.h"

using dbtest::TestEntity;

namespace {

TEST(Runtime, KindOfWalksTheParents) {
    TestEntity entity;
    // The chain runs from TestEntity through AcDbEntity and AcDbObject to AcRxObject, which has no
    // parent. AcDbSymbolTableRecord is on another branch, and a null class counts as no ancestor.
    EXPECT_TRUE(entity.isKindOf(TestEntity::desc()));
    EXPECT_TRUE(entity.isKindOf(AcDbEntity::desc()));
    EXPECT_TRUE(entity.isKindOf(AcDbObject::desc()));
    EXPECT_TRUE(entity.isKindOf(AcRxObject::desc()));
    EXPECT_FALSE(entity.isKindOf(AcDbSymbolTableRecord::desc()));
    EXPECT_FALSE(AcDbEntity::desc()->isDerivedFrom(nullptr));
    EXPECT_STREQ(AcRxObject::desc()->name(), L"AcRxObject");
    EXPECT_EQ(AcRxObject::desc()->myParent(), nullptr);
    EXPECT_STREQ(AcDbLayerTableRecord::desc()->myParent()->name(), L"AcDbSymbolTableRecord");
    // cast checks the run-time class before it converts. A layer record is no entity and gives
    // null, and so does a null pointer, so callers can test the result alone.
    EXPECT_EQ(AcDbEntity::cast(&entity), &entity);
    AcDbLayerTableRecord layer;
    EXPECT_EQ(AcDbEntity::cast(&layer), nullptr);
    EXPECT_EQ(AcDbEntity::cast(nullptr), nullptr);
}

TEST(Runtime, TheRootObjectsDefaults) {
    AcDbDatabaseReactor plain;  // a class that keeps the root's defaults
    AcDbDatabaseReactor other;
    EXPECT_EQ(plain.clone(), nullptr);
    EXPECT_EQ(plain.copyFrom(&other), Acad::eNotApplicable);
    // Equality here is identity: two fresh reactors of the same class are still unequal.
    EXPECT_TRUE(plain.isEqualTo(&plain));
    EXPECT_FALSE(plain.isEqualTo(&other));
    EXPECT_EQ(plain.comparedTo(&other), AcRx::kNotOrderable);
}

TEST(Runtime, TheHostHeapCountsItsBlocks) {
    // The count is compared with its starting value because other blocks may be alive already. The
    // entity and the block of size 0 each add one, giving before + 2, and freeing null takes
    // nothing off.
    const size_t before = cadhost::liveHeapBlocks();
    auto* entity = new TestEntity;
    void* raw = AcHeapOperators::allocRawMem(0);
    EXPECT_EQ(cadhost::liveHeapBlocks(), before + 2);
    AcHeapOperators::freeRawMem(raw);
    delete entity;
    AcHeapOperators::freeRawMem(nullptr);
    EXPECT_EQ(cadhost::liveHeapBlocks(), before);
}

TEST(Runtime, ADatabaseGivesBackEveryObjectItOwns) {
    const size_t before = cadhost::liveHeapBlocks();
    {
        AcDbDatabase db;
        dbtest::appendEntity(db);
        dbtest::addLayer(db, L"Walls");
    }
    EXPECT_EQ(cadhost::liveHeapBlocks(), before);
}

TEST(Runtime, TheSystemRegistryFindsWhatWasRegistered) {
    AcRxDictionary* registry = acrxSysRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry, acrxSysRegistry());
    EXPECT_TRUE(registry->isKindOf(AcRxDictionary::desc()));
    EXPECT_EQ(registry->at(L"NoSuchService"), nullptr);
    EXPECT_EQ(registry->at(nullptr), nullptr);
    AcDbDatabaseReactor service;
    // Entries are written through systemRegistry() and read through acrxSysRegistry(), so both
    // must reach the same store. The service is a local variable and is removed before it goes out
    // of scope.
    cadhost::systemRegistry().atPut(L"TestService", &service);
    EXPECT_EQ(registry->at(L"TestService"), &service);
    cadhost::systemRegistry().remove(L"TestService");
    EXPECT_EQ(registry->at(L"TestService"), nullptr);
}

struct StatusName {
    Acad::ErrorStatus status;
    const wchar_t* text;
};

// Each row of the list below runs as a test of its own, so one wrong name does not hide the
// others.
class StatusNameTest : public ::testing::TestWithParam<StatusName> {};

TEST_P(StatusNameTest, IsTheStatusOwnName) {
    EXPECT_STREQ(acadErrorStatusText(GetParam().status), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, StatusNameTest,
    ::testing::Values(StatusName{Acad::eOk, L"eOk"}, StatusName{Acad::eWasErased, L"eWasErased"},
                      StatusName{Acad::eWasOpenedForWrite, L"eWasOpenedForWrite"},
                      StatusName{Acad::eNoIntersections, L"eNoIntersections"}));

TEST(Runtime, GeometryConstants) {
    EXPECT_EQ(AcGePoint3d::kOrigin, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(AcGeVector3d::kXAxis, AcGeVector3d(1, 0, 0));
    EXPECT_EQ(AcGeVector3d::kYAxis, AcGeVector3d(0, 1, 0));
    EXPECT_EQ(AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 1));
    EXPECT_EQ(AcGePlane::kXYPlane.normal(), AcGeVector3d(0, 0, 1));
    EXPECT_EQ(AcGePlane::kYZPlane.normal(), AcGeVector3d(1, 0, 0));
    // The order of the letters gives the direction: Z cross X is +Y, whereas X cross Z would be
    // -Y.
    EXPECT_EQ(AcGePlane::kZXPlane.normal(), AcGeVector3d(0, 1, 0));
    const AcGePoint3d p(2, 3, 4);
    EXPECT_EQ(AcGeMatrix3d::kIdentity.apply(p), p);
}

}  // namespace
