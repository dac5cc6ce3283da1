// The operating-system, run-time and class-library names a module uses, as on its native
// platform: module files, string and version resources, profile files, path splitting,
// wide-string formatting (%s takes a wide string in wide formats), text-mode files that write
// CR LF, and the extension-library record of the class library.
#pragma once

#include <cstdio>
#include <cwchar>

#include "arxtypes.h"

using BOOL = int;
using UINT = unsigned int;
using INT = int;
using DWORD = std::uint32_t;
using LPVOID = void*;
using LPCWSTR = const wchar_t*;
using LPWSTR = wchar_t*;
using HINSTANCE = struct HINSTANCE__*;
using HMODULE = HINSTANCE;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define APIENTRY
#define WINAPI

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

constexpr int MAX_PATH = 260;
constexpr int _MAX_DRIVE = 3;
constexpr int _MAX_DIR = 256;
constexpr int _MAX_FNAME = 256;
constexpr int _MAX_EXT = 256;
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;

// The full path of a loaded module's file, cut to size characters (terminator included).
// Returns the characters written without the terminator; size when the path was cut.
CADHOST_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
CADHOST_API DWORD GetLastError();
// Copies string resource id of the module into buffer (at most bufferMax - 1 characters).
CADHOST_API int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax);
CADHOST_API DWORD GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultValue,
                                           LPWSTR returned, DWORD size, LPCWSTR fileName);
CADHOST_API UINT GetPrivateProfileIntW(LPCWSTR appName, LPCWSTR keyName, INT defaultValue,
                                       LPCWSTR fileName);
// Formats into a buffer of at most 1024 characters; %s takes a wide string.
CADHOST_API int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
// Splits a path into drive ("C:" or empty), folder (with its separators), name and extension.
CADHOST_API void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname,
                             wchar_t* ext);
// As _wsplitpath, with buffer sizes; returns 0, or ERANGE when a part does not fit (all
// parts are then empty).
CADHOST_API int _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir,
                              size_t dirSize, wchar_t* fname, size_t fnameSize, wchar_t* ext,
                              size_t extSize);
CADHOST_API double _wtof(const wchar_t* text);
CADHOST_API int _wtoi(const wchar_t* text);
// Opens a file; without 'b' in the mode the stream is in text mode and writes CR LF line ends.
CADHOST_API FILE* _wfopen(const wchar_t* fileName, const wchar_t* mode);
// Formats with the wide %s convention and writes single-byte characters.
CADHOST_API int cadhost_fwprintf(FILE* stream, const wchar_t* format, ...);
#define fwprintf cadhost_fwprintf

// A module's resources: its string table and version information.
struct CadhostStringResource {
    UINT id;
    const wchar_t* text;
};
struct CadhostVersionInfo {
    const wchar_t* fileVersion;
    const wchar_t* productVersion;
    const wchar_t* companyName;
    const wchar_t* fileDescription;
    const wchar_t* productName;
    const wchar_t* internalName;
    const wchar_t* originalFilename;
    const wchar_t* legalCopyright;
};
struct CadhostModuleResources {
    const CadhostStringResource* strings;
    int stringCount;
    const CadhostVersionInfo* version;
};
// Every module exports its resources under this name; the loader finds them by it.
#define CADHOST_RESOURCES_SYMBOL "cadhostModuleResources"

// The class library's root class.
class CADHOST_API CObject {
public:
    virtual ~CObject() = default;
    virtual void AssertValid() const {}
    virtual bool IsSerializable() const { return false; }

protected:
    CObject() = default;
};

// The class library's record of an extension library.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
    void* pFirstSharedClass;
    void* pFirstSharedFactory;
};

CADHOST_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
CADHOST_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

// Links an extension library into the class library's search chain; the chain owns it.
class CADHOST_API CDynLinkLibrary : public CObject {
public:
    CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
    ~CDynLinkLibrary() override;
    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
};
