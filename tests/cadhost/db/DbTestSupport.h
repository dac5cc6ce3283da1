// What the database tests share: a small entity class of their own, a reactor that records
// what it hears, and helpers that open model space and append to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "arx.h"
#include "support/TestEntities.h"

namespace dbtest {

// An entity with one number, so that changes and their undo can be seen.
class TestEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(TestEntity);
    explicit TestEntity(int size = 0) : m_size(size) {}
    AcRxObject* clone() const override {
        assertReadEnabled();  // as the host's entity classes do
        return new TestEntity(*this);
    }
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override {
        const TestEntity* entity = TestEntity::cast(other);
        if (!entity) return Acad::eWrongObjectType;
        entity->assertReadEnabled();
        assertWriteEnabled();
        *this = *entity;
        return Acad::eOk;
    }
    int size() const {
        assertReadEnabled();
        return m_size;
    }
    void setSize(int size) {
        assertWriteEnabled();
        m_size = size;
    }

private:
    int m_size;
};

// One notification as a reactor heard it.
struct Heard {
    std::wstring event;      // the notification's name, objectErased split by its flag
    std::wstring className;  // of the object, empty when none was given
    Adesk::UInt64 handle;    // of the object, 0 when none was given
    bool operator==(const Heard& o) const {
        return event == o.event && className == o.className && handle == o.handle;
    }
};

std::ostream& operator<<(std::ostream& out, const Heard& heard);

class RecordingReactor : public AcDbDatabaseReactor {
public:
    std::vector<Heard> heard;
    std::function<void(const Heard&)> onHeard;  // runs after each notification is recorded

    void objectAppended(const AcDbDatabase*, const AcDbObject* o) override {
        record(L"appended", o);
    }
    void objectUnAppended(const AcDbDatabase*, const AcDbObject* o) override {
        record(L"unAppended", o);
    }
    void objectReAppended(const AcDbDatabase*, const AcDbObject* o) override {
        record(L"reAppended", o);
    }
    void objectOpenedForModify(const AcDbDatabase*, const AcDbObject* o) override {
        record(L"openedForModify", o);
    }
    void objectModified(const AcDbDatabase*, const AcDbObject* o) override {
        record(L"modified", o);
    }
    void objectErased(const AcDbDatabase*, const AcDbObject* o, Adesk::Boolean erased) override {
        record(erased ? L"erased" : L"unerased", o);
    }
    void goodbye(const AcDbDatabase*) override { record(L"goodbye", nullptr); }

private:
    void record(const wchar_t* event, const AcDbObject* object);
};

// Appends a new test entity to model space and closes both; its id.
AcDbObjectId appendEntity(AcDbDatabase& db, int size = 0);
// A new layer of that name (closed, with its table); its id.
using testsupport::addLayer;
// The handle of an object as a number.
Adesk::UInt64 handleOf(AcDbObjectId id);

}  // namespace dbtest
