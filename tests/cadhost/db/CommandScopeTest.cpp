// Command scopes: which objects a command left open, with scopes inside scopes.
#include <gtest/gtest.h>

#include "cadhost/db/DbTestSupport.h"
#include "db/DatabaseImpl.h"

namespace {

using cadhost::OpenObjectReport;
using cadhost::ScopeResult;

AcDbObject* open(AcDbObjectId id, AcDb::OpenMode mode) {
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, id, mode), Acad::eOk);
    return object;
}

TEST(CommandScopes, ACleanCommandLeavesNothingOpen) {
    AcDbDatabase db;
    db.impl().beginCommandScope(L"LINE");
    dbtest::appendEntity(db);
    const ScopeResult result = db.impl().endCommandScope();
    EXPECT_EQ(result.name, L"LINE");
    EXPECT_TRUE(result.leftOpen.empty());
}

TEST(CommandScopes, WhatACommandLeftOpenIsReported) {
    AcDbDatabase db;
    const AcDbObjectId entity = dbtest::appendEntity(db);
    const Adesk::UInt64 modelHandle = dbtest::handleOf(db.currentSpaceId());
    cadhost::DatabaseImpl& impl = db.impl();
    impl.beginCommandScope(L"LEAKY");
    AcDbObject* reader = open(entity, AcDb::kForRead);
    open(entity, AcDb::kForRead);
    AcDbObject* model = open(db.currentSpaceId(), AcDb::kForWrite);
    const ScopeResult result = impl.endCommandScope();
    ASSERT_EQ(result.leftOpen.size(), 2u);
    // In the order the objects entered the database: model space before the entity.
    const OpenObjectReport& first = result.leftOpen[0];
    EXPECT_EQ(first.id, db.currentSpaceId());
    EXPECT_EQ(first.className, L"AcDbBlockTableRecord");
    EXPECT_EQ(first.handle.value(), modelHandle);
    EXPECT_EQ(first.mode, AcDb::kForWrite);
    EXPECT_EQ(first.openings, 1);
    const OpenObjectReport& second = result.leftOpen[1];
    EXPECT_EQ(second.id, entity);
    EXPECT_EQ(second.className, L"TestEntity");
    EXPECT_EQ(second.mode, AcDb::kForRead);
    EXPECT_EQ(second.openings, 2);
    // The report leaves them open.
    EXPECT_TRUE(model->isWriteEnabled());
    model->close();
    reader->close();
    reader->close();
}

TEST(CommandScopes, InnerScopesReportOnlyTheirOwnOpenings) {
    AcDbDatabase db;
    const AcDbObjectId a = dbtest::appendEntity(db, 1);
    const AcDbObjectId b = dbtest::appendEntity(db, 2);
    const AcDbObjectId c = dbtest::appendEntity(db, 3);
    cadhost::DatabaseImpl& impl = db.impl();

    impl.beginCommandScope(L"MODULECMD");
    AcDbObject* outerA = open(a, AcDb::kForRead);  // before the inner scope: not its leak
    impl.beginCommandScope(L"COPY");
    open(a, AcDb::kForRead);  // the inner command's own opening of a, left open
    AcDbObject* innerB = open(b, AcDb::kForWrite);
    AcDbObject* innerC = open(c, AcDb::kForRead);
    innerC->close();
    EXPECT_EQ(impl.scopeDepth(), 2);
    const ScopeResult inner = impl.endCommandScope();
    EXPECT_EQ(inner.name, L"COPY");
    ASSERT_EQ(inner.leftOpen.size(), 2u);
    EXPECT_EQ(inner.leftOpen[0].id, a);
    EXPECT_EQ(inner.leftOpen[0].openings, 1);
    EXPECT_EQ(inner.leftOpen[1].id, b);
    EXPECT_EQ(inner.leftOpen[1].mode, AcDb::kForWrite);

    // The outer command closes what the inner one leaked, and leaks its own opening of a.
    innerB->close();
    outerA->close();  // one of the two readings of a ends; one stays
    const ScopeResult outer = impl.endCommandScope();
    EXPECT_EQ(outer.name, L"MODULECMD");
    ASSERT_EQ(outer.leftOpen.size(), 1u);
    EXPECT_EQ(outer.leftOpen[0].id, a);
    outerA->close();
}

TEST(CommandScopes, TheRaiiScopeEndsOnLeaving) {
    AcDbDatabase db;
    {
        cadhost::CommandScope scope(db.impl(), L"LINE");
        EXPECT_EQ(db.impl().scopeDepth(), 1);
        dbtest::appendEntity(db);
    }
    EXPECT_EQ(db.impl().scopeDepth(), 0);
    EXPECT_TRUE(db.impl().canUndo());
    cadhost::CommandScope scope(db.impl(), L"ERASE");
    EXPECT_TRUE(scope.end().leftOpen.empty());
    EXPECT_EQ(db.impl().scopeDepth(), 0);
}

}  // namespace
