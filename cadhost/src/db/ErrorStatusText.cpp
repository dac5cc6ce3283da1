// The names of the database status codes, as the host prints them.
#include "arxtypes.h"

// Turns a status into its enumerator's name through one switch. The results are string literals,
// so the pointer stays valid for the whole run and must not be freed. A value without a case gets
// a fallback text, so the result is not null for any input.
const ACHAR* acadErrorStatusText(Acad::ErrorStatus status) {
    // There is no default label, which lets a compiler that checks enum switches warn about a
    // status missing here. A new status needs its own case, spelled like the enumerator.
    switch (status) {
        case Acad::eOk: return L"eOk";
        case Acad::eNotImplementedYet: return L"eNotImplementedYet";
        // Has several sources: undo or redo with an empty stack, and copyFrom on a class that does
        // not override it.
        case Acad::eNotApplicable: return L"eNotApplicable";
        case Acad::eInvalidInput: return L"eInvalidInput";
        case Acad::eAmbiguousInput: return L"eAmbiguousInput";
        case Acad::eNullObjectId: return L"eNullObjectId";
        case Acad::eNullObjectPointer: return L"eNullObjectPointer";
        case Acad::eNullEntityPointer: return L"eNullEntityPointer";
        case Acad::eInvalidAdsName: return L"eInvalidAdsName";
        case Acad::eWasErased: return L"eWasErased";
        case Acad::ePermanentlyErased: return L"ePermanentlyErased";
        // For undo and redo, this and the next status mean that an object of the group is still
        // open.
        case Acad::eWasOpenedForRead: return L"eWasOpenedForRead";
        case Acad::eWasOpenedForWrite: return L"eWasOpenedForWrite";
        case Acad::eWasOpenedForNotify: return L"eWasOpenedForNotify";
        // Closing an object without a record gives this, while erasing it or changing its open
        // mode gives eNotInDatabase.
        case Acad::eNotOpenForRead: return L"eNotOpenForRead";
        case Acad::eNotOpenForWrite: return L"eNotOpenForWrite";
        case Acad::eAtMaxReaders: return L"eAtMaxReaders";
        case Acad::eInvalidOpenState: return L"eInvalidOpenState";
        case Acad::eKeyNotFound: return L"eKeyNotFound";
        case Acad::eDuplicateKey: return L"eDuplicateKey";
        case Acad::eAlreadyInDb: return L"eAlreadyInDb";
        case Acad::eNotInDatabase: return L"eNotInDatabase";
        case Acad::eNoDatabase: return L"eNoDatabase";
        case Acad::eWrongDatabase: return L"eWrongDatabase";
        case Acad::eWrongObjectType: return L"eWrongObjectType";
        case Acad::eNotThatKindOfClass: return L"eNotThatKindOfClass";
        case Acad::eDegenerateGeometry: return L"eDegenerateGeometry";
        case Acad::eNonPlanarEntity: return L"eNonPlanarEntity";
        case Acad::eNotClosed: return L"eNotClosed";
        case Acad::eGeneralModelingFailure: return L"eGeneralModelingFailure";
        case Acad::eInvalidIndex: return L"eInvalidIndex";
        case Acad::eOutOfRange: return L"eOutOfRange";
        case Acad::eOutOfMemory: return L"eOutOfMemory";
        case Acad::eLockViolation: return L"eLockViolation";
        case Acad::eFileAccessErr: return L"eFileAccessErr";
        case Acad::eFileNotFound: return L"eFileNotFound";
        case Acad::eInvalidDxfCode: return L"eInvalidDxfCode";
        case Acad::eBadDxfSequence: return L"eBadDxfSequence";
        case Acad::eIllegalReplacement: return L"eIllegalReplacement";
        case Acad::eCannotBeErasedByCaller: return L"eCannotBeErasedByCaller";
        case Acad::eNoIntersections: return L"eNoIntersections";
    }
    // Reached by values outside the list, such as an integer cast to the enum; the number itself
    // is lost.
    return L"eUnknownErrorStatus";
}
