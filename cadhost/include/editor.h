// Editor functions: input and output, system variables, running commands, entity names,
// selection sets, result-buffer lists, the command stack and the dynamic linker.
#pragma once

#include "dbobject.h"
#include "win32.h"

CADHOST_API int acutPrintf(const ACHAR* format, ...);
CADHOST_API int acedAlert(const ACHAR* message);
CADHOST_API int acedGetVar(const ACHAR* name, resbuf* result);
CADHOST_API int acedSetVar(const ACHAR* name, const resbuf* value);
// Prompts for one entity; RTNORM with its name and the pick point, RTCAN on cancel, RTERROR
// with "ERRNO" 7 for a pick that hit nothing and 52 for an empty reply.
CADHOST_API int acedEntSel(const ACHAR* prompt, ads_name result, ads_point pickPoint);

// Keywords (separated by spaces, capitals the short form) that the next acedGetInt,
// acedGetReal or acedGetPoint offers; the control bits are not used. Always RTNORM.
CADHOST_API int acedInitGet(int flags, const ACHAR* keywords);
// Prompts for a value: RTNORM with it, RTNONE for an empty reply, RTKWORD for one of the
// keywords of acedInitGet (acedGetInput then gives it), RTCAN on cancel.
CADHOST_API int acedGetInt(const ACHAR* prompt, int* result);
CADHOST_API int acedGetReal(const ACHAR* prompt, double* result);
CADHOST_API int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result);
// A text of at most 132 characters into result (room for 133); the whole reply counts
// (cronly is not used).
CADHOST_API int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);
// The keyword the last prompt answered with RTKWORD, into room for 133 characters.
CADHOST_API int acedGetInput(ACHAR* result);

// Runs one command from type-code and value pairs ended by 0 (RTSTR const ACHAR*, RTENAME and
// RTPICKS ads_name, RTPOINT and RT3DPOINT ads_point, RTREAL double, RTSHORT int). Returns
// RTNORM once the command has finished.
CADHOST_API int acedCommand(int rtype, ...);
CADHOST_API int acedCmd(const resbuf* list);
CADHOST_API resbuf* acutBuildList(int rtype, ...);
CADHOST_API resbuf* acutNewRb(int type);
CADHOST_API int acutRelRb(resbuf* list);
CADHOST_API double acutDistance(const ads_point p1, const ads_point p2);

CADHOST_API int acdbEntLast(ads_name result);
CADHOST_API int acdbEntNext(const ads_name entity, ads_name result);
CADHOST_API int acdbEntDel(const ads_name entity);
CADHOST_API Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name entity);
CADHOST_API Acad::ErrorStatus acdbGetAdsName(ads_name& entity, AcDbObjectId id);

CADHOST_API int acedSSAdd(const ads_name entity, const ads_name set, ads_name result);
CADHOST_API int acedSSDel(const ads_name entity, const ads_name set);
CADHOST_API int acedSSLength(const ads_name set, Adesk::Int32* length);
CADHOST_API int acedSSName(const ads_name set, Adesk::Int32 index, ads_name entity);
CADHOST_API int acedSSFree(const ads_name set);

CADHOST_API int acedGetFunCode();
CADHOST_API int acedDefun(const ACHAR* name, int functionCode);
CADHOST_API int acedUndef(const ACHAR* name, int functionCode);
CADHOST_API void InitAcUiDLL();

using AcRxFunctionPtr = void (*)();
class AcEdUIContext;

// Command flags.
constexpr Adesk::Int32 ACRX_CMD_MODAL = 0x00000000;
constexpr Adesk::Int32 ACRX_CMD_TRANSPARENT = 0x00000001;
constexpr Adesk::Int32 ACRX_CMD_USEPICKSET = 0x00000002;
constexpr Adesk::Int32 ACRX_CMD_REDRAW = 0x00000004;
constexpr Adesk::Int32 ACRX_CMD_NORESOURCE = 0x00200000;  // no resource handle with the command

class CADHOST_API AcEdCommand : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEdCommand);
    virtual const ACHAR* groupName() const = 0;
    virtual const ACHAR* globalName() const = 0;
    virtual const ACHAR* localName() const = 0;
    virtual Adesk::Int32 commandFlags() const = 0;
    virtual AcRxFunctionPtr functionAddr() const = 0;
    virtual HINSTANCE resourceHandle() const = 0;
};

class CADHOST_API AcEdCommandStack : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEdCommandStack);
    virtual Acad::ErrorStatus addCommand(const ACHAR* groupName, const ACHAR* globalName,
                                         const ACHAR* localName, Adesk::Int32 flags,
                                         AcRxFunctionPtr function,
                                         AcEdUIContext* uiContext = nullptr, int functionCode = -1,
                                         HINSTANCE resourceHandle = nullptr,
                                         AcEdCommand** commandOut = nullptr) = 0;
    virtual Acad::ErrorStatus removeCmd(const ACHAR* groupName, const ACHAR* globalName) = 0;
    virtual Acad::ErrorStatus removeGroup(const ACHAR* groupName) = 0;
    virtual AcEdCommand* lookupGlobalCmd(const ACHAR* globalName) = 0;
    virtual AcEdCommand* lookupLocalCmd(const ACHAR* localName) = 0;
    // Commands of a group in the order they were added.
    virtual int groupCommandCount(const ACHAR* groupName) const = 0;
    virtual AcEdCommand* groupCommandAt(const ACHAR* groupName, int index) const = 0;
};

#define acedRegCmds AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK))

class CADHOST_API AcRxDynamicLinker : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);
    // Declares that the module whose entry message carried appId may be unloaded at run time.
    virtual bool unlockApplication(void* appId) const = 0;
    virtual bool lockApplication(void* appId) const = 0;
    // Declares that the module works with several drawings open at once.
    virtual bool registerAppMDIAware(void* appId) const = 0;
    virtual bool loadModule(const ACHAR* fileName, bool printIt, bool asCommand = false) = 0;
    virtual bool unloadModule(const ACHAR* fileName, bool asCommand = false) = 0;
};
