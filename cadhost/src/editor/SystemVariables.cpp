// System-variable table and storage.
#include "editor/SystemVariables.h"

#include <cmath>
#include <cstdlib>
#include <cwctype>
#include "db/HostAssert.h"
#include "db/Opened.h"

#include "dbsymtab.h"

namespace cadhost {

namespace {

// Keeps a fixed table of named variables, built in the constructor, and sparse stores of the
// values written since: one for the session and one per database. A name goes through find, and
// the definition found picks the store in storeFor; a variable nobody has written reads back its
// initial value. CLAYER is the exception: get and set go to the database's current layer and
// bypass the stores. set checks a result buffer before storing anything, while setInternal takes a
// ready value. Drawings are keyed by pointer, so forget has to run before another database can
// appear at the same address.
std::wstring upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

VariableValue shortValue(int v) {
    VariableValue value;
    value.type = RTSHORT;
    value.shortValue = v;
    return value;
}
VariableValue realValue(double v) {
    VariableValue value;
    value.type = RTREAL;
    value.realValue = v;
    return value;
}
VariableValue pointValue(int type, double x, double y, double z = 0.0) {
    VariableValue value;
    value.type = type;
    value.pointValue = AcGePoint3d(x, y, z);
    return value;
}
VariableValue stringValue(const wchar_t* v) {
    VariableValue value;
    value.type = RTSTR;
    value.stringValue = v;
    return value;
}

// The name of the layer an id refers to, or empty.
std::wstring layerName(AcDbObjectId id) {
    // The return copies the text into a wstring while record is still in scope, so the caller
    // never holds the pointer that getName gave.
    const Opened<AcDbLayerTableRecord> record(id, AcDb::kForRead);
    const ACHAR* name = nullptr;
    if (!record || record->getName(name) != Acad::eOk || !name) return L"";
    return name;
}

int setClayer(AcDbDatabase& database, const std::wstring& name) {
    AcDbObjectId id;
    {
        // Only the id leaves this block: the table's scope ends before the database is asked to
        // change its layer.
        const Opened<AcDbLayerTable> table(database.layerTableId(), AcDb::kForRead);
        if (!table || table->getAt(name.c_str(), id) != Acad::eOk) return RTERROR;
    }
    return database.setClayer(id) == Acad::eOk ? RTNORM : RTERROR;
}

}  // namespace

SystemVariables::SystemVariables() {
    const int noRange = 0;
    // Names must be in upper case here, because find upper-cases only the name it is given. The
    // two range numbers are read for shorts alone. find hands out pointers into this vector, so it
    // must not change afterwards.
    m_definitions = {
        // name, initial, read-only, per drawing, range of a short
        {L"AREA", realValue(0.0), true, false, noRange, noRange},
        {L"CLAYER", stringValue(L"0"), false, true, noRange, noRange},
        {L"CMDECHO", shortValue(1), false, false, 0, 1},
        {L"ERRNO", shortValue(0), false, false, -32768, 32767},
        {L"FILLMODE", shortValue(1), false, true, 0, 1},
        {L"LASTPOINT", pointValue(RT3DPOINT, 0, 0, 0), false, true, noRange, noRange},
        {L"OFFSETDIST", realValue(-1.0), false, false, noRange, noRange},  // below 0: Through
        {L"PERIMETER", realValue(0.0), true, false, noRange, noRange},
        {L"PICKBOX", shortValue(3), false, false, 0, 50},
        {L"SCREENSIZE", pointValue(RTPOINT, 800, 600), true, false, noRange, noRange},
        {L"SNAPMODE", shortValue(0), false, true, 0, 1},
        {L"VIEWCTR", pointValue(RT3DPOINT, 50, 50, 0), true, true, noRange, noRange},
        {L"VIEWSIZE", realValue(100.0), true, true, noRange, noRange},
    };
}

const VariableDefinition* SystemVariables::find(const std::wstring& name) const {
    const std::wstring key = upper(name);
    for (const VariableDefinition& d : m_definitions)
        if (key == d.name) return &d;
    return nullptr;
}

std::map<std::wstring, VariableValue>& SystemVariables::storeFor(const VariableDefinition& d,
                                                                 AcDbDatabase* database) const {
    // The brackets create an empty map the first time a drawing is seen, even for a read, which is
    // why the stores are mutable. With no database a per-drawing variable falls back to the
    // session: SNAPMODE set to 1 that way still reads 0 in a drawing without its own value.
    if (d.perDrawing && database) return m_drawings[database];
    return m_session;
}

VariableValue SystemVariables::get(const std::wstring& name, AcDbDatabase* database) const {
    const VariableDefinition* d = find(name);
    CADHOST_DB_CHECK(d, "unknown system variable");
    if (std::wstring(d->name) == L"CLAYER") {
        // Without a database the answer is the table's "0"; with one it may be empty, when the
        // layer's name cannot be read.
        VariableValue value = d->initial;
        if (database) value.stringValue = layerName(database->clayer());
        return value;
    }
    auto& store = storeFor(*d, database);
    auto it = store.find(d->name);
    return it == store.end() ? d->initial : it->second;
}

int SystemVariables::set(const std::wstring& name, const resbuf& rb, AcDbDatabase* database,
                         bool internal) {
    const VariableDefinition* d = find(name);
    if (!d || (d->readOnly && !internal)) return RTERROR;
    // Starting from the initial value fixes the stored type to the table's: a short 5 given to
    // OFFSETDIST is kept as the real 5.0.
    VariableValue value = d->initial;
    switch (d->initial.type) {
        case RTSHORT:
            if (rb.restype != RTSHORT) return RTERROR;
            // Both bounds are included: PICKBOX accepts 50 and refuses 51, keeping its earlier
            // value.
            if (rb.resval.rint < d->minimum || rb.resval.rint > d->maximum) return RTERROR;
            value.shortValue = rb.resval.rint;
            break;
        case RTREAL:
            // A short widens to a real; nothing else converts.
            if (rb.restype == RTREAL)
                value.realValue = rb.resval.rreal;
            else if (rb.restype == RTSHORT)
                value.realValue = rb.resval.rint;
            else
                return RTERROR;
            if (!std::isfinite(value.realValue)) return RTERROR;
            break;
        case RTPOINT:
        case RT3DPOINT:
            if (rb.restype != RTPOINT && rb.restype != RT3DPOINT) return RTERROR;
            // Z survives only when variable and buffer are both 3-D. LASTPOINT given the RTPOINT
            // (3, 4) becomes (3, 4, 0), whatever the buffer's third number holds.
            value.pointValue = AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1],
                                           d->initial.type == RT3DPOINT && rb.restype == RT3DPOINT
                                               ? rb.resval.rpoint[2]
                                               : 0.0);
            break;
        case RTSTR:
            if (rb.restype != RTSTR || !rb.resval.rstring) return RTERROR;
            value.stringValue = rb.resval.rstring;
            break;
        default: CADHOST_DB_CHECK(false, "variable of no type"); return RTERROR;
    }
    if (std::wstring(d->name) == L"CLAYER")
        return database ? setClayer(*database, value.stringValue) : RTERROR;
    storeFor(*d, database)[d->name] = value;
    return RTNORM;
}

