// Database reactors: what each change makes them hear, and reactors coming and going while
// they are being told.
#include <gtest/gtest.h>

#include <memory>

#include "cadhost/db/DbTestSupport.h"
#include "db/DatabaseImpl.h"

using dbtest::Heard;
using dbtest::RecordingReactor;
using dbtest::TestEntity;

namespace {

const wchar_t* const kEntity = L"TestEntity";

// The last argument lets an erased object open as well. UndoAndRedoAreHeard needs that: its GROW
// step changes a line that the ERASE step before it has already erased.
AcDbObject* openForWrite(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForWrite, true), Acad::eOk);
    return object;
}

// The three events nest. The block announces its change first, the entity is appended within it,
// and the block's modified comes last. The comparison covers the whole list, so an extra event or
// a different order fails too.
TEST(Reactors, AppendIsHeardOnceWithTheBlockChange) {
    AcDbDatabase db;
    RecordingReactor reactor;
    db.addReactor(&reactor);
    const AcDbObjectId id = dbtest::appendEntity(db, 1);
    const Adesk::UInt64 model = dbtest::handleOf(db.currentSpaceId());
    // The entity is appended; model space, which now lists it, is modified.
    EXPECT_EQ(reactor.heard,
              (std::vector<Heard>{{L"openedForModify", L"AcDbBlockTableRecord", model},
                                  {L"appended", kEntity, dbtest::handleOf(id)},
                                  {L"modified", L"AcDbBlockTableRecord", model}}));
    db.removeReactor(&reactor);
}

TEST(Reactors, ModificationIsHeardWhenTheObjectCloses) {
    AcDbDatabase db;
    // The entity goes in before the reactor is added. Added earlier, the reactor would also hear
    // the three events of the append, and the exact lists below would not match.
    const AcDbObjectId id = dbtest::appendEntity(db, 1);
    const Adesk::UInt64 handle = dbtest::handleOf(id);
    RecordingReactor reactor;
    db.addReactor(&reactor);

    auto* entity = static_cast<TestEntity*>(openForWrite(id));
    EXPECT_FALSE(entity->isModified());
    // Size 1 becomes 2, and the first change of the opening is announced at once. The list is
    // compared before and after close() to show that openedForModify comes during the opening and
    // modified waits for its end.
    entity->setSize(2);
    entity->setSize(3);  // the second change in the same opening says nothing more
    EXPECT_TRUE(entity->isModified());
    EXPECT_EQ(reactor.heard, (std::vector<Heard>{{L"openedForModify", kEntity, handle}}));
    entity->close();
    EXPECT_EQ(reactor.heard, (std::vector<Heard>{{L"openedForModify", kEntity, handle},
                                                 {L"modified", kEntity, handle}}));

    // Opened for write and closed without a change: nothing.
    reactor.heard.clear();
    openForWrite(id)->close();
    EXPECT_TRUE(reactor.heard.empty());
    db.removeReactor(&reactor);
}

// Erasing has its own events. Although the object was opened for write and changed state twice,
// the list holds no openedForModify and no modified, not even after close().
TEST(Reactors, EraseAndUneraseAreHeardWithTheirFlag) {
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db);
    const Adesk::UInt64 handle = dbtest::handleOf(id);
    RecordingReactor reactor;
    db.addReactor(&reactor);
    AcDbObject* object = openForWrite(id);
    ASSERT_EQ(object->erase(), Acad::eOk);
    ASSERT_EQ(object->erase(false), Acad::eOk);
    // The call still answers eOk, so the status does not tell whether anything changed. The heard
    // list does: two events for three calls.
    ASSERT_EQ(object->erase(false), Acad::eOk);  // not erased: nothing happens
    object->close();
    EXPECT_EQ(reactor.heard,
              (std::vector<Heard>{{L"erased", kEntity, handle}, {L"unerased", kEntity, handle}}));
    db.removeReactor(&reactor);
}

TEST(Reactors, SymbolTableRecordsNotifyToo) {
    AcDbDatabase db;
    RecordingReactor reactor;
    db.addReactor(&reactor);
    // Five events are expected from two steps. addLayer gives the first three, with the table in
    // the part model space plays for an entity. Switching the layer off gives the last two, now
    // about the record itself.
    const AcDbObjectId id = dbtest::addLayer(db, L"Walls");
    const Adesk::UInt64 table = dbtest::handleOf(db.layerTableId());
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, id, AcDb::kForWrite), Acad::eOk);
    layer->setIsOff(true);
    layer->close();
    const Adesk::UInt64 handle = dbtest::handleOf(id);
    EXPECT_EQ(reactor.heard,
              (std::vector<Heard>{{L"openedForModify", L"AcDbLayerTable", table},
                                  {L"appended", L"AcDbLayerTableRecord", handle},
                                  {L"modified", L"AcDbLayerTable", table},
                                  {L"openedForModify", L"AcDbLayerTableRecord", handle},
                                  {L"modified", L"AcDbLayerTableRecord", handle}}));
    db.removeReactor(&reactor);
}

