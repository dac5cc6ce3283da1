// Basic types, status codes and result buffers of the cadhost programming interface.
// A module includes this (through arx.h) and nothing of cadhost's internals.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(CADHOST_BUILDING_HOST)
#define CADHOST_API __attribute__((visibility("default")))
#else
#define CADHOST_API
#endif

// Symbols a module exports to the host under plain names.
#define ARX_EXPORT extern "C" __attribute__((visibility("default")))

#define CADHOST_CONCAT2(a, b) a##b
#define CADHOST_CONCAT(a, b) CADHOST_CONCAT2(a, b)

using ACHAR = wchar_t;

namespace Adesk {
using Int8 = std::int8_t;
using UInt8 = std::uint8_t;
using Int16 = std::int16_t;
using UInt16 = std::uint16_t;
using Int32 = std::int32_t;
using UInt32 = std::uint32_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using Boolean = std::int32_t;  // the host's 32-bit boolean
using IntPtr = std::intptr_t;
using UIntPtr = std::uintptr_t;
using LongPtr = std::intptr_t;
using IntDbId = long;  // an object id's old-style integer value
using GsMarker = std::intptr_t;
constexpr Boolean kFalse = 0;
constexpr Boolean kTrue = 1;
}  // namespace Adesk

// Result codes of the editor functions.
constexpr int RTNORM = 5100;
constexpr int RTERROR = -5001;
constexpr int RTCAN = -5002;
constexpr int RTREJ = -5003;
constexpr int RTFAIL = -5004;
constexpr int RTKWORD = -5005;

// Type codes of result buffers and command argument lists.
constexpr int RTNONE = 5000;
constexpr int RTREAL = 5001;
constexpr int RTPOINT = 5002;
constexpr int RTSHORT = 5003;
constexpr int RTANG = 5004;
constexpr int RTSTR = 5005;
constexpr int RTENAME = 5006;
constexpr int RTPICKS = 5007;
constexpr int RTORINT = 5008;
constexpr int RT3DPOINT = 5009;
constexpr int RTLONG = 5010;
constexpr int RTVOID = 5014;
constexpr int RTLB = 5016;
constexpr int RTLE = 5017;
constexpr int RTNIL = 5019;

using ads_real = double;
using ads_point = ads_real[3];
using ads_name = std::int64_t[2];
using ads_namep = std::int64_t*;

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    ACHAR* rstring;
    std::int64_t rlname[2];
    std::int32_t rlong;
    std::int64_t mnInt64;
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

namespace Acad {
enum ErrorStatus {
    eOk = 0,
    eNotImplementedYet,
    eNotApplicable,
    eInvalidInput,
    eAmbiguousInput,
    eNullObjectId,
    eNullObjectPointer,
    eNullEntityPointer,
    eInvalidAdsName,
    eWasErased,
    ePermanentlyErased,
    eWasOpenedForRead,
    eWasOpenedForWrite,
    eWasOpenedForNotify,
    eNotOpenForRead,
    eNotOpenForWrite,
    eAtMaxReaders,
    eInvalidOpenState,
    eKeyNotFound,
    eDuplicateKey,
    eAlreadyInDb,
    eNotInDatabase,
    eNoDatabase,
    eWrongDatabase,
    eWrongObjectType,
    eNotThatKindOfClass,
    eDegenerateGeometry,
    eNonPlanarEntity,
    eNotClosed,
    eGeneralModelingFailure,
    eInvalidIndex,
    eOutOfRange,
    eOutOfMemory,
    eLockViolation,
    eFileAccessErr,
    eFileNotFound,
    eInvalidDxfCode,
    eBadDxfSequence,
    eIllegalReplacement,
    eCannotBeErasedByCaller,
    eNoIntersections,
};
}  // namespace Acad

// The status's own name ("eWasErased"), as the host prints it.
CADHOST_API const ACHAR* acadErrorStatusText(Acad::ErrorStatus status);

namespace AcRx {
enum AppMsgCode {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kCfgMsg = 6,
    kEndMsg = 7,
    kQuitMsg = 8,
    kSaveMsg = 9,
    kDependencyMsg = 10,
    kNoDependencyMsg = 11,
    kOleUnloadAppMsg = 12,
    kPreQuitMsg = 13,
    kInitDialogMsg = 14,
    kEndDialogMsg = 15,
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
enum Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };
}  // namespace AcRx

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
enum Visibility { kVisible = 0, kInvisible = 1 };
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };
}  // namespace AcDb
