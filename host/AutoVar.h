// CAutoVar: holds a system variable at a new value for the length of a scope and writes the
// old value back when the scope ends, however it ends.
#pragma once

#include "host/HostServices.h"

class CAutoVar : public CObject {
public:
    // Room for a name of this many characters and its terminator.
    static constexpr int kMaxNameLength = 63;

    // Guards nothing and makes no host call.
    CAutoVar();
    CAutoVar(const ACHAR* name, short value);
    ~CAutoVar() override;

    CAutoVar(const CAutoVar&) = delete;
    CAutoVar& operator=(const CAutoVar&) = delete;

    // Saves the variable's current value, then sets the new one; returns the status of the
    // change (RTNORM on success). A name longer than kMaxNameLength is refused with RTERROR
    // and no host call; a variable whose value cannot be read is neither changed nor guarded
    // and the status of the read is returned. A refused call leaves the guard as it was.
    int setValue(const ACHAR* name, const resbuf* value);
    int setValue(const ACHAR* name, short value);
    // The text is not copied; it must stay valid until setValue returns.
    int setValue(const ACHAR* name, const ACHAR* value);

private:
    void releaseSavedString();

    ACHAR varName[kMaxNameLength + 1];  // empty: nothing guarded
    resbuf savedValue;
};
