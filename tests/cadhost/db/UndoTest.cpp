// Undo and redo of whole commands: appends, erases, unerases and modifications.
#include <gtest/gtest.h>

#include <functional>

#include "cadhost/db/DbTestSupport.h"
#include "db/DatabaseImpl.h"

using dbtest::TestEntity;

namespace {

// Runs body as one command named name.
void command(AcDbDatabase& db, const wchar_t* name, const std::function<void()>& body) {
    // The scope closes when this function returns, so an undo called after command() finds a
    // finished group. A call made from within body opens a scope inside this one.
    cadhost::CommandScope scope(db.impl(), name);
    body();
}

int sizeOf(AcDbObjectId id) {
    TestEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForRead, true), Acad::eOk);
    // The size -1 stands for an object that could not be opened. Erased entities open here as
    // well, because of the last argument above.
    const int size = entity ? entity->size() : -1;
    if (entity) entity->close();
    return size;
}

void setSize(AcDbObjectId id, int size) {
    TestEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    entity->setSize(size);
    entity->close();
}

void erase(AcDbObjectId id, bool erasing) {
    AcDbObject* object = nullptr;
    // The last argument matters when erasing is false: the object is erased then and would
    // otherwise be refused with eWasErased.
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite, true), Acad::eOk);
    EXPECT_EQ(object->erase(erasing), Acad::eOk);
    object->close();
}

TEST(Undo, NothingToUndoOrRedoInANewDrawing) {
    AcDbDatabase db;
    // The name is given a value beforehand to show that a refused undo or redo leaves it alone.
    // What the database sets up for itself when it is built is not offered for undo.
    std::wstring name = L"unchanged";
    EXPECT_EQ(db.impl().undo(name), Acad::eNotApplicable);
    EXPECT_EQ(db.impl().redo(name), Acad::eNotApplicable);
    EXPECT_EQ(name, L"unchanged");
}

TEST(Undo, AnAppendIsTakenBackAndPutBack) {
    AcDbDatabase db;
    AcDbObjectId id;
    command(db, L"LINE", [&] { id = dbtest::appendEntity(db, 5); });
    EXPECT_EQ(db.impl().modelSpaceEntityIds(), std::vector<AcDbObjectId>{id});

    std::wstring name;
    ASSERT_EQ(db.impl().undo(name), Acad::eOk);
    EXPECT_EQ(name, L"LINE");
    // Undoing an append takes the entity off the model space list, yet its id stays usable and
    // reports it as erased. Redo puts back the same id with the size 5, so ids kept by a caller
    // remain good.
    EXPECT_TRUE(db.impl().modelSpaceEntityIds().empty());
    EXPECT_TRUE(id.isErased());
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eWasErased);

    ASSERT_EQ(db.impl().redo(name), Acad::eOk);
    EXPECT_EQ(name, L"LINE");
    EXPECT_EQ(db.impl().modelSpaceEntityIds(), std::vector<AcDbObjectId>{id});
    EXPECT_FALSE(id.isErased());
    EXPECT_EQ(sizeOf(id), 5);
    EXPECT_EQ(db.impl().redo(name), Acad::eNotApplicable);
}

TEST(Undo, EraseAndUneraseAreTakenBack) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);  // outside any command: not undoable
    command(db, L"ERASE", [&] { erase(id, true); });
    command(db, L"OOPS", [&] { erase(id, false); });
    std::wstring name;
    ASSERT_EQ(db.impl().undo(name), Acad::eOk);
    EXPECT_EQ(name, L"OOPS");
    EXPECT_TRUE(id.isErased());
    ASSERT_EQ(db.impl().undo(name), Acad::eOk);
    EXPECT_EQ(name, L"ERASE");
    EXPECT_FALSE(id.isErased());
    // Two commands were recorded and both are undone. The append came before them, outside a
    // scope, so a third undo finds nothing and the entity stays.
    EXPECT_EQ(db.impl().undo(name), Acad::eNotApplicable);
    ASSERT_EQ(db.impl().redo(name), Acad::eOk);
    EXPECT_EQ(name, L"ERASE");
    EXPECT_TRUE(id.isErased());
}

TEST(Undo, AModificationGetsItsEarlierStateBack) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db, 1);
    // The size goes from 1 to 2 to 3 over two openings. One undo must lead back to 1, the state
    // before the command, not to the 2 between the openings, and redo must lead to 3.
    command(db, L"GROW", [&] {
        setSize(id, 2);
        setSize(id, 3);  // a second opening in the same command
    });
    EXPECT_EQ(sizeOf(id), 3);
    std::wstring name;
    ASSERT_EQ(db.impl().undo(name), Acad::eOk);
    EXPECT_EQ(sizeOf(id), 1);
    ASSERT_EQ(db.impl().redo(name), Acad::eOk);
    EXPECT_EQ(sizeOf(id), 3);
    // The entity keeps its place in the drawing through it all.
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->objectId(), id);
    EXPECT_EQ(entity->ownerId(), db.currentSpaceId());
    entity->close();
}