void SystemVariables::setInternal(const std::wstring& name, const VariableValue& value,
                                  AcDbDatabase* database) {
    const VariableDefinition* d = find(name);
    CADHOST_DB_CHECK(d, "unknown system variable");
    // The types must match exactly, with no widening of shorts, since toResbuf picks the member to
    // read by type. Neither the read-only flag nor the range is looked at here.
    CADHOST_DB_CHECK(d->initial.type == value.type, "system variable of another type");
    storeFor(*d, database)[d->name] = value;
}

void SystemVariables::forget(const AcDbDatabase* database) {
    m_drawings.erase(database);
}

void SystemVariables::toResbuf(const VariableValue& value, resbuf& result) {
    result.restype = static_cast<short>(value.type);
    switch (value.type) {
        case RTSHORT: result.resval.rint = static_cast<short>(value.shortValue); break;
        case RTREAL: result.resval.rreal = value.realValue; break;
        case RTPOINT:
        case RT3DPOINT:
            result.resval.rpoint[0] = value.pointValue.x;
            result.resval.rpoint[1] = value.pointValue.y;
            result.resval.rpoint[2] = value.type == RTPOINT ? 0.0 : value.pointValue.z;
            break;
        case RTSTR: {
            const size_t n = value.stringValue.size() + 1;
            auto* copy = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
            // wstring::copy adds no terminator, so n counts one more: "LINE" gives n = 5, four
            // characters copied and the null at index 4.
            value.stringValue.copy(copy, n - 1);
            copy[n - 1] = L'\0';
            result.resval.rstring = copy;
            break;
        }
        default: CADHOST_DB_CHECK(false, "variable of no type");
    }
}

}  // namespace cadhost