TEST(Reactors, UndoAndRedoAreHeard) {
    AcDbDatabase db;
    cadhost::DatabaseImpl& impl = db.impl();
    RecordingReactor reactor;
    db.addReactor(&reactor);

    // Each scope holds one change, so each becomes one undo step: append, then erase, then a new
    // size. The events of building them are cleared before the first undo, leaving the replay
    // alone in the list.
    impl.beginCommandScope(L"LINE");
    const AcDbObjectId line = dbtest::appendEntity(db);
    impl.endCommandScope();
    impl.beginCommandScope(L"ERASE");
    AcDbObject* object = openForWrite(line);
    object->erase();
    object->close();
    impl.endCommandScope();
    impl.beginCommandScope(L"GROW");
    // The line is erased at this point and is changed all the same. That is why undoing GROW, the
    // first step back, is heard as modified while the object is still erased.
    auto* entity = static_cast<TestEntity*>(openForWrite(line));
    entity->setSize(7);
    entity->close();
    impl.endCommandScope();
    reactor.heard.clear();

    const Adesk::UInt64 h = dbtest::handleOf(line);
    std::wstring name;
    ASSERT_EQ(impl.undo(name), Acad::eOk);  // GROW
    ASSERT_EQ(impl.undo(name), Acad::eOk);  // ERASE
    ASSERT_EQ(impl.undo(name), Acad::eOk);  // LINE
    // Undo runs newest first and tells the reverse of each change. A modification taken back is
    // again modified, with no openedForModify before it. An append taken back is unAppended, not
    // erased, and the block is not mentioned.
    EXPECT_EQ(reactor.heard, (std::vector<Heard>{{L"modified", kEntity, h},
                                                 {L"unerased", kEntity, h},
                                                 {L"unAppended", kEntity, h}}));
    reactor.heard.clear();
    ASSERT_EQ(impl.redo(name), Acad::eOk);  // LINE
    ASSERT_EQ(impl.redo(name), Acad::eOk);  // ERASE
    // Redo runs oldest first, and a repeated append is told as reAppended, so a reactor can tell
    // it from a new one. GROW is left undone, which is why no modified follows.
    EXPECT_EQ(reactor.heard,
              (std::vector<Heard>{{L"reAppended", kEntity, h}, {L"erased", kEntity, h}}));
    db.removeReactor(&reactor);
}

TEST(Reactors, AReactorAddedTwiceHearsOnce) {
    AcDbDatabase db;
    RecordingReactor reactor;
    db.addReactor(&reactor);
    db.addReactor(&reactor);
    const AcDbObjectId id = dbtest::appendEntity(db);
    // This drops the events of the append, so the size check below counts the erase alone. A
    // reactor held twice would give 2 there.
    reactor.heard.clear();
    AcDbObject* object = openForWrite(id);
    object->erase();
    ASSERT_EQ(reactor.heard.size(), 1u);
    db.removeReactor(&reactor);  // once is enough to stop it
    // The same opening goes on after the removal. This unerase would raise the count to 2 if one
    // of the two additions were still in force.
    object->erase(false);
    object->close();
    EXPECT_EQ(reactor.heard.size(), 1u);
}

TEST(Reactors, RemovingAReactorNotHeldDoesNothing) {
    AcDbDatabase db;
    RecordingReactor held, stranger;
    db.addReactor(&held);
    // Neither a reactor that was not added nor a null pointer may disturb the list. The count of 3
    // afterwards shows that held is still there and still told once per event.
    db.removeReactor(&stranger);
    db.removeReactor(nullptr);
    dbtest::appendEntity(db);
    EXPECT_EQ(held.heard.size(), 3u);  // opened for modify, appended and modified, as above
    db.removeReactor(&held);
}

TEST(Reactors, AReactorRemovedDuringANotificationIsNotCalledAgain) {
    AcDbDatabase db;
    RecordingReactor first, second;
    // Reactors are told in the order they were added, so first acts on the append before second
    // has had its turn. The removal must take effect within the running round, not just from the
    // next event on.
    first.onHeard = [&](const Heard& heard) {
        if (heard.event == L"appended") db.removeReactor(&second);
    };
    db.addReactor(&first);
    db.addReactor(&second);
    dbtest::appendEntity(db);
    // second heard model space opened for modify, then was removed while the append was told.
    EXPECT_EQ(first.heard.size(), 3u);
    ASSERT_EQ(second.heard.size(), 1u);
    EXPECT_EQ(second.heard[0].event, L"openedForModify");
    db.removeReactor(&first);
}

