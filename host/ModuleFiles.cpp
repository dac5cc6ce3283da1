// The module file's own folder, from which the settings file and the event log are found.
#include "host/ModuleFiles.h"

#include <cwchar>

bool BuildModuleFilePath(LPWSTR path, LPCWSTR format) {
    const DWORD length = GetModuleFileNameW(gModuleInstance, path, kModulePathSize);
    // 0 is a failure; the full size means the path was cut to fit.
    if (length == 0 || length >= kModulePathSize) {
        path[0] = L'\0';
        return false;
    }
    wchar_t drive[kPathPartSize] = L"";
    wchar_t folder[kPathPartSize] = L"";
    if (_wsplitpath_s(path, drive, kPathPartSize, folder, kPathPartSize, nullptr, 0, nullptr, 0) !=
        0) {
        path[0] = L'\0';
        return false;
    }
    // The format's length bounds the file name's, so this check keeps the result inside the
    // path buffer (and below the formatter's limit).
    if (std::wcslen(drive) + std::wcslen(folder) + std::wcslen(format) >= kModulePathSize) {
        path[0] = L'\0';
        return false;
    }
    wsprintfW(path, format, drive, folder);
    return true;
}
