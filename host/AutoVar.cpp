// The system-variable guard: save, change, and restore at the end of the guard's scope.
#include "host/AutoVar.h"

#include <cstring>
#include <cwchar>

namespace {

// The host allocates the text of a string variable it reads. It goes back through the host's
// own release of a result buffer, so that it reaches the allocator that made it.
void ReleaseHostText(ACHAR* text) {
    if (!text) return;
    resbuf* owner = acutNewRb(RTSTR);
    if (!owner) return;
    owner->resval.rstring = text;
    acutRelRb(owner);
}

}  // namespace

CAutoVar::CAutoVar() : varName{}, savedValue{} {}

CAutoVar::CAutoVar(const ACHAR* name, short value) : varName{}, savedValue{} {
    setValue(name, value);
}

CAutoVar::~CAutoVar() {
    if (varName[0] == L'\0') return;
    acedSetVar(varName, &savedValue);
    releaseSavedString();
}

int CAutoVar::setValue(const ACHAR* name, const resbuf* value) {
    if (!name || std::wcslen(name) > static_cast<size_t>(kMaxNameLength)) return RTERROR;

    resbuf current{};
    const int readStatus = acedGetVar(name, &current);
    if (readStatus != RTNORM) {
        // Nothing was read, so there is nothing that could be written back: leave it alone.
        if (current.restype == RTSTR) ReleaseHostText(current.resval.rstring);
        return readStatus;
    }

    // A second use replaces the first: the earlier variable is no longer guarded.
    releaseSavedString();
    std::wcscpy(varName, name);
    savedValue = current;
    return acedSetVar(varName, value);
}

int CAutoVar::setValue(const ACHAR* name, short value) {
    resbuf buffer{};
    buffer.rbnext = nullptr;
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    return setValue(name, &buffer);
}

int CAutoVar::setValue(const ACHAR* name, const ACHAR* value) {
    resbuf buffer{};
    buffer.rbnext = nullptr;
    buffer.restype = RTSTR;
    buffer.resval.rstring = const_cast<ACHAR*>(value);
    return setValue(name, &buffer);
}

void CAutoVar::releaseSavedString() {
    if (savedValue.restype != RTSTR) return;
    ReleaseHostText(savedValue.resval.rstring);
    savedValue.resval.rstring = nullptr;
}