TEST(Reactors, AReactorMayRemoveItselfWhileBeingTold) {
    AcDbDatabase db;
    RecordingReactor reactor, after;
    // The reactor leaves at the first event it hears, openedForModify, while the round is under
    // way. The one behind it must not be skipped when the list shrinks, so after still counts 3
    // where reactor stops at 1.
    reactor.onHeard = [&](const Heard&) { db.removeReactor(&reactor); };
    db.addReactor(&reactor);
    db.addReactor(&after);
    dbtest::appendEntity(db);
    EXPECT_EQ(reactor.heard.size(), 1u);
    EXPECT_EQ(after.heard.size(), 3u);  // the one behind it still hears everything
    db.removeReactor(&after);
}

TEST(Reactors, ADatabaseDestroyedDuringANotificationTellsNoMore) {
    // The database lives on the heap so that a reactor can delete it in the middle of a
    // notification. The lambda holds the pointer itself by reference, and setting it to null lets
    // the test confirm below that the deletion took place.
    auto* db = new AcDbDatabase;
    RecordingReactor destroyer, after;
    destroyer.onHeard = [&](const Heard& heard) {
        // The event is checked because the deletion calls this lambda again with goodbye. By then
        // db is null, and the second call must do nothing.
        if (heard.event == L"appended") {
            AcDbDatabase* doomed = db;
            db = nullptr;
            delete doomed;
        }
    };
    db->addReactor(&destroyer);
    db->addReactor(&after);
    // The block is opened by hand and there is no close() for it. It belongs to the database and
    // dies inside the append call, so model must not be used after that.
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    model->appendAcDbEntity(new TestEntity);  // model and the entity are gone after this
    EXPECT_EQ(db, nullptr);
    // destroyer heard its goodbye from inside its own notification; after heard the goodbye
    // but not the append that was being told when the database went.
    EXPECT_EQ(destroyer.heard.back().event, L"goodbye");
    ASSERT_EQ(after.heard.size(), 2u);
    EXPECT_EQ(after.heard[0].event, L"openedForModify");
    EXPECT_EQ(after.heard[1].event, L"goodbye");
}

TEST(Reactors, GoodbyeWhenTheDatabaseGoes) {
    // The reactor is declared outside the inner block so that it outlives the database and can be
    // read afterwards. The goodbye concerns no object, hence the empty class name and the handle
    // 0.
    RecordingReactor reactor;
    {
        AcDbDatabase db;
        db.addReactor(&reactor);
    }
    EXPECT_EQ(reactor.heard, (std::vector<Heard>{{L"goodbye", L"", 0}}));
}

TEST(Reactors, AReactorDestroyedWhileHeldLeavesTheDatabase) {
    AcDbDatabase db;
    {
        // Here the order is reversed: the reactor dies first, without a call to removeReactor. The
        // test has no expectation of its own, since getting through the append below is the proof.
        RecordingReactor shortLived;
        db.addReactor(&shortLived);
    }
    dbtest::appendEntity(db);  // would reach a dead reactor if the database still held it
}

class ThrowingReactor : public AcDbDatabaseReactor {
public:
    // Only the append throws. The two events of the block pass through this reactor quietly, which
    // is why the test below expects exactly one message.
    void objectAppended(const AcDbDatabase*, const AcDbObject*) override {
        throw std::runtime_error("broken reactor");
    }
};

// The exception must stop at the reactor that threw it. The append still yields an id, the text of
// the exception reaches the sink behind a fixed prefix, and the reactor added later hears its
// usual three events.
TEST(Reactors, AThrowingReactorIsReportedAndTheOthersStillHear) {
    AcDbDatabase db;
    std::vector<std::wstring> messages;
    db.impl().setReactorErrorSink([&](const std::wstring& m) { messages.push_back(m); });
    ThrowingReactor thrower;
    RecordingReactor after;
    db.addReactor(&thrower);
    db.addReactor(&after);
    const AcDbObjectId id = dbtest::appendEntity(db);
    EXPECT_FALSE(id.isNull());
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"A database reactor failed: broken reactor"}));
    EXPECT_EQ(after.heard.size(), 3u);
    db.removeReactor(&thrower);
    db.removeReactor(&after);
}

TEST(Reactors, TheObjectIsReadableWhileReactorsAreTold) {
    // A reactor reads the object it is told about, although its opening has just ended.
    AcDbDatabase db;
    const AcDbObjectId id = dbtest::appendEntity(db, 4);
    int sizeSeen = 0;
    // Overriding objectModified replaces the recording of that event, so the size is taken from
    // the object itself during the call.
    struct SizeReader : RecordingReactor {
        int* seen;
        void objectModified(const AcDbDatabase*, const AcDbObject* o) override {
            *seen = static_cast<const TestEntity*>(o)->size();
        }
    } reader;
    reader.seen = &sizeSeen;
    // The reader casts whatever it hears of to TestEntity, so it must be added after the append.
    // Before it, the modified event of the model space block would reach that cast.
    db.addReactor(&reader);
    auto* entity = static_cast<TestEntity*>(openForWrite(id));
    entity->setSize(5);
    entity->close();
    EXPECT_EQ(sizeSeen, 5);
    db.removeReactor(&reader);
}

}  // namespace