TEST(Undo, ALayerChangeIsTakenBack) {
    AcDbDatabase db;
    const AcDbObjectId walls = dbtest::addLayer(db, L"Walls");
    command(db, L"LAYER", [&] {
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(acdbOpenObject(layer, walls, AcDb::kForWrite), Acad::eOk);
        // Two properties change in one opening, and one undo must restore both: the layer is
        // thawed and its colour is 7 again, while its name is untouched.
        layer->setIsFrozen(true);
        layer->setColorIndex(1);
        layer->close();
    });
    std::wstring name;
    ASSERT_EQ(db.impl().undo(name), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, walls, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(layer->isFrozen());
    EXPECT_EQ(layer->colorIndex(), 7);
    EXPECT_STREQ(layer->getName(), L"Walls");
    layer->close();
}

// Which layer the table finds under name, or null.
AcDbObjectId layerNamed(AcDbDatabase& db, const wchar_t* name) {
    AcDbLayerTable* layers = nullptr;
    EXPECT_EQ(db.getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    // A failed search sets the id to null explicitly, so the result does not depend on what getAt
    // leaves in it.
    if (layers && layers->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
    if (layers) layers->close();
    return id;
}

TEST(Undo, ARenamedLayerIsFoundByTheNameItHasAfterUndoAndRedo) {
    AcDbDatabase db;
    const AcDbObjectId walls = dbtest::addLayer(db, L"Walls");
    command(db, L"RENAME", [&] {
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(acdbOpenObject(layer, walls, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(layer->setName(L"Doors"), Acad::eOk);
        layer->close();
    });
    // The search ignores case: the layer was renamed to Doors and is found as DOORS. The old name
    // must stop leading to it at the same moment.
    EXPECT_EQ(layerNamed(db, L"DOORS"), walls);
    EXPECT_TRUE(layerNamed(db, L"Walls").isNull());
    // The old name is free again: a new layer may take it.
    const AcDbObjectId second = dbtest::addLayer(db, L"walls");
    EXPECT_EQ(layerNamed(db, L"Walls"), second);

    std::wstring name;
    ASSERT_EQ(db.impl().undo(name), Acad::eOk);  // the rename (the new layer was outside it)
    // Both layers are called walls now; the table finds the one added first.
    EXPECT_EQ(layerNamed(db, L"WALLS"), walls);
    EXPECT_TRUE(layerNamed(db, L"Doors").isNull());
    // Redo renames the first layer to Doors again, so the name Walls passes from it to the second
    // layer. The lookup has to follow the names in both directions, not just the rename itself.
    ASSERT_EQ(db.impl().redo(name), Acad::eOk);
    EXPECT_EQ(layerNamed(db, L"doors"), walls);
    EXPECT_EQ(layerNamed(db, L"Walls"), second);
}

TEST(Undo, AModuleCommandAndTheCommandsItRanAreOneGroup) {
    AcDbDatabase db;
    AcDbObjectId scratch, kept;
    // The inner commands end before the outer one, but they do not become groups of their own. One
    // undo takes back all three changes under the name MORVAT, after which nothing is left to
    // undo.
    command(db, L"MORVAT", [&] {
        command(db, L"LINE", [&] { scratch = dbtest::appendEntity(db); });
        command(db, L"ERASE", [&] { erase(scratch, true); });
        kept = dbtest::appendEntity(db);
    });
    std::wstring name;
    ASSERT_EQ(db.impl().undo(name), Acad::eOk);
    EXPECT_EQ(name, L"MORVAT");
    EXPECT_TRUE(db.impl().modelSpaceEntityIds().empty());
    EXPECT_FALSE(db.impl().canUndo());
    ASSERT_EQ(db.impl().redo(name), Acad::eOk);
    // Redo restores the result of each inner step. The scratch entity was appended and then
    // erased, so it is back on the list, ahead of kept, but still marked as erased.
    EXPECT_EQ(db.impl().modelSpaceEntityIds(), (std::vector<AcDbObjectId>{scratch, kept}));
    EXPECT_TRUE(scratch.isErased());
    EXPECT_FALSE(kept.isErased());
}

TEST(Undo, AnOpenObjectStopsTheUndoAndNothingChanges) {
    AcDbDatabase db;
    AcDbObjectId id;
    command(db, L"LINE", [&] { id = dbtest::appendEntity(db); });
    AcDbObject* held = nullptr;
    // Even an opening for read is enough to stop the undo, and the status tells which kind it was.
    // The group is kept, so the same undo succeeds once the object is closed.
    ASSERT_EQ(acdbOpenObject(held, id, AcDb::kForRead), Acad::eOk);
    std::wstring name;
    EXPECT_EQ(db.impl().undo(name), Acad::eWasOpenedForRead);
    EXPECT_FALSE(id.isErased());
    held->close();
    EXPECT_EQ(db.impl().undo(name), Acad::eOk);
    EXPECT_TRUE(id.isErased());
}

TEST(Undo, ACommandThatChangesNothingLeavesRedoAlone) {
    AcDbDatabase db;
    command(db, L"LINE", [&] { dbtest::appendEntity(db); });
    std::wstring name;
    ASSERT_EQ(db.impl().undo(name), Acad::eOk);
    command(db, L"U", [&] {});  // like the undo command itself: no group of its own
    command(db, L"LIST", [&] {
        AcDbObject* model = nullptr;
        // Opening for write does not count as a change. If it did, this command would form a group
        // and the LINE waiting for redo would be lost.
        ASSERT_EQ(acdbOpenObject(model, db.currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        model->close();  // opened for write, changed nothing
    });
    EXPECT_TRUE(db.impl().canRedo());
    command(db, L"LINE", [&] { dbtest::appendEntity(db); });
    EXPECT_FALSE(db.impl().canRedo());  // a new change forgets what was undone
}

TEST(Undo, UndoItselfRecordsNothing) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db, 1);
    command(db, L"GROW", [&] { setSize(id, 2); });
    std::wstring name;
    // The undo runs inside a scope named U, as it does when the command is typed. The changes it
    // makes to the drawing must not be recorded in that scope, or the next U would undo the undo.
    command(db, L"U", [&] { ASSERT_EQ(db.impl().undo(name), Acad::eOk); });
    EXPECT_EQ(sizeOf(id), 1);
    EXPECT_FALSE(db.impl().canUndo());  // the U command did not become a group to undo
    EXPECT_TRUE(db.impl().canRedo());
}

}  // namespace
