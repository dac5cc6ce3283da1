// Paths of the files that live beside the module file: its settings file and its event log.
#pragma once

#include "host/HostServices.h"

// Characters of a module-file path buffer, terminator included.
constexpr DWORD kModulePathSize = 516;
// Characters of the drive and folder buffers, terminator included.
constexpr size_t kPathPartSize = 256;

// Writes into path (kModulePathSize characters) the module folder's drive and folder joined
// by format, which takes both as "%s%s" followed by the file name, e.g. L"%s%sHistory.txt".
// False, with path empty, when the module's path cannot be had whole or its parts do not
// fit their buffers: no cut path is ever used.
bool BuildModuleFilePath(LPWSTR path, LPCWSTR format);
