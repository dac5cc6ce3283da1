// The host's system variables: names, types, defaults and ranges, with each value kept either
// for the whole session or per drawing, as the host keeps it. CLAYER lives in the database.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "dbobject.h"

namespace cadhost {

struct VariableValue {
    int type = RTNONE;  // RTSHORT, RTREAL, RTPOINT (2-D), RT3DPOINT or RTSTR
    int shortValue = 0;
    double realValue = 0.0;
    AcGePoint3d pointValue;
    std::wstring stringValue;
};

struct VariableDefinition {
    const wchar_t* name;
    VariableValue initial;
    bool readOnly;
    bool perDrawing;
    int minimum, maximum;  // for shorts
};

class SystemVariables {
public:
    SystemVariables();

    // The definition of name (case-insensitive), or null for an unknown name.
    const VariableDefinition* find(const std::wstring& name) const;

    // The value for database (per-drawing variables) or of the session. Asserts a known name.
    VariableValue get(const std::wstring& name, AcDbDatabase* database) const;
    // Sets from a result buffer as acedSetVar does: RTNORM, or RTERROR for an unknown or
    // read-only name, a value of the wrong type or out of range, or a layer that does not
    // exist. internal: a host command setting a read-only variable.
    int set(const std::wstring& name, const resbuf& value, AcDbDatabase* database,
            bool internal = false);
    // Host-internal writes (read-only variables included); assert a known name and type.
    void setInternal(const std::wstring& name, const VariableValue& value, AcDbDatabase* database);
    // Drops what was kept for a drawing that is going away.
    void forget(const AcDbDatabase* database);

    // Fills a result buffer with the value (its rbnext untouched); strings are copied with
    // malloc, as acutRelRb frees them.
    static void toResbuf(const VariableValue& value, resbuf& result);

private:
    std::map<std::wstring, VariableValue>& storeFor(const VariableDefinition& d,
                                                    AcDbDatabase* database) const;

    std::vector<VariableDefinition> m_definitions;
    mutable std::map<std::wstring, VariableValue> m_session;
    mutable std::map<const AcDbDatabase*, std::map<std::wstring, VariableValue>> m_drawings;
};

}  // namespace cadhost
